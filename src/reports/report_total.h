#pragma once

#include "common/money4.h"

#include <QString>

namespace velmora {

// The total of a report's amount column, kept in ten-thousandths of a baht so
// that many amounts add up without drift; each amount is rounded to that unit
// (halves to even) as it is added.
class ReportTotal {
public:
    // False, leaving the total as it was, for an amount that cannot be counted.
    [[nodiscard]] bool add(double amount);
    Money4 value() const { return m_sum; }
    double toDouble() const { return m_sum.toDouble(); }
    // "###,###,##0.00", as the grid's box and the report's footer show it.
    QString text() const;

private:
    Money4 m_sum;
};

inline const QString kReportAmountMask = QStringLiteral("###,###,##0.00");

} // namespace velmora
