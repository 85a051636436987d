// A line save of the visit window that the database refuses: the user reads
// in Thai why and what to do, the engine's own words stay in the details and
// the log, nothing is written, and the panel keeps what was typed so the
// same save goes through once the cause is gone.
#include "data/connection_recovery.h"
#include "data/failure_report.h"
#include "support/product_rows.h"
#include "support/table_rows.h"
#include "support/ticket_fixture.h"
#include "support/widget_input.h"
#include "tickets/ticket_posting.h"
#include "visit_test_util.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

enum class Cause { Lock, DiskFull, ReadOnly, Damaged, Trigger, ServerGone };

const QString kVisitNo = QStringLiteral("CLN01000001");
const QString kFee = QStringLiteral("F01");
// A name longer than a page: its line needs pages of its own.
const QString kLongFee = QStringLiteral("F02");

// The bytes of the page that holds the root of `table`, and where it lies.
struct PageCopy {
    qint64 offset = 0;
    QByteArray bytes;
};

PageCopy RootPage(TempClinic& clinic, const QString& table) {
    const int pageSize = clinic.scalar(QStringLiteral("pragma page_size")).toInt();
    const int root = clinic
                         .scalar(QStringLiteral("select rootpage from sqlite_master "
                                                "where type = 'table' and name = :name"),
                                 {{QStringLiteral("name"), table}})
                         .toInt();
    PageCopy copy;
    copy.offset = qint64(root - 1) * pageSize;
    QFile f(clinic.databaseFile());
    if (root > 0 && f.open(QIODevice::ReadOnly) && f.seek(copy.offset))
        copy.bytes = f.read(pageSize);
    return copy;
}

bool WritePage(const QString& file, qint64 offset, const QByteArray& bytes) {
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(Cause)
Q_DECLARE_METATYPE(velmora::FailureKind)

class TestVisitSaveFailures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineSaveTellsTheCause_data();
    void lineSaveTellsTheCause();
};

void TestVisitSaveFailures::lineSaveTellsTheCause_data() {
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QString>("logKind");
    QTest::newRow("another computer's lock") << Cause::Lock << FailureKind::Locked << "locked";
    // A server's full disk cannot be made from a test: file only.
    QTest::newRow("disk full") << Cause::DiskFull << FailureKind::DiskFull << "disk-full";
    QTest::newRow("read-only") << Cause::ReadOnly << FailureKind::ReadOnly << "read-only";
    // Broken pages cannot be made on a server: file only.
    QTest::newRow("damaged file") << Cause::Damaged << FailureKind::Damaged << "damaged";
    QTest::newRow("refused by the database") << Cause::Trigger << FailureKind::Other << "other";
    QTest::newRow("server connection lost")
        << Cause::ServerGone << FailureKind::ConnectionLost << "connection-lost";
}

void TestVisitSaveFailures::lineSaveTellsTheCause() {
    QFETCH(Cause, cause);
    QFETCH(FailureKind, kind);
    QFETCH(QString, logKind);
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    const bool server = clinic.onServer();
    if (server && (cause == Cause::DiskFull || cause == Cause::Damaged))
        QSKIP("a server's full disk or broken pages cannot be made from a test");
    if (!server && cause == Cause::ServerGone)
        QSKIP("a server's connection only");
    clinic.db.setLogFolder(clinic.dataFolder());
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {kVisitNo});
    QVERIFY(InsertProduct(clinic, kFee, QStringLiteral("ค่าตรวจ"),
                          {{QStringLiteral("cut_stock"), QStringLiteral("0")},
                           {QStringLiteral("pro_sprice"), 200.0}}));
    QVERIFY(InsertProduct(clinic, kLongFee, QString(3000, QChar(u'ก')),
                          {{QStringLiteral("cut_stock"), QStringLiteral("0")},
                           {QStringLiteral("pro_sprice"), 300.0}}));
    const QString product = cause == Cause::DiskFull ? kLongFee : kFee;
    auto w = OpenVisitWindow(clinic);
    // The line is typed first; the cause comes between the typing and the save.
    QVERIFY(ClickButton(w.get(), QStringLiteral("addLineButton")));
    auto* search = Child<QLineEdit>(w.get(), "productSearchEdit");
    TypeText(search, product);
    PressEnter(search);
    TypeText(Child<QLineEdit>(w.get(), "quantityEdit"), QStringLiteral("2"));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));

    Database other(UniqueConnectionName());
    QString error;
    PageCopy page;
    std::function<void()> undo;
    switch (cause) {
    case Cause::Lock:
        QVERIFY2(OpenTestDatabase(other, clinic.target(), &error), qPrintable(error));
        QVERIFY2(other.beginWrite(&error), qPrintable(error));
        clinic.db.setBusyTimeout(200);
        undo = [&] { other.rollback(); };
        break;
    case Cause::DiskFull: {
        // No room for one more page, as on a full disk.
        const int pages = clinic.scalar(QStringLiteral("pragma page_count")).toInt();
        QVERIFY(clinic.exec(QStringLiteral("pragma max_page_count = %1").arg(pages)));
        undo = [&] { QVERIFY(clinic.exec(QStringLiteral("pragma max_page_count = 1000000"))); };
        break;
    }
    case Cause::ReadOnly:
        QVERIFY(MakeReadOnly(clinic));
        undo = [&] { QVERIFY2(MakeWritableAgain(clinic, &error), qPrintable(error)); };
        break;
    case Cause::Damaged:
        page = RootPage(clinic, QStringLiteral("service1"));
        QVERIFY(!page.bytes.isEmpty());
        clinic.db.close();
        QVERIFY(WritePage(clinic.databaseFile(), page.offset, QByteArray(page.bytes.size(), 'Z')));
        QVERIFY2(clinic.reopen(&error), qPrintable(error));
        undo = [&] {
            clinic.db.close();
            QVERIFY(WritePage(clinic.databaseFile(), page.offset, page.bytes));
            QVERIFY2(clinic.reopen(&error), qPrintable(error));
        };
        break;
    case Cause::Trigger:
        QVERIFY(RefuseRowChanges(clinic, QStringLiteral("service1"), QStringLiteral("insert")));
        undo = [&] {
            QVERIFY(AllowRowChanges(clinic, QStringLiteral("service1"), QStringLiteral("insert")));
        };
        break;
    case Cause::ServerGone: {
        const int pid = clinic.scalar(QStringLiteral("select pg_backend_pid()")).toInt();
        QVERIFY2(OpenTestDatabase(other, clinic.target(), &error), qPrintable(error));
        QSqlQuery kill(other.connection());
        QVERIFY(kill.exec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid)));
        undo = [&] { QVERIFY2(clinic.reopen(&error), qPrintable(error)); };
        break;
    }
    }
    if (QTest::currentTestFailed())
        return;

    QVERIFY(ClickButton(w.get(), QStringLiteral("saveLineButton")));

    QString engineWords;
    if (kind == FailureKind::ConnectionLost) {
        // The connection is made again at once: the user is told, then saves again.
        QCOMPARE(clinic.dialogs.texts(),
                 (QStringList{connection_text::kLost, connection_text::kBack}));
    } else {
        QVERIFY2(clinic.dialogs.shown.size() == 1, qPrintable(clinic.dialogs.texts().join(u'|')));
        const auto shown = clinic.dialogs.shown.first();
        QCOMPARE(shown.kind, QStringLiteral("failure"));
        QCOMPARE(shown.text, FailureText(kind, ticket_text::kLineLocked));
        // The engine's words and the statement are in the details, never the text.
        QVERIFY(!shown.details.isEmpty());
        engineWords = shown.details.section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(engineWords.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))),
                 qPrintable(shown.details));
        QVERIFY(!shown.text.contains(engineWords));
        if (cause == Cause::Trigger)
            QVERIFY(shown.details.contains(QStringLiteral("refused")));
    }
    // One line in the data folder's log names the kind, with the engine's words.
    QFile log(clinic.dataFolder() + QLatin1Char('/') + FailureLogName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    QCOMPARE(logged.count(QLatin1Char('\n')), 1);
    QCOMPARE(logged.section(QLatin1Char('\t'), 3, 3), logKind);
    QVERIFY2(logged.section(QLatin1Char('\t'), 4, 4)
                 .contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))),
             qPrintable(logged));
    if (!engineWords.isEmpty())
        QVERIFY(logged.contains(engineWords.simplified()));

    // The panel keeps what was typed; once the cause is gone the same save works.
    QVERIFY(Child<QWidget>(w.get(), "linePanel")->isVisible());
    QCOMPARE(Child<QLineEdit>(w.get(), "quantityEdit")->text(), QStringLiteral("2"));
    undo();
    QCOMPARE(RowCount(clinic, QStringLiteral("service1")), 0);
    clinic.dialogs.clear();
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveLineButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QVERIFY(!Child<QWidget>(w.get(), "linePanel")->isVisible());
    QCOMPARE(clinic
                 .scalar(QStringLiteral("select count(*) from service1 where spr_no = :code"),
                         {{QStringLiteral("code"), product}})
                 .toInt(),
             1);
}

QTEST_MAIN(TestVisitSaveFailures)
#include "test_visit_save_failures.moc"
