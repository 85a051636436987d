/*
 * Decides whether the cash received covers the amount due, working in whole satang, and whether
 * taking money opens the cash drawer.
 */
#include "tickets/cash_tender.h"

#include "common/decimal_round.h"
#include "common/thai_text.h"
#include "devices/cash_drawer.h"

#include <optional>

namespace velmora {

namespace {

// An amount in satang, rounded as the "##,###,##0.00" mask shows it.
std::optional<qint64> Satang(double baht) {
    // Rounds half away from zero to two places, and the resulting digits are read as a whole count
    // of satang; 19.99 gives 1999.
    const RoundedDecimal r = RoundDecimal(baht, 2, RoundHalf::AwayFromZero);
    if (!r.valid)
        return std::nullopt;
    bool ok = false;
    const qint64 units = QString::fromStdString(r.digits).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return r.negative ? -units : units;
}

} // namespace

CashTender TenderCash(double due, const QString& received) {
    const std::optional<double> paid = ReadNumber(received);
    if (!paid)
        return {};
    const std::optional<qint64> paidSatang = Satang(*paid);
    const std::optional<qint64> dueSatang = Satang(due);
    // The tender is refused when the paid amount is negative or short of the due. Paying exactly
    // the due gives change 0, and due 30.00 against 50 received gives 20.00.
    if (!paidSatang || !dueSatang || *paidSatang < 0 || *paidSatang < *dueSatang)
        return {};
    return {true, double(*paidSatang - *dueSatang) / 100.0};
}

bool DrawerOpensFor(const QString& comPort, int userLevel) {
    // Only levels 1, 2, 3 and 5 can open the drawer, and then only when a drawer port is set.
    const bool levelOpens = userLevel == 1 || userLevel == 2 || userLevel == 3 || userLevel == 5;
    return levelOpens && DrawerComNumber(comPort) != 0;
}

} // namespace velmora
