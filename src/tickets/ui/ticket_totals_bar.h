#pragma once

#include "tickets/ticket_totals.h"
#include "tickets/ticket_types.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

// The totals under the lines: "รวม", the bill discount box (flat-rate tax
// only), "ภาษี" (value added tax only) and "รวมเงิน", through "##,###,##0.00";
// with the drug-label button.
class TicketTotalsBar : public QWidget {
    Q_OBJECT
public:
    explicit TicketTotalsBar(QWidget* parent = nullptr);

    void setTaxSystem(TaxSystem system);
    void showTotals(const TicketTotals& totals);
    // Zero everywhere, the bill discount box too.
    void clear();

    // The bill discount of the ticket, typed while adding or editing.
    QLineEdit* discountEdit() const { return m_discount; }
    void setDiscount(double discount);
    QPushButton* labelsButton() const { return m_labels; }

    static const QString kMask;

private:
    QLineEdit* m_sum = nullptr;
    QLabel* m_discountLabel = nullptr;
    QLineEdit* m_discount = nullptr;
    QLabel* m_vatLabel = nullptr;
    QLineEdit* m_vat = nullptr;
    QLineEdit* m_total = nullptr;
    QPushButton* m_labels = nullptr;
};

} // namespace velmora
