// Several computers on one database file: processes of receipt_worker number
// receipts and receive the same lots at the same time.

#include "support/product_rows.h"
#include "support/table_rows.h"
#include "support/temp_clinic.h"
#include "support/worker_race.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Four processes race, and each test derives its expected counts from this number.
const int kWorkers = 4;

// Starts the workers together and adds up their reports.
bool RunReceiptWorkers(const QStringList& arguments, WorkerTally* outcome, QString* problem) {
    // Every worker gets the same argument list; only the timing of the processes differs.
    return RaceWorkers(QStringLiteral(RECEIPT_WORKER), QList<QStringList>(kWorkers, arguments),
                       outcome, problem);
}

} // namespace

class TestReceiptConcurrency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void receiptNumbersAreDistinctAndConsecutive();
    void aLotIsReceivedOnce();
};

void TestReceiptConcurrency::receiptNumbersAreDistinctAndConsecutive() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    // Sets the receipt counter so that the first number handed out is STN03000001.
    QVERIFY(clinic.exec(QStringLiteral("update que set que_ord_n = 'STN03000000'")));
    // Closes the connection so this process holds none while the workers write the file; reopen
    // below reads their results.
    clinic.db.close();
    const int each = 200;
    WorkerTally outcome;
    QString problem;
    QVERIFY2(RunReceiptWorkers({clinic.target(), QStringLiteral("receipts"), QString::number(each)},
                               &outcome, &problem),
             qPrintable(problem));
    QString error;
    QVERIFY2(clinic.reopen(&error), qPrintable(error));
    QCOMPARE(outcome.locked, 0);
    // 4 workers × 200 receipts makes 800 saved, and none is lost to a lock.
    QCOMPARE(outcome.saved, kWorkers * each);
    QCOMPARE(RowCount(clinic, QStringLiteral("order0")), outcome.saved);
    QCOMPARE(clinic.scalar(QStringLiteral("select count(distinct inv_no) from order0")).toInt(),
             outcome.saved);
    // With 800 saved, the last number is STN03000800: the numbers run without gaps from 000001,
    // and the counter ends on the last one handed out.
    const QString last = QStringLiteral("STN03%1").arg(outcome.saved, 6, 10, QLatin1Char('0'));
    QCOMPARE(clinic.scalar(QStringLiteral("select min(inv_no) from order0")).toString(),
             QStringLiteral("STN03000001"));
    QCOMPARE(clinic.scalar(QStringLiteral("select max(inv_no) from order0")).toString(), last);
    QCOMPARE(clinic.scalar(QStringLiteral("select que_ord_n from que")).toString(), last);
    // Each worker's receipts carry its own supplier code.
    const int switches =
        WorkerSwitches(clinic.db, QStringLiteral("select cust_no from order0 order by inv_no"));
    qInfo("%d changes of worker", switches);
    QVERIFY2(switches >= kMinimumSwitches, qPrintable(QString::number(switches)));
}

void TestReceiptConcurrency::aLotIsReceivedOnce() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QVERIFY(InsertProduct(clinic, QStringLiteral("AMX"), QStringLiteral("AMX")));
    // One receipt header, under which every worker's lot lines go.
    QVERIFY(clinic.exec(
        QStringLiteral("insert into order0 (inv_no, cust_disc) values ('STN03000001', 0)")));
    clinic.db.close();
    const int lots = 40; // every worker tries every lot
    WorkerTally outcome;
    QString problem;
    QVERIFY2(RunReceiptWorkers({clinic.target(), QStringLiteral("lots"), QString::number(lots),
                                QStringLiteral("STN03000001"), QStringLiteral("AMX")},
                               &outcome, &problem),
             qPrintable(problem));
    QString error;
    QVERIFY2(clinic.reopen(&error), qPrintable(error));
    QCOMPARE(outcome.locked, 0);
    QCOMPARE(outcome.saved, lots);
    // Each of the 40 lots is saved by exactly one worker, so the other three workers are refused
    // on it: 3 × 40 = 120.
    QCOMPARE(outcome.refused, (kWorkers - 1) * lots);
    QCOMPARE(clinic.scalar(QStringLiteral("select count(distinct attrib) from order1")).toInt(),
             lots);
    QCOMPARE(RowCount(clinic, QStringLiteral("order1")), lots);
    // The header's totals match its lines after all those rewrites.
    QCOMPARE(clinic.scalar(QStringLiteral("select total from order0")).toDouble(), lots * 10.0);
}

QTEST_GUILESS_MAIN(TestReceiptConcurrency)
#include "test_receipt_concurrency.moc"
