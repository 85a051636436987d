#pragma once

#include "tickets/ticket_types.h"

#include <QList>

namespace velmora {

// A line's amounts from the panel's boxes: sum = q × p less d % of it (when
// d > 0); no tax and total = sum in the flat-rate system, tax = sum × rate %
// and total = sum + tax with value added tax. No rounding.
struct LineAmounts {
    double sum = 0;
    double tax = 0;
    double total = 0;
};
LineAmounts ComputeLineAmounts(double qty, double price, double discPercent, double taxRate,
                               TaxSystem system);

// A ticket's totals over its lines (in stored order). Each line's net is
// taken to four decimals before adding, as the stored sums are. With value
// added tax: vat = Σ net × rate % over lines with a rate, total = sum + vat,
// the bill discount unused. Flat-rate: vat 0, total = sum − bill discount
// (negative when the discount exceeds the sum).
struct TicketTotals {
    double sum = 0;
    double vat = 0;
    double billDiscount = 0; // the discount deducted: 0 with value added tax
    double net = 0;          // sum − billDiscount
    double total = 0;
};
TicketTotals ComputeTicketTotals(const QList<TicketLine>& lines, TaxSystem system,
                                 double billDiscount);

// The doctor's (or employee's) share: percent × (sum − discount) / 100 when
// percent > 0. The discount takes the share down to nothing at most, never
// below: only returns beyond the sales make it negative.
double SellerShare(double percent, double sum, double discount);

// A line's discount is a discount: from 0 to 100 %.
bool DiscountPercentFits(double discPercent);

// A value taken to four decimals, half away from zero on its decimal digits.
double ToFourDecimals(double value);

} // namespace velmora
