/*
 * Shows a row of amount boxes with captions, with the drug-label button at the left. setTaxSystem
 * shows either the bill-discount pair or the tax pair. showTotals writes the sum, tax and total
 * through kMask. setDiscount fills the discount box on its own, because that value comes
 * separately from TicketTotals. clear zeroes both parts, and the discount box stays reachable
 * through discountEdit.
 */
#include "tickets/ui/ticket_totals_bar.h"

#include "common/number_mask.h"
#include "common/ui/widget_factory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

const QString TicketTotalsBar::kMask = QStringLiteral("##,###,##0.00");

namespace {

// Builds one right-aligned amount box with a fixed width.
QLineEdit* AmountBox(const QString& objectName, QWidget* parent, bool readOnly) {
    QLineEdit* box = MakeLineEdit(objectName, parent, 16);
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(readOnly);
    // The width is the sample amount's drawn width plus padding, so the boxes keep one size
    // whatever they show.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("99,999,999.99")) + 16);
    return box;
}

} // namespace

TicketTotalsBar::TicketTotalsBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("totalsBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_labels = MakeButton(QStringLiteral("พิมพ์ฉลากยา"), QStringLiteral("drugLabelsButton"), this);
    row->addWidget(m_labels);
    row->addStretch(1);

    // Adds caption, box and spacing to the row and makes the caption the box's buddy. It returns
    // the caption so the discount and tax captions can be kept and hidden by setTaxSystem.
    auto label = [this, row](const QString& caption, const QString& name, QLineEdit* box) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(name);
        l->setBuddy(box);
        row->addWidget(l);
        row->addWidget(box);
        row->addSpacing(8);
        return l;
    };
    m_sum = AmountBox(QStringLiteral("sumEdit"), this, true);
    label(QStringLiteral("รวม"), QStringLiteral("sumLabel"), m_sum);
    m_discount = AmountBox(QStringLiteral("billDiscountEdit"), this, true);
    m_discountLabel =
        label(QStringLiteral("ส่วนลดรวม/บาท"), QStringLiteral("billDiscountLabel"), m_discount);
    m_vat = AmountBox(QStringLiteral("vatEdit"), this, true);
    m_vatLabel = label(QStringLiteral("ภาษี"), QStringLiteral("vatLabel"), m_vat);
    m_total = AmountBox(QStringLiteral("totalEdit"), this, true);
    label(QStringLiteral("รวมเงิน"), QStringLiteral("totalLabel"), m_total);
    // Called last because clear writes into every box, and all of them must exist first.
    clear();
}

void TicketTotalsBar::setTaxSystem(TaxSystem system) {
    // Any system other than Flat shows the tax pair and hides the discount pair.
    const bool flat = system == TaxSystem::Flat;
    m_discountLabel->setVisible(flat);
    m_discount->setVisible(flat);
    m_vatLabel->setVisible(!flat);
    m_vat->setVisible(!flat);
}

void TicketTotalsBar::showTotals(const TicketTotals& totals) {
    m_sum->setText(FormatMask(totals.sum, kMask));
    // Tax is written even while its box is hidden, so switching the tax system shows a current
    // value.
    m_vat->setText(FormatMask(totals.vat, kMask));
    m_total->setText(FormatMask(totals.total, kMask));
}

void TicketTotalsBar::clear() {
    // A default-constructed TicketTotals fills the sum, tax and total boxes; the discount box is
    // set apart because showTotals leaves it alone.
    showTotals({});
    setDiscount(0);
}

void TicketTotalsBar::setDiscount(double discount) {
    m_discount->setText(FormatMask(discount, kMask));
}

} // namespace velmora
