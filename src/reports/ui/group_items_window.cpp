/*
 * Lets the user pick a group code and a period and shows that group's fee, drug and supply lines
 * as a report. The constructor lays out the group box, the two date pickers (starting at the
 * period MonthPeriod gives for today), the report button and the close button. Picking a from date
 * moves the to date to the end of that date's month. showReport runs the selection and either
 * shows its error or builds the document with m_today as the printing date and sends it to the
 * test hook when one is set, otherwise to the modal preview.
 */
#include "reports/ui/group_items_window.h"

#include "common/ui/thai_date_picker.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "print/ui/report_preview.h"
#include "reports/group_items_report.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The group column of the fee, drug and supply register.
constexpr int kGroupLength = 5;

} // namespace

GroupItemsWindow::GroupItemsWindow(AppContext& ctx, const QDate& today, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_today(today) {
    setObjectName(QStringLiteral("Trep_group"));
    setWindowTitle(QStringLiteral("ค่าตรวจ - รักษา - ยา เวชภัณฑ์ แยกตามกลุ่ม"));
    CentreOnFirstShow(this);

    // The edit is limited to kGroupLength characters, so a typed group cannot exceed the
    // register's group column.
    m_groupEdit = MakeLineEdit(QStringLiteral("groupEdit"), this, kGroupLength);
    auto* hint =
        new QLabel(QStringLiteral("ควรกำหนดกลุ่ม ในอ้างอิง ทะเบียนค่าตรวจรักษา ยา เวชภัณฑ์ ให้แตกต่างกัน "
                                  "เพื่อนำมาคัดแยกในระบบรายงาน"),
                   this);
    hint->setObjectName(QStringLiteral("hintLabel"));
    hint->setWordWrap(true);
    const ReportPeriod month = MonthPeriod(today);
    m_from = new ThaiDatePicker(QStringLiteral("fromDate"), this);
    m_to = new ThaiDatePicker(QStringLiteral("toDate"), this);
    m_from->setText(month.from);
    m_to->setText(month.to);
    QPushButton* report =
        MakeButton(QStringLiteral("รายงาน"), QStringLiteral("reportButton"), this);
    QPushButton* close = MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeButton"), this);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("กลุ่มที่ต้องการ"), this), 0, 0);
    form->addWidget(m_groupEdit, 0, 1);
    form->addWidget(hint, 1, 0, 1, 4);
    form->addWidget(new QLabel(QStringLiteral(" ตั้งแต่วันที่"), this), 2, 0);
    form->addWidget(m_from, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("ถึงวันที่"), this), 2, 2);
    form->addWidget(m_to, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(report);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_from, &ThaiDatePicker::picked, this, [this] {
        const QString end = MonthEndOf(m_from->text());
        // When MonthEndOf gives an empty string, the to date keeps its current text.
        if (!end.isEmpty())
            m_to->setText(end);
    });
    // Enter in the group box only moves focus to the report button; it does not run the report.
    connect(m_groupEdit, &QLineEdit::returnPressed, report, [report] { report->setFocus(); });
    connect(report, &QPushButton::clicked, this, &GroupItemsWindow::showReport);
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
}

void GroupItemsWindow::showReport() {
    // The picker texts and the group are passed as they stand, with no check here, so any bad
    // input shows up as the selection's error.
    const GroupItemsResult result =
        SelectGroupItems(m_ctx.db, {m_from->text(), m_to->text()}, m_groupEdit->text());
    // On an error nothing is previewed and the window stays as it was.
    if (!result.error.isEmpty()) {
        m_ctx.dialogs.error(result.error);
        return;
    }
    const ReportDocument document = GroupItemsDocument(result, m_today);
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
}

} // namespace velmora
