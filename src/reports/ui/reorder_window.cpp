/*
 * Builds the reorder list window, where two radio buttons choose code or name order and code is
 * checked at the start. Report asks SelectReorderItems for the products in that order under a wait
 * cursor. It shows any error through the context's dialogs; otherwise it turns the result into a
 * ReportDocument. The document goes to the preview function if one was set, or else to the modal
 * report preview.
 */
#include "reports/ui/reorder_window.h"

#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "print/ui/report_preview.h"
#include "reports/reorder_report.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

ReorderWindow::ReorderWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TPoint"));
    setWindowTitle(QStringLiteral("ยา - เวชภัณฑ์ ที่ถึงจุดสั่งซื้อ"));

    auto* order = new QGroupBox(QStringLiteral("จัดเรียงลำดับโดย"), this);
    order->setObjectName(QStringLiteral("orderGroup"));
    auto* byCode = new QRadioButton(QStringLiteral("รหัสสินค้า - ยา / เวชภัณฑ์"), order);
    byCode->setObjectName(QStringLiteral("codeRadio"));
    // Code order is the default, so only the name button is kept as a member; its checked state
    // alone decides the order.
    byCode->setChecked(true);
    m_byName = new QRadioButton(QStringLiteral("ชื่อสินค้า - ยา / เวชภัณฑ์"), order);
    m_byName->setObjectName(QStringLiteral("nameRadio"));
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(byCode);
    orderLayout->addWidget(m_byName);

    QPushButton* reportButton =
        MakeButton(QStringLiteral("รายงาน"), QStringLiteral("reportButton"), this);
    QPushButton* close = MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeButton"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reportButton);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(order);
    layout->addLayout(buttons);

    connect(reportButton, &QPushButton::clicked, this, &ReorderWindow::report);
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    PlaceOnFirstShow(this, 5, 5);
}

void ReorderWindow::report() {
    // The sums are read afresh at each report, so a receipt or a sale made
    // while the window is open is counted.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ReorderResult result = SelectReorderItems(
        m_ctx.db, m_byName->isChecked() ? ReorderOrder::Name : ReorderOrder::Code);
    // The cursor is restored before any error dialog opens, so the dialog does not keep the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!result.error.isEmpty()) {
        m_ctx.dialogs.error(result.error);
        return;
    }
    const ReportDocument document = ReorderDocument(result);
    // A set preview function replaces the modal preview entirely, and nothing else is shown.
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
}

} // namespace velmora
