/*
 * Shows the four voucher counters in read-only boxes, split into a purchase/import group and a
 * treatment/sale group with a flat-tax and a VAT box each, and rebuilds them on request.
 * showCounters reads the counters and displays them. rebuild reads the series heads, shows them,
 * rebuilds, and always ends by reading the counters back.
 */
#include "app/ui/voucher_check_window.h"

#include "app/voucher_check.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"

#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

QLineEdit* counterBox(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 16); // an 11-character number
    return e;
}

// Builds one group with its flat-tax box on the first row and its VAT box on the second.
QGroupBox* group(const QString& caption, const char* name, QLineEdit* flat, QLineEdit* vat,
                 QWidget* parent) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    auto* form = new QFormLayout(g);
    form->addRow(QStringLiteral("ภาษีเหมาจ่าย"), flat);
    form->addRow(QStringLiteral("ภาษีมูลค่าเพิ่ม"), vat);
    return g;
}

} // namespace

VoucherCheckWindow::VoucherCheckWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("Tcheck_head"));
    setWindowTitle(QStringLiteral(" ตรวจสอบรหัสเลขใบสำคัญ"));

    auto* heading = new QLabel(QStringLiteral("ตรวจสอบเลขใบสำคัญ"), this);
    QFont big = heading->font();
    // Scales the label's own point size, e.g. 10 points becomes 14.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);

    m_orderFlat = counterBox("orderFlatEdit", this);
    m_orderVat = counterBox("orderVatEdit", this);
    m_serviceFlat = counterBox("serviceFlatEdit", this);
    m_serviceVat = counterBox("serviceVatEdit", this);

    auto* rebuild = new QPushButton(QStringLiteral("ปรับปัจจุบัน"), this);
    rebuild->setObjectName(QStringLiteral("rebuildButton"));
    auto* close = new QPushButton(QStringLiteral("เลิก"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(rebuild);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(
        group(QStringLiteral("ใบซื้อ - นำเข้า"), "ordersGroup", m_orderFlat, m_orderVat, this));
    layout->addWidget(group(QStringLiteral("ใบตรวจ-รักษา / ใบจำหน่าย"), "servicesGroup",
                            m_serviceFlat, m_serviceVat, this));
    layout->addLayout(buttons);

    connect(rebuild, &QPushButton::clicked, this, &VoucherCheckWindow::rebuild);
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    PlaceOnFirstShow(this, 20, 60);
    showCounters();
}

// On a load failure only the error is shown and the boxes keep their text, which is empty on the
// first call.
void VoucherCheckWindow::showCounters() {
    VoucherSeriesSet counters;
    QString error;
    if (!LoadVoucherCounters(m_ctx.db, &counters, &error)) {
        m_ctx.dialogs.error(error);
        return;
    }
    m_serviceFlat->setText(counters.serviceFlat);
    m_serviceVat->setText(counters.serviceVat);
    m_orderFlat->setText(counters.orderFlat);
    m_orderVat->setText(counters.orderVat);
}

void VoucherCheckWindow::rebuild() {
    // The heads are read at each press: the prefixes may have changed meanwhile.
    VoucherSeriesSet heads, counters;
    QString error;
    if (!LoadSeriesHeads(m_ctx.db, &heads, &error)) {
        m_ctx.dialogs.error(error);
        return;
    }
    // The heads are shown in a modal box before anything changes, so the rebuild runs only after
    // that box is dismissed.
    m_ctx.dialogs.information(SeriesHeadsText(heads));
    // Only this rebuild's own statement failure is shown by its kind.
    m_ctx.db.noteFailure(DbFailure{});
    // A failure recorded during the rebuild gets the full failure report; without one, only the
    // returned error text is shown.
    if (!RebuildVoucherCounters(m_ctx.db, heads, &counters, &error)) {
        if (m_ctx.db.lastFailure().kind != FailureKind::None)
            ShowFailure(m_ctx.dialogs, m_ctx.db, QString());
        else
            m_ctx.dialogs.error(error);
    }
    // Runs after success and failure alike, so the boxes show what is stored now, read back rather
    // than taken from counters.
    showCounters();
}

} // namespace velmora
