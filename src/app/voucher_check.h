#pragma once

#include <QString>

namespace velmora {

class Database;

// One value for each of the four series that the voucher-number check
// rebuilds: visits and counter sales (flat-rate, VAT) and stock receipts
// (flat-rate, VAT). Not the numbering's VoucherSeries, which is one series:
// two structs of one name would be one type to the linker.
struct FourVoucherSeries {
    QString serviceFlat; // que_srv_n, head PREFIX1 + "1"
    QString serviceVat;  // que_srv_v, head PREFIX2 + "2"
    QString orderFlat;   // que_ord_n, head PREFIX3 + "3"
    QString orderVat;    // que_ord_v, head PREFIX4 + "4"
};

// The series heads (prefix and type digit) from the working settings.
bool LoadSeriesHeads(Database& db, FourVoucherSeries* heads, QString* error);
// The four heads in one line, flat-rate and VAT vouchers, then flat-rate and
// VAT receipts, separated by two blanks.
QString SeriesHeadsText(const FourVoucherSeries& heads);

// The counters as stored in the que row "0".
bool LoadVoucherCounters(Database& db, FourVoucherSeries* counters, QString* error);

// Sets each counter to the highest voucher number stored under its head, or
// empty when there is none. Reading and writing run in one write-locked
// transaction, so a voucher saved meanwhile on another computer is not lost
// from its counter. The other counters of the row keep their values.
bool RebuildVoucherCounters(Database& db, const FourVoucherSeries& heads,
                            FourVoucherSeries* counters, QString* error);

} // namespace velmora
