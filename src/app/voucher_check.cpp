/*
 * Reads the four voucher series heads from sevrsys and the four counters from the que row numbered
 * "0", and can rebuild those counters from the vouchers actually stored. Each head is a prefix
 * followed by a type digit. RebuildVoucherCounters, inside one write transaction, looks up the
 * highest service number under the first two heads and the highest order0 invoice number under the
 * last two. It then writes all four into que and hands them back only after the commit.
 */
#include "app/voucher_check.h"

#include "data/database.h"

namespace velmora {

namespace {

// The highest number under `head`: numbers are fixed-width text within a head,
// so the first in descending text order is the highest.
bool highest(Database& db, const QString& sql, const QString& head, QString* number,
             QString* error) {
    // `sql` must take a :head parameter and select the number as its first column.
    Query q(db, sql);
    q.bind(QStringLiteral("head"), head);
    // Only a failed statement is an error. A head with no vouchers yields an empty number and
    // still returns true.
    if (!q.exec()) {
        *error = q.error();
        return false;
    }
    *number = q.next() ? q.value(0).toString() : QString(QLatin1String(""));
    return true;
}

} // namespace

bool LoadSeriesHeads(Database& db, FourVoucherSeries* heads, QString* error) {
    // Only the first row of sevrsys is used.
    Query q(db, QStringLiteral(R"(select prefix1, prefix2, prefix3, prefix4 from sevrsys)"));
    if (!q.exec()) {
        *error = q.error();
        return false;
    }
    if (!q.next()) {
        *error = QStringLiteral("ไม่พบข้อมูลระบบการทำงาน (sevrsys)");
        return false;
    }
    // Each head is its prefix followed by the series digit. A first prefix of "SV" gives the head
    // "SV1".
    heads->serviceFlat = q.value(0).toString() + QLatin1Char('1');
    heads->serviceVat = q.value(1).toString() + QLatin1Char('2');
    heads->orderFlat = q.value(2).toString() + QLatin1Char('3');
    heads->orderVat = q.value(3).toString() + QLatin1Char('4');
    return true;
}

QString SeriesHeadsText(const FourVoucherSeries& heads) {
    return heads.serviceFlat + QStringLiteral("  ") + heads.serviceVat + QStringLiteral("  ") +
           heads.orderFlat + QStringLiteral("  ") + heads.orderVat;
}

bool LoadVoucherCounters(Database& db, FourVoucherSeries* counters, QString* error) {
    Query q(db, QStringLiteral(R"(
        select que_srv_n, que_srv_v, que_ord_n, que_ord_v from que where que_no = :que_no)"));
    // The counter row is keyed by the text "0".
    q.bind(QStringLiteral("que_no"), QStringLiteral("0"));
    if (!q.exec()) {
        *error = q.error();
        return false;
    }
    if (!q.next()) {
        *error = QStringLiteral("ไม่พบแถวเลขใบสำคัญ (que)");
        return false;
    }
    counters->serviceFlat = q.text(QStringLiteral("que_srv_n"));
    counters->serviceVat = q.text(QStringLiteral("que_srv_v"));
    counters->orderFlat = q.text(QStringLiteral("que_ord_n"));
    counters->orderVat = q.text(QStringLiteral("que_ord_v"));
    return true;
}

bool RebuildVoucherCounters(Database& db, const FourVoucherSeries& heads,
                            FourVoucherSeries* counters, QString* error) {
    // The lock is taken before the reads, so no voucher can be saved between reading the highest
    // numbers and writing them back.
    Transaction tx(db, Transaction::Kind::Write);
    if (!tx.ok()) {
        *error = tx.error();
        return false;
    }
    const QString services = QStringLiteral(R"(
        select serv_no from service where substr(serv_no, 1, 5) = :head
        order by serv_no desc limit 1)");
    // Both lookups compare the first five characters of the number with the head.
    const QString orders = QStringLiteral(R"(
        select inv_no from order0 where substr(inv_no, 1, 5) = :head
        order by inv_no desc limit 1)");
    // The results are gathered apart from *counters, so the caller's counters change only after a
    // successful commit.
    FourVoucherSeries found;
    // Stops at the first failed lookup, whose text is already in *error.
    if (!highest(db, services, heads.serviceFlat, &found.serviceFlat, error) ||
        !highest(db, services, heads.serviceVat, &found.serviceVat, error) ||
        !highest(db, orders, heads.orderFlat, &found.orderFlat, error) ||
        !highest(db, orders, heads.orderVat, &found.orderVat, error))
        return false;

    Query update(db, QStringLiteral(R"(
        update que
        set que_srv_n = :que_srv_n, que_srv_v = :que_srv_v, que_ord_n = :que_ord_n,
            que_ord_v = :que_ord_v
        where que_no = :que_no)"));
    update.bind(QStringLiteral("que_srv_n"), found.serviceFlat)
        .bind(QStringLiteral("que_srv_v"), found.serviceVat)
        .bind(QStringLiteral("que_ord_n"), found.orderFlat)
        .bind(QStringLiteral("que_ord_v"), found.orderVat)
        .bind(QStringLiteral("que_no"), QStringLiteral("0"));
    if (!update.exec()) {
        *error = update.error();
        return false;
    }
    // With no que row "0" nothing is written, and the transaction is never committed.
    if (update.rowsAffected() < 1) {
        *error = QStringLiteral("ไม่พบแถวเลขใบสำคัญ (que)");
        return false;
    }
    // Only once the commit succeeds are the found numbers copied to *counters.
    if (!tx.commit()) {
        *error = tx.error();
        return false;
    }
    *counters = found;
    return true;
}

} // namespace velmora
