#pragma once

#include "print/report_document.h"
#include "treatment/lab_result.h"
#include "treatment/shown_visit.h"
#include "treatment/ui/side_page_widgets.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

struct AppContext;

// "ผลแลป": the visit's lab result under a read-only copy of the visit; add it
// once, change it later, print it.
class LabPage : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    explicit LabPage(AppContext& ctx, QWidget* parent = nullptr);

    // Opens on the visit and its stored result, the boxes locked.
    void start(const ShownVisit& visit);
    // Where the printed result goes: the modal preview by default; tests catch it.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

Q_SIGNALS:
    void backRequested();

private:
    enum class Mode { Normal, Add, Edit };

    // The stored result in the locked boxes, or empty boxes without one.
    void showStored();
    void enter(Mode mode);
    void save();
    void print();

    AppContext& m_ctx;
    ShownVisit m_visit;
    Mode m_mode = Mode::Normal;
    bool m_stored = false;
    PreviewFn m_preview;
    VisitCopyBoxes m_copy;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_purpose = nullptr;
    QPlainTextEdit* m_result = nullptr;
    QLineEdit* m_examiner = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_print = nullptr;
};

} // namespace velmora
