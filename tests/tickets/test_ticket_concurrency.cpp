// Several computers on one database file: processes of ticket_worker save
// visits and dispense the last units of a lot at the same time.

#include "support/product_rows.h"
#include "support/temp_clinic.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <vector>

using namespace velmora;
using namespace velmora::test;

namespace {

const int kProcesses = 4;

struct Tally {
    int saved = 0;
    int refused = 0;
    int locked = 0;
};

// Runs the workers side by side and adds up what they report.
bool RunWorkers(const QStringList& arguments, Tally* tally, QString* problem) {
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < kProcesses; ++i) {
        workers.push_back(std::make_unique<QProcess>());
        workers.back()->start(QStringLiteral(TICKET_WORKER), arguments);
    }
    static const QRegularExpression report(
        QStringLiteral("saved (\\d+) refused (\\d+) locked (\\d+)"));
    for (auto& w : workers) {
        if (!w->waitForFinished(600000) || w->exitStatus() != QProcess::NormalExit ||
            w->exitCode() != 0) {
            *problem = QString::fromUtf8(w->readAllStandardError());
            return false;
        }
        const QRegularExpressionMatch m =
            report.match(QString::fromUtf8(w->readAllStandardOutput()));
        if (!m.hasMatch()) {
            *problem = QStringLiteral("no report");
            return false;
        }
        tally->saved += m.captured(1).toInt();
        tally->refused += m.captured(2).toInt();
        tally->locked += m.captured(3).toInt();
    }
    return true;
}

} // namespace

class TestTicketConcurrency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void visitNumbersAreDistinctAndConsecutive();
    void aLotIsNeverOverdrawn();
};

void TestTicketConcurrency::visitNumbersAreDistinctAndConsecutive() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'CLN01000000'")));
    clinic.db.close();
    const int perProcess = 200;
    Tally tally;
    QString problem;
    QVERIFY2(
        RunWorkers({clinic.databaseFile(), QStringLiteral("visits"), QString::number(perProcess)},
                   &tally, &problem),
        qPrintable(problem));
    QString error;
    QVERIFY2(clinic.db.openFile(clinic.databaseFile(), &error), qPrintable(error));
    QCOMPARE(tally.saved + tally.locked, kProcesses * perProcess);
    const int saved = clinic.scalar(QStringLiteral("select count(*) from service")).toInt();
    QCOMPARE(saved, tally.saved);
    QVERIFY2(tally.saved > 0, "no visit saved");
    QCOMPARE(clinic.scalar(QStringLiteral("select count(distinct serv_no) from service")).toInt(),
             saved);
    // Consecutive: the numbers are exactly 000001 .. the count, and the counter holds the last.
    QCOMPARE(clinic.scalar(QStringLiteral("select min(serv_no) from service")).toString(),
             QStringLiteral("CLN01000001"));
    const QString last = QStringLiteral("CLN01%1").arg(saved, 6, 10, QLatin1Char('0'));
    QCOMPARE(clinic.scalar(QStringLiteral("select max(serv_no) from service")).toString(), last);
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), last);
    // With a generous wait every save gets its turn.
    QCOMPARE(tally.locked, 0);
}

void TestTicketConcurrency::aLotIsNeverOverdrawn() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QVERIFY(InsertProduct(
        clinic, QStringLiteral("AMX"), QStringLiteral("AMX"),
        {{QStringLiteral("PRO_TOTAL"), 0}, {QStringLiteral("LOT_DEFAULT"), QStringLiteral("L1")}}));
    QVERIFY(InsertReceipt(clinic, QStringLiteral("AMX"), QStringLiteral("L1"), 100));
    QVERIFY(clinic.exec(QStringLiteral(
        "insert into service (serv_no, type_business) values ('CLN01000001', '1')")));
    clinic.db.close();
    const int perProcess = 40; // 160 asked for, 100 available
    Tally tally;
    QString problem;
    QVERIFY2(
        RunWorkers({clinic.databaseFile(), QStringLiteral("dispense"), QString::number(perProcess),
                    QStringLiteral("CLN01000001"), QStringLiteral("AMX"), QStringLiteral("L1")},
                   &tally, &problem),
        qPrintable(problem));
    QString error;
    QVERIFY2(clinic.db.openFile(clinic.databaseFile(), &error), qPrintable(error));
    QCOMPARE(tally.locked, 0);
    QCOMPARE(tally.saved, 100);
    QCOMPARE(tally.refused, kProcesses * perProcess - 100);
    QCOMPARE(clinic.scalar(QStringLiteral("select sum(qty) from service1 where spr_no = 'AMX'"))
                 .toDouble(),
             100.0);
    // The header's totals match its lines after all those rewrites.
    QCOMPARE(clinic.scalar(QStringLiteral("select sum from service")).toDouble(), 1000.0);
}

QTEST_GUILESS_MAIN(TestTicketConcurrency)
#include "test_ticket_concurrency.moc"
