#pragma once

#include "print/report_document.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace velmora {

struct AppContext;
class ThaiDatePicker;

// "ค่าตรวจ - รักษา - ยา เวชภัณฑ์ แยกตามกลุ่ม": the group and the period, and
// "รายงาน" that selects the group's lines and previews them at once.
class GroupItemsWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    explicit GroupItemsWindow(AppContext& ctx, const QDate& today = QDate::currentDate(),
                              QWidget* parent = nullptr);

    // Where the report goes: the modal preview by default; tests catch it.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

private:
    void showReport();

    AppContext& m_ctx;
    QDate m_today; // the printing date the report shows
    PreviewFn m_preview;
    QLineEdit* m_groupEdit = nullptr;
    ThaiDatePicker* m_from = nullptr;
    ThaiDatePicker* m_to = nullptr;
};

} // namespace velmora
