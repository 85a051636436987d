/*
 * Holds the paid flag's texts, the all-or-nothing write of one flag to a bill's vouchers, the
 * satang-rounded total of bill amounts and the Thai month captions of the bill reports.
 * SaveBillStatus is the single writer behind both the sales save and the receipts save, while
 * BillTotal and BillMonthCaption feed the printed bills and reports.
 */
#include "accounts/bill_status.h"

#include "common/decimal_round.h"
#include "data/database.h"

#include <QVariant>

namespace velmora {

QStringList BillStatusFilterTexts() {
    return {QStringLiteral("ยังไม่ดำเนินการ"), QStringLiteral("ได้รับเงินแล้ว"),
            QStringLiteral("รอเรียกเก็บ")};
}

QStringList BillStatusChoiceTexts() {
    QStringList texts;
    const QStringList filters = BillStatusFilterTexts();
    for (int i = 0; i < filters.size(); ++i)
        texts << QStringLiteral("&%1 : %2").arg(i).arg(filters.at(i));
    return texts;
}

bool SaveBillStatus(Database& db, const QString& updateSql, const QString& keyParameter,
                    const QStringList& keys, int status, QString* message, QString* detail) {
    const auto fail = [&](const QString& why) {
        *message = kBillStatusSaveFailed;
        if (detail)
            *detail = why;
        return false;
    };
    // Taken write-locked at once: another computer's save waits for this
    // one instead of both failing half-way.
    Transaction tx(db, Transaction::Kind::Write);
    if (!tx.ok())
        return fail(tx.error());
    // One statement is bound again for each key; an empty key list commits nothing and still
    // returns true.
    Query update(db, updateSql);
    for (const QString& key : keys) {
        update.bind(QStringLiteral("fg_ok"), status).bind(keyParameter, key);
        if (!update.exec())
            return fail(update.errorWithSql());
    }
    if (!tx.commit())
        return fail(tx.error());
    // The message is cleared only on success, so callers can test it as well as the result.
    message->clear();
    return true;
}

bool BillTotal::add(double amount) {
    const RoundedDecimal r = RoundDecimal(amount, 2, RoundHalf::AwayFromZero);
    // More than 15 digits is refused so that stoll and the multiplication by 100 stay well inside
    // 64 bits.
    if (!r.valid || r.digits.size() > 15)
        return false;
    // The digits are read as a whole number of satang, and times 100 give Money4 units: 12.345
    // rounds to 12.35, which is 1235 satang and 123500 units.
    const std::int64_t satang = std::stoll(r.digits);
    return m_total.add(Money4::fromUnits((r.negative ? -satang : satang) * 100));
}

QString ThaiMonthName(const QString& month) {
    static const QStringList names = {
        QStringLiteral("มกราคม"),  QStringLiteral("กุมภาพันธ์"),  QStringLiteral("มีนาคม"),
        QStringLiteral("เมษายน"),  QStringLiteral("พฤษภาคม"),  QStringLiteral("มิถุนายน"),
        QStringLiteral("กรกฎาคม"), QStringLiteral("สิงหาคม"),   QStringLiteral("กันยายน"),
        QStringLiteral("ตุลาคม"),   QStringLiteral("พฤศจิกายน"), QStringLiteral("ธันวาคม")};
    // Only "01" to "11" are compared; every other text, "12" included, falls through to the last
    // name.
    for (int i = 0; i < 11; ++i)
        if (month == QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')))
            return names.at(i);
    return names.at(11);
}

QString BillMonthCaption(const QString& billKey) {
    // A key beginning "5601" takes month "01" and the year digits "56", giving the January caption
    // of 2556.
    return QStringLiteral("เดือน ") + ThaiMonthName(billKey.mid(2, 2)) + QStringLiteral(" พ.ศ. 25") +
           billKey.left(2);
}

} // namespace velmora
