// A computer switched off in the middle of its saves: a ticket_worker saving
// visits and counter sales is killed at a different point each round, and
// what it left is read back on a fresh connection.

#include "data/database.h"
#include "support/product_rows.h"
#include "support/temp_clinic.h"
#include "tickets/ticket_posting.h"
#include "tickets/ticket_store.h"
#include "tickets/ticket_totals.h"
#include "tickets/voucher_number.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const int kRounds = 8;
const int kSaves = 200;
// The worker is killed after its first 1..kLatestKill saves, so a good part
// of its run is still ahead when the signal lands.
const int kLatestKill = 150;

// Starts a worker and kills it once it has reported `saves` saves and a
// further `extraMicroseconds`; false when it died or finished on its own.
bool KillWorkerAfter(const QString& target, int saves, int extraMicroseconds, QString* problem) {
    QProcess worker;
    worker.start(QStringLiteral(TICKET_WORKER),
                 {target, QStringLiteral("tickets"), QString::number(kSaves), QStringLiteral("AMX"),
                  QStringLiteral("L1")});
    if (!worker.waitForStarted(60000)) {
        *problem = worker.errorString();
        return false;
    }
    int reported = 0;
    while (reported < saves && worker.state() == QProcess::Running) {
        if (!worker.canReadLine() && !worker.waitForReadyRead(60000))
            break;
        while (worker.canReadLine()) {
            worker.readLine();
            ++reported;
        }
    }
    if (reported < saves) {
        *problem = QStringLiteral("worker stopped after %1 saves: %2")
                       .arg(reported)
                       .arg(QString::fromUtf8(worker.readAllStandardError()));
        return false;
    }
    QThread::usleep(extraMicroseconds);
    const bool running = worker.state() == QProcess::Running;
    worker.kill();
    worker.waitForFinished(60000);
    if (!running || worker.exitStatus() != QProcess::CrashExit) {
        *problem = QStringLiteral("worker finished before its kill");
        return false;
    }
    return true;
}

// Headers whose stored totals differ from what their stored lines give, and
// lines whose own amounts differ from their quantity, price and discount.
// Compared exactly: the saves store the very doubles these functions give.
QStringList WrongTotals(Database& db, TaxSystem system, QString* error) {
    QStringList wrong;
    Query headers(db, QStringLiteral(R"(
        select serv_no, discount, sum, stax, total from service order by serv_no)"));
    if (!headers.exec()) {
        *error = headers.errorWithSql();
        return wrong;
    }
    const TicketStore store(db, VisitTicketKind());
    while (headers.next()) {
        const QString servNo = headers.text(QStringLiteral("serv_no"));
        QList<TicketLine> lines;
        if (!store.loadLines(servNo, &lines, error))
            return wrong;
        for (const TicketLine& l : lines) {
            const LineAmounts a =
                ComputeLineAmounts(l.qty, l.price, l.discPercent, l.taxRate, system);
            if (l.sum != a.sum || l.tax != a.tax || l.total != a.total)
                wrong << QStringLiteral("line %1 of %2").arg(l.id).arg(servNo);
        }
        const TicketTotals t =
            ComputeTicketTotals(lines, system, headers.number(QStringLiteral("discount")));
        if (headers.number(QStringLiteral("sum")) != t.sum ||
            headers.number(QStringLiteral("stax")) != t.vat ||
            headers.number(QStringLiteral("total")) != t.total)
            wrong << QStringLiteral("%1 (%2 lines)").arg(servNo).arg(lines.size());
    }
    return wrong;
}

} // namespace

class TestTicketKill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aKilledWorkerLeavesWholeTickets();

private:
    void checkAfterKill(TempClinic& clinic, int round);
};

// What a killed worker may leave: tickets with none or some of their lines
// (each line is its own save), but never a line without its ticket, totals
// that disagree with the lines, a counter behind a stored number, or a
// database that refuses the next save.
void TestTicketKill::checkAfterKill(TempClinic& clinic, int round) {
    Database db(UniqueConnectionName());
    QString error;
    QVERIFY2(OpenTestDatabase(db, clinic.target(), &error), qPrintable(error));
    db.setBusyTimeout(60000);
    const QByteArray where = QByteArray("round ") + QByteArray::number(round);

    if (!clinic.onServer()) {
        QStringList problems;
        QVERIFY2(db.integrityCheck(&problems, &error), qPrintable(error));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    Query orphans(db, QStringLiteral(R"(
        select count(*) from service1 where serv_no not in (select serv_no from service))"));
    QVERIFY2(orphans.exec() && orphans.next(), qPrintable(orphans.errorWithSql()));
    QVERIFY2(orphans.value(0).toInt() == 0, where.constData());

    TicketSettings settings;
    QVERIFY2(LoadTicketSettings(db, &settings, &error), qPrintable(error));
    const QStringList wrong = WrongTotals(db, settings.taxSystem(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(wrong.isEmpty(), qPrintable(where + ": " + wrong.join(QStringLiteral(", "))));

    // The counter is written in the transaction that stores its number: it
    // holds the highest number, and every number up to it is used once.
    const VoucherSeries series{settings.counterColumn(), settings.head()};
    QString highest;
    QVERIFY2(HighestVoucherNumber(db, series, &highest, &error), qPrintable(error));
    Query counter(db, QStringLiteral("select %1 from que").arg(series.counterColumn));
    QVERIFY2(counter.exec() && counter.next(), qPrintable(counter.errorWithSql()));
    QCOMPARE(counter.value(0).toString(), highest);
    Query tickets(db, QStringLiteral("select count(*), count(distinct serv_no) from service"));
    QVERIFY2(tickets.exec() && tickets.next(), qPrintable(tickets.errorWithSql()));
    QCOMPARE(tickets.value(0).toInt(), highest.mid(series.head.size()).toInt());
    QCOMPARE(tickets.value(1).toInt(), tickets.value(0).toInt());

    // The next computer saves a visit and a line as if nothing happened.
    TicketPosting posting(db, VisitTicketKind(), settings);
    TicketHeader header;
    header.date = QStringLiteral("16/06/2567");
    header.custNo = QStringLiteral("AFTER");
    header.seller = QStringLiteral("D");
    const PostingResult saved = posting.saveHeader(true, header);
    QVERIFY2(saved.ok, qPrintable(saved.message + QLatin1Char(' ') + saved.error));
    QCOMPARE(saved.servNo, series.head + QStringLiteral("%1").arg(tickets.value(0).toInt() + 1, 6,
                                                                  10, QLatin1Char('0')));
    TicketLine line;
    line.code = QStringLiteral("AMX");
    line.lot = QStringLiteral("L1");
    line.qty = 2;
    line.price = 5;
    const PostingResult lineSaved = posting.saveLine(saved.servNo, line, {});
    QVERIFY2(lineSaved.ok, qPrintable(lineSaved.message + QLatin1Char(' ') + lineSaved.error));
}

void TestTicketKill::aKilledWorkerLeavesWholeTickets() {
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    // A product that counts its stock, so each line save also takes the stock check.
    QVERIFY(InsertProduct(
        clinic, QStringLiteral("AMX"), QStringLiteral("AMX"),
        {{QStringLiteral("PRO_TOTAL"), 0}, {QStringLiteral("LOT_DEFAULT"), QStringLiteral("L1")}}));
    QVERIFY(InsertReceipt(clinic, QStringLiteral("AMX"), QStringLiteral("L1"), 1000000));
    QVERIFY(clinic.exec(QStringLiteral("update que set que_srv_n = 'CLN01000000'")));
    clinic.db.close();

    // Only the moment of each kill is random, and the same on every run.
    QRandomGenerator random(19);
    for (int round = 1; round <= kRounds; ++round) {
        const int saves = random.bounded(1, kLatestKill + 1);
        // Up to 50 ms more, longer than one save, so the signal lands at any
        // step of a save: the lock, the stock check, the writes, the commit.
        const int extra = random.bounded(0, 50000);
        QString problem;
        QVERIFY2(KillWorkerAfter(clinic.target(), saves, extra, &problem), qPrintable(problem));
        checkAfterKill(clinic, round);
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_GUILESS_MAIN(TestTicketKill)
#include "test_ticket_kill.moc"
