#pragma once

#include "print/report_document.h"
#include "treatment/appointment.h"
#include "treatment/shown_visit.h"
#include "treatment/ui/side_page_widgets.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace velmora {

struct AppContext;

// "นัดตรวจ": the visit's next appointment (date, time, purpose) under a
// read-only copy of the visit, its save, and the appointment card.
class AppointmentPage : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    explicit AppointmentPage(AppContext& ctx, QWidget* parent = nullptr);

    // The card "พิมพ์ใบนัด" prints, as app_appointment.txt chose it.
    void setCardChoice(AppointmentCard card) { m_card = card; }
    // Opens on the visit and its stored appointment, the boxes locked.
    void start(const ShownVisit& visit, const Appointment& stored);
    // Where the card goes: the modal preview by default; tests catch it.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

Q_SIGNALS:
    // The appointment reached the database: the window reads the visit again.
    void saved();
    void backRequested();

private:
    void setWritable(bool writable);
    void beginEdit();
    void save();
    void printCard();

    AppContext& m_ctx;
    AppointmentCard m_card = AppointmentCard::None;
    ShownVisit m_visit;
    PreviewFn m_preview;
    VisitCopyBoxes m_copy;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_time = nullptr;
    QLineEdit* m_purpose = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace velmora
