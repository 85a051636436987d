// How engine failures are read as kinds, what the user is told for each, and
// the log line each leaves in the data folder.
#include "data/failure_kind.h"
#include "data/failure_report.h"
#include "support/temp_clinic.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace velmora;
using namespace velmora::test;

// Registering FailureKind as a metatype lets it be a QTest data column and be read back with
// QFETCH in every data-driven test here.
Q_DECLARE_METATYPE(velmora::FailureKind)

class TestFailureKind : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void engineCodes_data();
    void engineCodes();
    void fileErrors_data();
    void fileErrors();
    void shownAndLogged_data();
    void shownAndLogged();
    void exportShownAndLogged_data();
    void exportShownAndLogged();
    void logStartsAfreshPastItsLimit();
};

// Each row gives the engine flag, the native error code as text, the engine message, the QSqlError
// type and the kind ClassifyFailure must return for that combination.
void TestFailureKind::engineCodes_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<FailureKind>("kind");
    // The error types are kept as plain ints because the column is int; engineCodes casts them
    // back to QSqlError::ErrorType.
    const int statement = QSqlError::StatementError;
    const int connection = QSqlError::ConnectionError;
    // SQLite: primary codes and extended ones that keep them in the low byte.
    QTest::newRow("sqlite busy") << false << "5"
                                 << "database is locked" << statement << FailureKind::Locked;
    // 517 is 0x205, whose low byte is 5, the primary busy code, so it must land on Locked like the
    // plain 5 row.
    QTest::newRow("sqlite busy snapshot")
        << false << "517"
        << "database is locked" << statement << FailureKind::Locked;
    QTest::newRow("sqlite locked table")
        << false << "6"
        << "database table is locked" << statement << FailureKind::Locked;
    QTest::newRow("sqlite read-only")
        << false << "8"
        << "attempt to write a readonly database" << statement << FailureKind::ReadOnly;
    // 1288 is 0x508, whose low byte is 8, the read-only code, so it is ReadOnly too.
    QTest::newRow("sqlite read-only folder")
        << false << "1288"
        << "attempt to write a readonly database" << statement << FailureKind::ReadOnly;
    QTest::newRow("sqlite full") << false << "13"
                                 << "database or disk is full" << statement
                                 << FailureKind::DiskFull;
    QTest::newRow("sqlite corrupt")
        << false << "11"
        << "database disk image is malformed" << statement << FailureKind::Damaged;
    QTest::newRow("sqlite not a database")
        << false << "26"
        << "file is not a database" << statement << FailureKind::Damaged;
    QTest::newRow("sqlite io error")
        << false << "10"
        << "disk I/O error" << statement << FailureKind::ConnectionLost;
    // 266 is 0x10A, whose low byte is 10, the I/O code, so it reads as a lost connection like
    // plain 10.
    QTest::newRow("sqlite io error on read")
        << false << "266"
        << "disk I/O error" << statement << FailureKind::ConnectionLost;
    QTest::newRow("sqlite cannot open")
        << false << "14"
        << "unable to open database file" << connection << FailureKind::ConnectionLost;
    // A trigger's abort is a deliberate refusal, not a storage or connection fault, so it falls
    // through to Other.
    QTest::newRow("sqlite trigger abort")
        << false << "19"
        << "refused by the clinic" << statement << FailureKind::Other;
    // With an empty code and a statement type, nothing in the row points to a known kind, so Other
    // is expected.
    QTest::newRow("sqlite no code")
        << false << ""
        << "parameter count mismatch" << statement << FailureKind::Other;
    // PostgreSQL: SQLSTATEs, and a dropped connection with only the client's text.
    QTest::newRow("server lock") << true << "55P03"
                                 << "could not obtain lock" << statement << FailureKind::Locked;
    QTest::newRow("server disk full")
        << true << "53100"
        << "could not extend file" << statement << FailureKind::DiskFull;
    QTest::newRow("server read-only")
        << true << "25006"
        << "cannot execute INSERT in a read-only transaction" << statement << FailureKind::ReadOnly;
    QTest::newRow("server corrupted")
        << true << "XX001"
        << "invalid page in block" << statement << FailureKind::Damaged;
    QTest::newRow("server index corrupted")
        << true << "XX002"
        << "index contains unexpected" << statement << FailureKind::Damaged;
    QTest::newRow("server connection failure")
        << true << "08006"
        << "connection failure" << connection << FailureKind::ConnectionLost;
    QTest::newRow("server shut down")
        << true << "57P01"
        << "terminating connection" << statement << FailureKind::ConnectionLost;
    // The code is empty and the type is a statement error, so only the client's message text can
    // lead this row to ConnectionLost.
    QTest::newRow("server gone, no state")
        << true << ""
        << "server closed the connection unexpectedly" << statement << FailureKind::ConnectionLost;
    QTest::newRow("server unique key") << true << "23505"
                                       << "duplicate key value" << statement << FailureKind::Other;
    // A raised exception and a unique-key violation are ordinary refusals, so both stay Other.
    QTest::newRow("server raised") << true << "P0001"
                                   << "refused by the clinic" << statement << FailureKind::Other;
}

void TestFailureKind::engineCodes() {
    QFETCH(bool, server);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(FailureKind, kind);
    // The engine message goes in as the database text with an empty driver text, and the code is
    // the native error code ClassifyFailure reads.
    const QSqlError error(QString(), text, QSqlError::ErrorType(type), code);
    QCOMPARE(ClassifyFailure(error, server), kind);
    // A default QSqlError carries no error, so it must map to None whichever engine flag is given.
    QCOMPARE(ClassifyFailure(QSqlError(), server), FailureKind::None);
}

void TestFailureKind::fileErrors_data() {
    QTest::addColumn<int>("systemError");
    QTest::addColumn<FailureKind>("kind");
    QTest::newRow("no space") << ENOSPC << FailureKind::DiskFull;
    QTest::newRow("read-only file system") << EROFS << FailureKind::ReadOnly;
    // A permission refusal is treated like a read-only file system: both say the file can't be
    // written.
    QTest::newRow("permission") << EACCES << FailureKind::ReadOnly;
    QTest::newRow("i/o error") << EIO << FailureKind::ConnectionLost;
    QTest::newRow("anything else") << EINVAL << FailureKind::Other;
    // Zero means no system error, so no failure kind at all.
    QTest::newRow("none") << 0 << FailureKind::None;
}

void TestFailureKind::fileErrors() {
    QFETCH(int, systemError);
    QFETCH(FailureKind, kind);
    QCOMPARE(ClassifyFileFailure(systemError), kind);
}

// In the Locked row the required text is the window's own lock text that shownAndLogged hands to
// ShowFailure, not fixed wording of its own.
void TestFailureKind::shownAndLogged_data() {
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QString>("mustSay");
    QTest::addColumn<QString>("logKind");
    const QString lock = QStringLiteral("ล็อกของหน้าต่างนี้");
    QTest::newRow("locked keeps the window's text") << FailureKind::Locked << lock << "locked";
    QTest::newRow("disk full") << FailureKind::DiskFull << QStringLiteral("ดิสก์ที่เก็บข้อมูลเต็ม")
                               << "disk-full";
    QTest::newRow("read-only") << FailureKind::ReadOnly << QStringLiteral("อ่านอย่างเดียว")
                               << "read-only";
    QTest::newRow("damaged") << FailureKind::Damaged << QStringLiteral("แฟ้มสำรอง") << "damaged";
    QTest::newRow("connection lost")
        << FailureKind::ConnectionLost << QStringLiteral("การเชื่อมต่อฐานข้อมูลขาดหาย")
        << "connection-lost";
    QTest::newRow("other") << FailureKind::Other << QStringLiteral("แจ้งผู้ดูแลระบบ") << "other";
}

void TestFailureKind::shownAndLogged() {
    QFETCH(FailureKind, kind);
    QFETCH(QString, mustSay);
    QFETCH(QString, logKind);
    QTemporaryDir folder;
    Database db(UniqueConnectionName());
    // The log goes to a fresh temporary folder, so the log read back later holds only this row's
    // line; the user set next becomes field 2 of that line.
    db.setLogFolder(folder.path());
    db.setLogUser(QStringLiteral("nurse"));
    // Both the engine message and the statement hold a newline, to check that the log flattens
    // them onto one line while the details keep them.
    const DbFailure failure{kind, QStringLiteral("engine said\nno"),
                            QStringLiteral("insert into service (serv_no)\n values (:no)")};
    ScriptedDialogs dialogs;
    // The same lock text is passed as the window's text in every row, but only the Locked row
    // expects it in the message.
    ShowFailure(dialogs, db, failure, QStringLiteral("ล็อกของหน้าต่างนี้"));

    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.first().kind, QStringLiteral("failure"));
    QVERIFY2(dialogs.shown.first().text.contains(mustSay), qPrintable(dialogs.shown.first().text));
    // The raw engine message and the SQL stay out of the main text; they appear only in the
    // details.
    QVERIFY(!dialogs.shown.first().text.contains(QStringLiteral("engine said")));
    QVERIFY(!dialogs.shown.first().text.contains(QStringLiteral("insert")));
    QCOMPARE(dialogs.shown.first().details, failure.details());
    QVERIFY(dialogs.shown.first().details.contains(QStringLiteral("engine said")));
    QVERIFY(dialogs.shown.first().details.contains(QStringLiteral("values (:no)")));

    QFile log(folder.filePath(FailureLogName()));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    const QStringList fields = lines.first().split(QLatin1Char('\t'));
    // The line has six tab-separated fields: an ISO timestamp, one field not checked here, the
    // user, the kind's log name, the message and the statement.
    QCOMPARE(fields.size(), 6);
    QVERIFY(QDateTime::fromString(fields.at(0), Qt::ISODate).isValid());
    QCOMPARE(fields.at(2), QStringLiteral("nurse"));
    QCOMPARE(fields.at(3), logKind);
    // The newline in the message became a space, e.g. "engine said\nno" is logged as "engine said
    // no".
    QCOMPARE(fields.at(4), QStringLiteral("engine said no"));
    QCOMPARE(fields.at(5), QStringLiteral("insert into service (serv_no) values (:no)"));
}

void TestFailureKind::exportShownAndLogged_data() {
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("mustSay");
    QTest::addColumn<QString>("logKind");
    QTest::newRow("no space") << ENOSPC << QStringLiteral("ดิสก์ที่เก็บข้อมูลเต็ม") << "disk-full";
    // A file-too-large error is reported as a full disk in the export path.
    QTest::newRow("file too large") << EFBIG << QStringLiteral("ดิสก์ที่เก็บข้อมูลเต็ม") << "disk-full";
    QTest::newRow("permission") << EACCES << QStringLiteral("อ่านอย่างเดียว") << "read-only";
    // A file's i/o error is no lost connection: nothing to reconnect.
    QTest::newRow("i/o error") << EIO << QStringLiteral("แจ้งผู้ดูแลระบบ") << "other";
    // Unlike ClassifyFileFailure, where zero gives None, a failed export with no known reason is
    // still shown and logged as other.
    QTest::newRow("no reason known") << 0 << QStringLiteral("แจ้งผู้ดูแลระบบ") << "other";
}

void TestFailureKind::exportShownAndLogged() {
    QFETCH(int, systemError);
    QFETCH(QString, mustSay);
    QFETCH(QString, logKind);
    QTemporaryDir folder;
    Database db(UniqueConnectionName());
    db.setLogFolder(folder.path());
    ExportResult result;
    // Only the path, the user-facing error and the system error and text are filled in; the path
    // must reach the details.
    result.path = folder.filePath(QStringLiteral("Report_Buy.csv"));
    result.error = QStringLiteral("ไม่สามารถเขียนแฟ้ม Report_Buy.csv ได้");
    result.systemError = systemError;
    result.systemText = QStringLiteral("System said no");
    ScriptedDialogs dialogs;
    ShowExportFailure(dialogs, db, result);

    QCOMPARE(dialogs.shown.size(), 1);
    const auto shown = dialogs.shown.first();
    QCOMPARE(shown.kind, QStringLiteral("failure"));
    // The export's own error line comes first, then a newline, then the advice for the kind.
    QVERIFY(shown.text.startsWith(result.error + QLatin1Char('\n')));
    QVERIFY2(shown.text.contains(mustSay), qPrintable(shown.text));
    QVERIFY(!shown.text.contains(QStringLiteral("System said")));
    QVERIFY(shown.details.contains(QStringLiteral("System said no")));
    QVERIFY(shown.details.contains(result.path));
    QFile log(folder.filePath(FailureLogName()));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Trimming removes the trailing newline so the single line splits into exactly six fields.
    const QStringList fields = QString::fromUtf8(log.readAll()).trimmed().split(QLatin1Char('\t'));
    QCOMPARE(fields.size(), 6);
    QCOMPARE(fields.at(3), logKind);
    QCOMPARE(fields.at(4), QStringLiteral("System said no"));
}

void TestFailureKind::logStartsAfreshPastItsLimit() {
    QTemporaryDir folder;
    const QString path = folder.filePath(FailureLogName());
    {
        // The inner scope closes this file before AppendFailureLog opens the same path.
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        // The log is filled to exactly kFailureLogLimit bytes, so the next append must start a new
        // log.
        QVERIFY(big.write(QByteArray(kFailureLogLimit, 'x')) == kFailureLogLimit);
    }
    // The failure has the DiskFull kind, the message "full" and no statement.
    QVERIFY(AppendFailureLog(folder.path(), QStringLiteral("nurse"),
                             {FailureKind::DiskFull, QStringLiteral("full"), QString()}));
    // The new log holds one short line, far below the old size, so the old contents did not stay
    // in it.
    QVERIFY(QFileInfo(path).size() < 1000);
    // The full old log was moved whole to the ".1" file, still kFailureLogLimit bytes long.
    QCOMPARE(QFileInfo(path + QStringLiteral(".1")).size(), kFailureLogLimit);
    QVERIFY(AppendFailureLog(folder.path(), QStringLiteral("nurse"),
                             {FailureKind::DiskFull, QStringLiteral("full"), QString()}));
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The second append goes into the new log and does not rotate again, so it holds two lines.
    QCOMPARE(log.readAll().count('\n'), 2);
}

// The tests run without a GUI; ScriptedDialogs only records each dialog's kind, text and details
// in its shown list.
QTEST_GUILESS_MAIN(TestFailureKind)
#include "test_failure_kind.moc"
