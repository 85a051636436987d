#pragma once

#include "common/money4.h"
#include "reports/report_period.h"

#include <QString>

namespace velmora {

class Database;

// Income against purchases over a period: what the visits and counter sales
// took in, what the stock receipts cost, and what remains.
struct ProfitFigures {
    Money4 income;     // Σ service.total by serv_date
    Money4 purchases;  // Σ order0.sum_total by inv_date, both tax systems
    Money4 difference; // income − purchases
    QString error;     // the engine's, for the error box; empty on success
};

ProfitFigures SelectProfit(Database& db, const ReportPeriod& period);
// The two statements SelectProfit runs (for their query plans).
QString ProfitIncomeStatement();
QString ProfitPurchasesStatement();
// "###,###,##0.00", as the window shows each figure.
QString ProfitText(Money4 figure);

} // namespace velmora
