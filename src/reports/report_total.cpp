/*
 * Converts each amount to ten-thousandths before adding it, and prints the sum through the report
 * amount mask.
 */
#include "reports/report_total.h"

#include "common/number_mask.h"

namespace velmora {

bool ReportTotal::add(double amount) {
    const std::optional<Money4> units = Money4::fromDouble(amount);
    return units && m_sum.add(*units);
}

QString ReportTotal::text() const {
    return FormatMask(m_sum.toDouble(), kReportAmountMask);
}

} // namespace velmora
