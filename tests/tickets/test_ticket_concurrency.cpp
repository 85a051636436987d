// Several computers on one database file: processes of ticket_worker save
// visits and counter sales and dispense the last units of a lot at the same
// time.

#include "data/database.h"
#include "support/product_rows.h"
#include "support/temp_clinic.h"
#include "support/worker_race.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const int kProcesses = 4;

bool RunWorkers(const QList<QStringList>& arguments, WorkerTally* tally, QString* problem,
                QList<WorkerTally>* tallies = nullptr) {
    return RaceWorkers(QStringLiteral(TICKET_WORKER), arguments, tally, problem, tallies);
}

// The same arguments for every worker.
QList<QStringList> Alike(const QStringList& arguments) {
    return QList<QStringList>(kProcesses, arguments);
}

// Every number of the series drawn once, 000001 up to the count of tickets,
// and the counter holding the last.
void CheckConsecutive(TempClinic& clinic, int saved) {
    QCOMPARE(clinic.scalar(QStringLiteral("select count(*) from service")).toInt(), saved);
    QVERIFY2(saved > 0, "nothing saved");
    QCOMPARE(clinic.scalar(QStringLiteral("select count(distinct serv_no) from service")).toInt(),
             saved);
    QCOMPARE(clinic.scalar(QStringLiteral("select min(serv_no) from service")).toString(),
             QStringLiteral("CLN01000001"));
    const QString last = QStringLiteral("CLN01%1").arg(saved, 6, 10, QLatin1Char('0'));
    QCOMPARE(clinic.scalar(QStringLiteral("select max(serv_no) from service")).toString(), last);
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), last);
}

// How often the worker changes from one ticket to the next along the
// numbers: each worker's tickets carry its own customer code.
int TicketSwitches(TempClinic& clinic) {
    return WorkerSwitches(clinic.db,
                          QStringLiteral("select cust_no from service order by serv_no"));
}

} // namespace

class TestTicketConcurrency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void visitNumbersAreDistinctAndConsecutive();
    void visitsAndSalesDrawFromOneSeries();
    void aLotIsNeverOverdrawn();
};

void TestTicketConcurrency::visitNumbersAreDistinctAndConsecutive() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'CLN01000000'")));
    clinic.db.close();
    const int perProcess = 200;
    WorkerTally tally;
    QString problem;
    QVERIFY2(
        RunWorkers(Alike({clinic.target(), QStringLiteral("visits"), QString::number(perProcess)}),
                   &tally, &problem),
        qPrintable(problem));
    QString error;
    QVERIFY2(clinic.reopen(&error), qPrintable(error));
    QCOMPARE(tally.saved + tally.locked, kProcesses * perProcess);
    CheckConsecutive(clinic, tally.saved);
    // With a generous wait every save gets its turn.
    QCOMPARE(tally.locked, 0);
    const int switches = TicketSwitches(clinic);
    qInfo("%d changes of worker", switches);
    QVERIFY2(switches >= kMinimumSwitches, qPrintable(QString::number(switches)));
}

void TestTicketConcurrency::visitsAndSalesDrawFromOneSeries() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'CLN01000000'")));
    clinic.db.close();
    const int perProcess = 200;
    // Half the computers at the examination desk, half at the counter.
    QList<QStringList> arguments;
    for (int i = 0; i < kProcesses; ++i)
        arguments << QStringList{clinic.target(),
                                 i % 2 == 0 ? QStringLiteral("visits") : QStringLiteral("sales"),
                                 QString::number(perProcess)};
    WorkerTally tally;
    QList<WorkerTally> each;
    QString problem;
    QVERIFY2(RunWorkers(arguments, &tally, &problem, &each), qPrintable(problem));
    QString error;
    QVERIFY2(clinic.reopen(&error), qPrintable(error));
    QCOMPARE(tally.locked, 0);
    QCOMPARE(tally.saved, kProcesses * perProcess);
    CheckConsecutive(clinic, tally.saved);
    const int switches = TicketSwitches(clinic);
    qInfo("%d changes of worker", switches);
    QVERIFY2(switches >= kMinimumSwitches, qPrintable(QString::number(switches)));
    // Each kind as many as its computers saved, under its own type.
    int visits = 0;
    for (int i = 0; i < each.size(); i += 2)
        visits += each.at(i).saved;
    QCOMPARE(clinic.scalar(QStringLiteral("select count(*) from service where type_business = '1'"))
                 .toInt(),
             visits);
    QCOMPARE(clinic.scalar(QStringLiteral("select count(*) from service where type_business = '2'"))
                 .toInt(),
             tally.saved - visits);
    // Sales are billed by customer code: the key carries it.
    QCOMPARE(clinic
                 .scalar(QStringLiteral("select count(*) from service where type_business = '2' "
                                        "and pbill <> '67061' || cust_no"))
                 .toInt(),
             0);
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
    WorkerTally tally;
    QString problem;
    QVERIFY2(RunWorkers(Alike({clinic.target(), QStringLiteral("dispense"),
                               QString::number(perProcess), QStringLiteral("CLN01000001"),
                               QStringLiteral("AMX"), QStringLiteral("L1")}),
                        &tally, &problem),
             qPrintable(problem));
    QString error;
    QVERIFY2(clinic.reopen(&error), qPrintable(error));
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
