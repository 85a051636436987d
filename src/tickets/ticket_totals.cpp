/*
 * Computes line amounts, ticket totals, the seller's share and the discount range.
 * ComputeTicketTotals runs each line through ComputeLineAmounts without tax and rounds it with
 * ToFourDecimals, then adds the tax itself.
 */
#include "tickets/ticket_totals.h"

#include "common/decimal_round.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velmora {

LineAmounts ComputeLineAmounts(double qty, double price, double discPercent, double taxRate,
                               TaxSystem system) {
    LineAmounts a;
    const double gross = qty * price;
    // Only a positive discount is applied. Two units at 150 with 10 % give 270, and 7 % tax then
    // gives 18.9 and a total of 288.9.
    a.sum = discPercent > 0 ? gross - discPercent * gross / 100 : gross;
    a.tax = system == TaxSystem::Vat ? a.sum * taxRate / 100 : 0.0;
    a.total = a.sum + a.tax;
    return a;
}

double ToFourDecimals(double value) {
    const RoundedDecimal r = RoundDecimal(value, 4, RoundHalf::AwayFromZero);
    // When rounding cannot be done, the value is returned unrounded.
    if (!r.valid)
        return value;
    // The digits are read as a count of ten-thousandths, and the sign is put back from r.negative.
    const double units = std::stod(r.digits) / 10000.0;
    return r.negative ? -units : units;
}

TicketTotals ComputeTicketTotals(const QList<TicketLine>& lines, TaxSystem system,
                                 double billDiscount) {
    TicketTotals t;
    for (const TicketLine& line : lines) {
        const double net = ToFourDecimals(
            ComputeLineAmounts(line.qty, line.price, line.discPercent, 0.0, TaxSystem::Flat).sum);
        t.sum += net;
        if (system == TaxSystem::Vat && line.taxRate > 0)
            t.vat += net * line.taxRate / 100;
    }
    t.billDiscount = system == TaxSystem::Flat ? billDiscount : 0.0;
    t.net = t.sum - t.billDiscount;
    t.total = system == TaxSystem::Flat ? t.net : t.sum + t.vat;
    return t;
}

double SellerShare(double percent, double sum, double discount) {
    // The discount is held between 0 and the sum, or 0 when the sum is negative. Percent 10 on sum
    // 1000 with discount 1500 gives 0, and on sum −200 it gives −20.
    const double deducted = std::clamp(discount, 0.0, std::max(sum, 0.0));
    return percent > 0 ? percent * (sum - deducted) / 100 : 0.0;
}

bool DiscountPercentFits(double discPercent) {
    return discPercent >= 0 && discPercent <= 100;
}

} // namespace velmora
