#include "reports/profit_report.h"

#include "common/number_mask.h"
#include "data/database.h"
#include "reports/report_total.h"

namespace velmora {

namespace {

// Visits and counter sales are what this program records as income (the
// only two kinds of ticket; naming both lets the date-key index serve it).
const QString kIncomeSql = QStringLiteral(R"(
    select total
    from service
    where type_business in ('1', '2')
      and (substr(serv_date, 7, 4) || substr(serv_date, 4, 2) || substr(serv_date, 1, 2))
          between :serv_date_from and :serv_date_to)");

const QString kPurchasesSql = QStringLiteral(R"(
    select sum_total
    from order0
    where (substr(inv_date, 7, 4) || substr(inv_date, 4, 2) || substr(inv_date, 1, 2))
          between :inv_date_from and :inv_date_to)");

// Adds the one column of every row, each amount rounded to 1/10000 baht.
bool SumColumn(Database& db, const QString& sql, const QString& dateColumn,
               const ReportPeriod& period, Money4* sum, QString* error) {
    Query q(db, sql);
    BindPeriod(q, dateColumn, period);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    ReportTotal total;
    while (q.next()) {
        if (!total.add(q.value(0).toDouble())) {
            *error = QStringLiteral("จำนวนเงินเกินขอบเขต");
            return false;
        }
    }
    *sum = total.value();
    return true;
}

} // namespace

QString ProfitIncomeStatement() {
    return kIncomeSql;
}

QString ProfitPurchasesStatement() {
    return kPurchasesSql;
}

ProfitFigures SelectProfit(Database& db, const ReportPeriod& period) {
    ProfitFigures f;
    if (!SumColumn(db, kIncomeSql, QStringLiteral("serv_date"), period, &f.income, &f.error) ||
        !SumColumn(db, kPurchasesSql, QStringLiteral("inv_date"), period, &f.purchases, &f.error))
        return f;
    f.difference = f.income;
    if (!f.difference.subtract(f.purchases))
        f.error = QStringLiteral("จำนวนเงินเกินขอบเขต");
    return f;
}

QString ProfitText(Money4 figure) {
    return FormatMask(figure.toDouble(), kReportAmountMask);
}

} // namespace velmora
