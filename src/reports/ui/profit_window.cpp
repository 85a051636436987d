/*
 * Builds the window that compares a period's income with its purchases. Two date pickers start on
 * the given day, and picking a from date moves the to date to the end of that month. Process
 * passes both picker texts to SelectProfit on the shared database. It then shows the three figures
 * in read-only, right-aligned boxes, or reports the error through the context's dialogs.
 */
#include "reports/ui/profit_window.h"

#include "common/ui/thai_date_picker.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "reports/profit_report.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

ProfitWindow::ProfitWindow(AppContext& ctx, const QDate& today, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("Tprofit"));
    setWindowTitle(QStringLiteral("ราบรับ - รายจ่าย"));
    CentreOnFirstShow(this);

    m_from = new ThaiDatePicker(QStringLiteral("fromDate"), this);
    m_to = new ThaiDatePicker(QStringLiteral("toDate"), this);
    m_from->setDate(today);
    m_to->setDate(today);
    QPushButton* processButton =
        MakeButton(QStringLiteral("&ประมวลผล"), QStringLiteral("processButton"), this);
    QPushButton* close = MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeButton"), this);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("ตั้งแต่วันที่"), this));
    dates->addWidget(m_from);
    dates->addWidget(new QLabel(QStringLiteral("ถึงวันที่"), this));
    dates->addWidget(m_to);
    dates->addStretch();
    dates->addWidget(processButton);
    dates->addWidget(close);

    // Builds each figure box as read-only and right-aligned, named for lookup and parented to this
    // window.
    auto figure = [this](const char* name) {
        QLineEdit* box = MakeLineEdit(QString::fromLatin1(name), this);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    m_income = figure("incomeEdit");
    m_purchases = figure("purchasesEdit");
    m_difference = figure("differenceEdit");
    auto* figures = new QFormLayout;
    figures->addRow(QStringLiteral("จำหน่าย/ใช้ ค่าตรวจ/รักษา - ยา - เวชภัณฑ์"), m_income);
    figures->addRow(QStringLiteral("นำเข้า สินค้า - ยา - เวชภัณฑ์"), m_purchases);
    figures->addRow(QStringLiteral("ส่วนต่าง"), m_difference);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addLayout(figures);
    layout->addStretch();

    // Picking a from date fills the to date with the end of its month. An empty answer from
    // MonthEndOf leaves the to date as it was, so a typed to date is not wiped.
    connect(m_from, &ThaiDatePicker::picked, this, [this] {
        const QString end = MonthEndOf(m_from->text());
        if (!end.isEmpty())
            m_to->setText(end);
    });
    connect(processButton, &QPushButton::clicked, this, &ProfitWindow::process);
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
}

// The pickers' texts are read afresh at each click. On error the three boxes keep the figures of
// the previous run, since none is cleared before the return.
void ProfitWindow::process() {
    const ProfitFigures f = SelectProfit(m_ctx.db, {m_from->text(), m_to->text()});
    if (!f.error.isEmpty()) {
        m_ctx.dialogs.error(f.error);
        return;
    }
    m_income->setText(ProfitText(f.income));
    m_purchases->setText(ProfitText(f.purchases));
    m_difference->setText(ProfitText(f.difference));
}

} // namespace velmora
