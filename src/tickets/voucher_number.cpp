/*
 * Allocates voucher numbers: a five-character head plus a six-digit running number, counted in one
 * column of the que row "0". NextVoucherNumber either continues the stored number or starts the
 * series from a user-given first running number that is not already a voucher. That first number
 * comes from AskFirstRunningNumber and is checked by CheckFirstRunningNumber. WriteVoucherCounter
 * stores the new number back. SeriesNeedsFirstNumber tells beforehand whether the question has to
 * be asked.
 */
#include "tickets/voucher_number.h"

#include "common/dialogs.h"
#include "common/thai_text.h"
#include "data/database.h"

#include <QRegularExpression>

namespace velmora {

namespace {

const int kHeadLength = 5;
const int kRunningLength = 6;
const int kLastRunning = 999999;

// The counter column is one of the que row's own names, never user text.
bool isCounterColumn(const QString& column) {
    // Column names cannot be bound as parameters, so the column is formatted into the SQL text.
    // Only these names are let through.
    static const QStringList known = {QStringLiteral("que_srv_n"), QStringLiteral("que_srv_v"),
                                      QStringLiteral("que_ord_n"), QStringLiteral("que_ord_v"),
                                      QStringLiteral("que_inv_n"), QStringLiteral("que_inv_v")};
    return known.contains(column);
}

bool readCounter(Database& db, const VoucherSeries& series, QString* stored, QString* error) {
    if (!isCounterColumn(series.counterColumn)) {
        *error = QStringLiteral("unknown voucher counter %1").arg(series.counterColumn);
        return false;
    }
    Query q(db,
            QStringLiteral(R"(select %1 from que where que_no = '0')").arg(series.counterColumn));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    *stored = q.next() ? q.value(0).toString() : QString();
    return true;
}

bool isReceiptSeries(const VoucherSeries& series) {
    // Only the que_ord columns number receipts in order0; every other listed column is looked up
    // in service.
    return series.counterColumn.startsWith(QLatin1String("que_ord"));
}

bool voucherExists(Database& db, const VoucherSeries& series, const QString& number, bool* exists,
                   QString* error) {
    Query q(db, isReceiptSeries(series)
                    ? QStringLiteral(R"(select count(*) from order0 where inv_no = :number)")
                    : QStringLiteral(R"(select count(*) from service where serv_no = :number)"));
    q.bind(QStringLiteral("number"), number);
    if (!q.exec() || !q.next()) {
        *error = q.errorWithSql();
        return false;
    }
    *exists = q.value(0).toLongLong() > 0;
    return true;
}

bool isInteger(const QString& text) {
    // Only an optional minus and digits pass: "+5", " 42" and "" fail.
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
    return integer.match(text).hasMatch();
}

} // namespace

bool SeriesNeedsFirstNumber(Database& db, const VoucherSeries& series, bool* needs,
                            QString* error) {
    QString stored;
    if (!readCounter(db, series, &stored, error))
        return false;
    *needs = stored.left(kHeadLength) != series.head;
    return true;
}

FirstNumberCheck CheckFirstRunningNumber(const QString& typed) {
    FirstNumberCheck check;
    if (!isInteger(typed)) {
        check.messages << QString::fromUtf8("ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.")
                       << kVoucherNotNowMessage;
        return check;
    }
    // A negative entry passes the integer test but is refused with no message.
    if (typed.startsWith(QLatin1Char('-')))
        return check;
    // For example, "1007" or "0010070" is refused, while "001007" is accepted.
    if (typed.size() != kRunningLength) {
        check.messages << QString::fromUtf8("ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
        return check;
    }
    check.running = typed;
    return check;
}

std::optional<QString> AskFirstRunningNumber(Dialogs& dialogs) {
    const QString fallback = QStringLiteral("000001");
    QString typed = fallback;
    if (!dialogs.textInput(QString::fromUtf8("กำหนดเลขที่ใบสำคัญครั้งแรก"),
                           QString::fromUtf8("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001"),
                           &typed))
        typed = fallback;
    const FirstNumberCheck check = CheckFirstRunningNumber(typed);
    for (const QString& message : check.messages)
        dialogs.warning(message);
    return check.running;
}

VoucherAllocation NextVoucherNumber(Database& db, const VoucherSeries& series,
                                    const QString& firstRunning) {
    VoucherAllocation a;
    QString stored;
    if (!readCounter(db, series, &stored, &a.error)) {
        a.message = kVoucherNotNowMessage;
        return a;
    }
    if (stored.left(kHeadLength) != series.head) {
        // Not started yet (or restarted under a new prefix): the number the user gave.
        if (!CheckFirstRunningNumber(firstRunning).running) {
            a.message = kVoucherNotNowMessage;
            return a;
        }
        const QString number = series.head + firstRunning;
        bool exists = false;
        QString highest;
        if (!voucherExists(db, series, number, &exists, &a.error) ||
            (exists && !HighestVoucherNumber(db, series, &highest, &a.error))) {
            a.message = kVoucherNotNowMessage;
            return a;
        }
        if (exists) {
            // A series used before under this prefix: the user picks again.
            const int last = highest.mid(kHeadLength).toInt();
            a.message =
                VoucherTakenMessage(number, ZeroPad(QString::number(last + 1), kRunningLength));
            a.taken = true;
            return a;
        }
        a.number = number;
        return a;
    }
    // Started, perhaps by another computer since the question: follow the
    // stored number. A number that cannot be read, or a series that has run
    // out of six digits, is refused rather than written malformed.
    const QString running = stored.mid(kHeadLength);
    bool ok = false;
    const int last = running.toInt(&ok);
    // The running part must be exactly six digits. A last number of 999999 is refused, so 999999
    // is the highest ever issued.
    if (!ok || running.size() != kRunningLength || !isInteger(running) || last < 0 ||
        last >= kLastRunning) {
        a.message = kVoucherNotNowMessage;
        return a;
    }
    // For example, stored "CLN01000041" gives running 41 and the next number "CLN01000042".
    a.number = series.head + ZeroPad(QString::number(last + 1), kRunningLength);
    return a;
}

QString VoucherTakenMessage(const QString& number, const QString& nextRunning) {
    return QStringLiteral("เลขที่ใบสำคัญ %1 มีอยู่แล้ว  เลขถัดไปที่ว่างคือ %2 ...").arg(number, nextRunning);
}

QString DashedVoucherNumber(const QString& number) {
    // Too short to hold a running number (a ticket not saved yet): as it is.
    if (number.size() <= 5)
        return number;
    // For example, "CLN01000042" becomes "CLN0-1-000042": four prefix characters, the type digit,
    // then the rest.
    return number.left(4) + u'-' + number.mid(4, 1) + u'-' + number.mid(5);
}

bool WriteVoucherCounter(Database& db, const VoucherSeries& series, const QString& number,
                         QString* error) {
    if (!isCounterColumn(series.counterColumn)) {
        *error = QStringLiteral("unknown voucher counter %1").arg(series.counterColumn);
        return false;
    }
    Query q(db, QStringLiteral(R"(update que set %1 = :number where que_no = '0')")
                    .arg(series.counterColumn));
    q.bind(QStringLiteral("number"), number);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // An update that touches no row still succeeds as a statement, so the count is what reveals
    // the missing que row.
    if (q.rowsAffected() != 1) {
        *error = QStringLiteral("the que row \"0\" is missing");
        return false;
    }
    return true;
}

bool HighestVoucherNumber(Database& db, const VoucherSeries& series, QString* number,
                          QString* error) {
    // Numbers are fixed-width text within a head: the first in descending
    // order is the highest.
    Query q(db, isReceiptSeries(series) ? QStringLiteral(R"(
        select inv_no from order0 where substr(inv_no, 1, 5) = :head
        order by inv_no desc limit 1)")
                                        : QStringLiteral(R"(
        select serv_no from service where substr(serv_no, 1, 5) = :head
        order by serv_no desc limit 1)"));
    q.bind(QStringLiteral("head"), series.head);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    *number = q.next() ? q.value(0).toString() : QString(QLatin1String(""));
    return true;
}

} // namespace velmora
