#pragma once

#include <QDate>
#include <QString>

namespace velmora {

class Query;

// The dates a period report selects, both days included, as the pickers show
// them (dd/mm/yyyy, Buddhist era).
struct ReportPeriod {
    QString from;
    QString to;
};

// The current month: its first and its last day.
ReportPeriod MonthPeriod(const QDate& today);
// The last day of the month of a start date; empty when the text is no date.
QString MonthEndOf(const QString& start);
// "dd/mm/yyyy" reordered into the sortable "yyyymmdd".
QString PeriodKey(const QString& thaiDate);
// The key a period starts from: the first of a month starts at its day 00
// ("01/03/2567" gives "25670300"), so the stored day-00 rows of older files
// fall in their month; any other day is its own key.
QString PeriodFromKey(const QString& thaiDate);
// The same key built in SQL from a stored date column, written exactly as the
// expression indexes on it so the planner can use them.
QString DateKeySql(const QString& column);
// Binds PeriodFromKey of the start and PeriodKey of the end to :<column>_from
// and :<column>_to.
void BindPeriod(Query& query, const QString& column, const ReportPeriod& period);

} // namespace velmora
