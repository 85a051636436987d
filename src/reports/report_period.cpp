#include "reports/report_period.h"

#include "common/thai_text.h"
#include "data/database.h"

namespace velmora {

ReportPeriod MonthPeriod(const QDate& today) {
    const int buddhistYear = today.year() + 543;
    return {MonthStartText(today.month(), buddhistYear), MonthEndText(today.month(), buddhistYear)};
}

QString MonthEndOf(const QString& start) {
    QString message;
    const QDate date = ThaiTextToDate(start, &message);
    if (!message.isEmpty())
        return {};
    return MonthEndText(date.month(), date.year() + 543);
}

QString PeriodKey(const QString& thaiDate) {
    return thaiDate.mid(6, 4) + thaiDate.mid(3, 2) + thaiDate.mid(0, 2);
}

QString DateKeySql(const QString& column) {
    return QStringLiteral("(substr(%1, 7, 4) || substr(%1, 4, 2) || substr(%1, 1, 2))").arg(column);
}

QString PeriodFromKey(const QString& thaiDate) {
    const QString key = PeriodKey(thaiDate);
    // Older files hold a few rows dated day 00; a period from the first of a
    // month takes them in with the rest of that month.
    if (key.size() == 8 && key.endsWith(QLatin1String("01")))
        return key.left(6) + QStringLiteral("00");
    return key;
}

void BindPeriod(Query& query, const QString& column, const ReportPeriod& period) {
    query.bind(column + QStringLiteral("_from"), PeriodFromKey(period.from));
    query.bind(column + QStringLiteral("_to"), PeriodKey(period.to));
}

} // namespace velmora
