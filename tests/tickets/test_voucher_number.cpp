// Voucher numbering: the first-number question's checks and the next number
// of a series, including stored numbers that cannot be continued.

#include "support/temp_clinic.h"
#include "tickets/voucher_number.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {
// The message expected when a typed first number has the wrong length: the five- and seven-digit
// rows expect it alone, and the second ask in askingGivesTheDefaultWhenCancelled ends with it.
const QString kNotSix = QString::fromUtf8("ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
// Expected for any input of the right length that is not six digits, and in the rows below it is
// always followed by kVoucherNotNowMessage.
const QString kNotNumber = QString::fromUtf8("ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
// A series built from the que_srv_n counter column and the prefix CLN01, so a voucher reads as the
// prefix followed by a six-digit running part, for example CLN01 plus 000042 gives CLN01000042.
const VoucherSeries kFlat{QStringLiteral("que_srv_n"), QStringLiteral("CLN01")};
} // namespace

// Each slot that touches a database builds its own TempClinic, so no row sees counters or vouchers
// stored by another row.
class TestVoucherNumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstRunningNumber_data();
    void firstRunningNumber();
    void askingGivesTheDefaultWhenCancelled();
    void nextNumber_data();
    void nextNumber();
    void seriesNeedsAFirstNumberUnderANewPrefix();
    void firstNumberAlreadyStored_data();
    void firstNumberAlreadyStored();
};

void TestVoucherNumber::firstRunningNumber_data() {
    QTest::addColumn<QString>("typed");
    // A refused input shows up as an empty string, because the test reads the optional running
    // part with value_or(QString()).
    QTest::addColumn<QString>("running"); // empty: refused
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("default") << "000001"
                             << "000001" << QStringList();
    QTest::newRow("six digits") << "001007"
                                << "001007" << QStringList();
    QTest::newRow("five digits") << "12345"
                                 << "" << QStringList{kNotSix};
    QTest::newRow("seven digits") << "1234567"
                                  << "" << QStringList{kNotSix};
    QTest::newRow("letters") << "00a001"
                             << "" << QStringList{kNotNumber, kVoucherNotNowMessage};
    QTest::newRow("empty") << ""
                           << "" << QStringList{kNotNumber, kVoucherNotNowMessage};
    // "+12345" has six characters, so it passes the length check and is caught by the digit check
    // instead.
    QTest::newRow("plus sign") << "+12345"
                               << "" << QStringList{kNotNumber, kVoucherNotNowMessage};
    // These are six Thai digits, and this row expects them refused with the same two messages as
    // letters.
    QTest::newRow("Thai digits") << QString::fromUtf8("๐๐๐๐๐๑") << ""
                                 << QStringList{kNotNumber, kVoucherNotNowMessage};
    // A leading minus is refused like the other bad inputs, but this row expects no messages at
    // all.
    QTest::newRow("negative, silently") << "-00001"
                                        << "" << QStringList();
}

void TestVoucherNumber::firstRunningNumber() {
    QFETCH(QString, typed);
    QFETCH(QString, running);
    QFETCH(QStringList, messages);
    const FirstNumberCheck check = CheckFirstRunningNumber(typed);
    QCOMPARE(check.running.value_or(QString()), running);
    QCOMPARE(check.messages, messages);
}

void TestVoucherNumber::askingGivesTheDefaultWhenCancelled() {
    ScriptedDialogs dialogs;
    // Scripted answers are used in order: an empty answer for the first ask, treated as cancelled,
    // and "12" for the second.
    dialogs.answerInputs({QString(), QStringLiteral("12")});
    // Cancelling gives the default 000001 rather than a refusal.
    QCOMPARE(AskFirstRunningNumber(dialogs).value_or(QString()), QStringLiteral("000001"));
    QCOMPARE(dialogs.shown.first().kind, QStringLiteral("input"));
    // The prompt gives 001007 as its example, the same value the "six digits" row accepts.
    QVERIFY(dialogs.shown.first().text.contains(QString::fromUtf8("เช่น 001007")));
    // Clearing the record of shown dialogs makes lastText refer only to the second ask.
    dialogs.clear();
    // "12" has two digits, so the second ask returns no value and its last dialog carries the
    // length message.
    QVERIFY(!AskFirstRunningNumber(dialogs));
    QCOMPARE(dialogs.lastText(), kNotSix);
}

void TestVoucherNumber::nextNumber_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("first");
    // An empty stored value means the counter column holds no number yet, and the first column
    // then supplies the running part.
    QTest::addColumn<QString>("number"); // empty: refused with the numbering message
    QTest::newRow("first of the series") << ""
                                         << "000001"
                                         << "CLN01000001";
    QTest::newRow("typed first number") << ""
                                        << "001007"
                                        << "CLN01001007";
    QTest::newRow("continues") << "CLN01000041"
                               << ""
                               << "CLN01000042";
    // 000999 plus one is 1000, padded back to six digits as 001000.
    QTest::newRow("carries into thousands") << "CLN01000999"
                                            << ""
                                            << "CLN01001000";
    // Another computer started the series after the question: follow it.
    QTest::newRow("started meanwhile") << "CLN01000007"
                                       << "000001"
                                       << "CLN01000008";
    // A stored number under another prefix cannot be continued, and with no typed first number
    // nothing is allocated.
    QTest::newRow("other prefix, no first number") << "OLD01000007"
                                                   << ""
                                                   << "";
    // 999999 plus one would need seven digits, so the series is refused rather than wrapped.
    QTest::newRow("six digits run out") << "CLN01999999"
                                        << ""
                                        << "";
    QTest::newRow("unreadable running part") << "CLN0100a041"
                                             << ""
                                             << "";
    // After the prefix only "41" is left, too short to read as a six-digit running part.
    QTest::newRow("short running part") << "CLN0141"
                                        << ""
                                        << "";
    QTest::newRow("negative running part") << "CLN01-00041"
                                           << ""
                                           << "";
}

void TestVoucherNumber::nextNumber() {
    QFETCH(QString, stored);
    QFETCH(QString, first);
    QFETCH(QString, number);
    TempClinic clinic;
    // If the temporary database could not be prepared, QVERIFY2 prints the clinic's error text.
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    // Puts the row's stored value into the que row's visit counter before the next number is asked
    // for.
    QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = :n"),
                        {{QStringLiteral("n"), stored}}));
    // For every row with an empty expected number, the message must be kVoucherNotNowMessage, and
    // on success it must be empty.
    const VoucherAllocation a = NextVoucherNumber(clinic.db, kFlat, first);
    QCOMPARE(a.number.value_or(QString()), number);
    QCOMPARE(a.message, number.isEmpty() ? kVoucherNotNowMessage : QString());
    QString error;
    if (a.number) {
        // The allocated number is written back with WriteVoucherCounter and then read from
        // que_srv_n, to confirm the column holds exactly that value.
        QVERIFY2(WriteVoucherCounter(clinic.db, kFlat, *a.number, &error), qPrintable(error));
        QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), number);
        // The other series of the row keep their values.
        QCOMPARE(
            clinic.scalar(QStringLiteral("select coalesce(que_srv_v, '') from que")).toString(),
            QString());
    }
}

void TestVoucherNumber::seriesNeedsAFirstNumberUnderANewPrefix() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QString error;
    bool needs = false;
    // The answer comes back through needs; the return value only reports whether the check could
    // run, and error is filled when it could not.
    QVERIFY2(SeriesNeedsFirstNumber(clinic.db, kFlat, &needs, &error), qPrintable(error));
    QVERIFY(needs); // a new database: no number yet
    // Once a CLN01 number is stored, the flat series no longer needs a first number.
    QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'CLN01000005'")));
    QVERIFY(SeriesNeedsFirstNumber(clinic.db, kFlat, &needs, &error));
    QVERIFY(!needs);
    // The prefix changed in the settings: the old series does not continue.
    QVERIFY(SeriesNeedsFirstNumber(
        clinic.db, {QStringLiteral("que_srv_n"), QStringLiteral("NEW01")}, &needs, &error));
    QVERIFY(needs);
}

void TestVoucherNumber::firstNumberAlreadyStored_data() {
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("number"); // empty: refused as stored already
    // The series was used before; its counter went on under another prefix.
    // Vouchers 000001 and 000042 are stored.
    QTest::newRow("visits: the first one") << "que_srv_n"
                                           << "000001"
                                           << "";
    // 000042 is the highest stored voucher and is refused like the first one.
    QTest::newRow("visits: the highest") << "que_srv_n"
                                         << "000042"
                                         << "";
    // 000002 lies between the stored 000001 and 000042 but is not itself stored, so it is
    // accepted.
    QTest::newRow("visits: a gap is free") << "que_srv_n"
                                           << "000002"
                                           << "CLN01000002";
    QTest::newRow("visits: the next free") << "que_srv_n"
                                           << "000043"
                                           << "CLN01000043";
    // The receipt rows check order0.inv_no in place of service.serv_no, with the same stored
    // running parts.
    QTest::newRow("receipts: the first one") << "que_ord_n"
                                             << "000001"
                                             << "";
    QTest::newRow("receipts: the next free") << "que_ord_n"
                                             << "000043"
                                             << "CLN01000043";
}

void TestVoucherNumber::firstNumberAlreadyStored() {
    QFETCH(QString, counter);
    QFETCH(QString, first);
    QFETCH(QString, number);
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    // The counter column decides which table gets the two stored vouchers: order0.inv_no for
    // receipts, and service.serv_no for visits.
    const bool receipts = counter == QLatin1String("que_ord_n");
    for (const char* running : {"000001", "000042"})
        QVERIFY(clinic.exec(receipts ? QStringLiteral("insert into order0 (inv_no) values (:n)")
                                     : QStringLiteral("insert into service (serv_no) values (:n)"),
                            {{QStringLiteral("n"), QStringLiteral("CLN01") + running}}));
    // Moving the counter to OLD01 makes the CLN01 series need a first number, so the typed one
    // must be checked against the vouchers already stored.
    QVERIFY(clinic.exec(QStringLiteral("update que set %1 = 'OLD01000007'").arg(counter)));
    const VoucherSeries series{counter, QStringLiteral("CLN01")};
    bool needs = false;
    QString error;
    QVERIFY2(SeriesNeedsFirstNumber(clinic.db, series, &needs, &error), qPrintable(error));
    QVERIFY(needs);
    const VoucherAllocation a = NextVoucherNumber(clinic.db, series, first);
    QCOMPARE(a.number.value_or(QString()), number);
    // taken is true exactly when the typed number was refused because a voucher with it already
    // exists.
    QCOMPARE(a.taken, number.isEmpty());
    // The refusal message names the full refused number and 000043, the next free running part
    // after the highest stored one, 000042.
    QCOMPARE(a.message, number.isEmpty() ? VoucherTakenMessage(QStringLiteral("CLN01") + first,
                                                               QStringLiteral("000043"))
                                         : QString());
}

// QTEST_GUILESS_MAIN needs no window system, which is enough here because the dialog test answers
// through ScriptedDialogs.
QTEST_GUILESS_MAIN(TestVoucherNumber)
#include "test_voucher_number.moc"
