// Several computers on one database file: processes of receipt_worker number
// receipts and receive the same lots at the same time.

#include "support/product_rows.h"
#include "support/table_rows.h"
#include "support/temp_clinic.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <vector>

using namespace velmora;
using namespace velmora::test;

namespace {

const int kWorkers = 4;

struct Outcome {
    int saved = 0;
    int refused = 0;
    int locked = 0;
};

// Starts the workers together and adds up their reports.
bool RunReceiptWorkers(const QStringList& arguments, Outcome* outcome, QString* problem) {
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < kWorkers; ++i) {
        running.push_back(std::make_unique<QProcess>());
        running.back()->start(QStringLiteral(RECEIPT_WORKER), arguments);
    }
    static const QRegularExpression line(
        QStringLiteral("saved (\\d+) refused (\\d+) locked (\\d+)"));
    for (auto& process : running) {
        const bool finished = process->waitForFinished(600000);
        if (!finished || process->exitStatus() != QProcess::NormalExit || process->exitCode()) {
            *problem = QString::fromUtf8(process->readAllStandardError());
            return false;
        }
        const QRegularExpressionMatch m =
            line.match(QString::fromUtf8(process->readAllStandardOutput()));
        if (!m.hasMatch()) {
            *problem = QStringLiteral("a worker did not report");
            return false;
        }
        outcome->saved += m.captured(1).toInt();
        outcome->refused += m.captured(2).toInt();
        outcome->locked += m.captured(3).toInt();
    }
    return true;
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
    QVERIFY(clinic.exec(QStringLiteral("update que set que_ord_n = 'STN03000000'")));
    clinic.db.close();
    const int each = 60;
    Outcome outcome;
    QString problem;
    QVERIFY2(RunReceiptWorkers({clinic.target(), QStringLiteral("receipts"), QString::number(each)},
                               &outcome, &problem),
             qPrintable(problem));
    QString error;
    QVERIFY2(clinic.reopen(&error), qPrintable(error));
    QCOMPARE(outcome.locked, 0);
    QCOMPARE(outcome.saved, kWorkers * each);
    QCOMPARE(RowCount(clinic, QStringLiteral("order0")), outcome.saved);
    QCOMPARE(clinic.scalar(QStringLiteral("select count(distinct inv_no) from order0")).toInt(),
             outcome.saved);
    const QString last = QStringLiteral("STN03%1").arg(outcome.saved, 6, 10, QLatin1Char('0'));
    QCOMPARE(clinic.scalar(QStringLiteral("select min(inv_no) from order0")).toString(),
             QStringLiteral("STN03000001"));
    QCOMPARE(clinic.scalar(QStringLiteral("select max(inv_no) from order0")).toString(), last);
    QCOMPARE(clinic.scalar(QStringLiteral("select que_ord_n from que")).toString(), last);
}

void TestReceiptConcurrency::aLotIsReceivedOnce() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QVERIFY(InsertProduct(clinic, QStringLiteral("AMX"), QStringLiteral("AMX")));
    QVERIFY(clinic.exec(
        QStringLiteral("insert into order0 (inv_no, cust_disc) values ('STN03000001', 0)")));
    clinic.db.close();
    const int lots = 40; // every worker tries every lot
    Outcome outcome;
    QString problem;
    QVERIFY2(RunReceiptWorkers({clinic.target(), QStringLiteral("lots"), QString::number(lots),
                                QStringLiteral("STN03000001"), QStringLiteral("AMX")},
                               &outcome, &problem),
             qPrintable(problem));
    QString error;
    QVERIFY2(clinic.reopen(&error), qPrintable(error));
    QCOMPARE(outcome.locked, 0);
    QCOMPARE(outcome.saved, lots);
    QCOMPARE(outcome.refused, (kWorkers - 1) * lots);
    QCOMPARE(clinic.scalar(QStringLiteral("select count(distinct attrib) from order1")).toInt(),
             lots);
    QCOMPARE(RowCount(clinic, QStringLiteral("order1")), lots);
    // The header's totals match its lines after all those rewrites.
    QCOMPARE(clinic.scalar(QStringLiteral("select total from order0")).toDouble(), lots * 10.0);
}

QTEST_GUILESS_MAIN(TestReceiptConcurrency)
#include "test_receipt_concurrency.moc"
