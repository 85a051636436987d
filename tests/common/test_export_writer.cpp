/*
 * Exercises ExportWriter end to end. Lines and quoted rows are written as CP874 with CR LF, and
 * characters outside the code page become "?" and are counted in the ExportResult. The target
 * changes only when finish succeeds, because the writer builds the export in a temporary file
 * beside it. So the tests check that an older file at the target survives an unfinished, failed or
 * killed export. They also check that the folder holds no temporary file afterwards, except one
 * left by a killed process until the next export or RemoveExportLeftovers.
 */
#include "test_common.h"

#include "common/cp874.h"
#include "common/export_writer.h"
#include "common/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using velmora::DecodeCp874;
using velmora::ExportResult;
using velmora::ExportTempName;
using velmora::ExportWriter;
using velmora::RemoveExportLeftovers;

namespace {

// A missing or unreadable file yields a marker text, so a comparison shows why it failed instead
// of matching an expected empty content.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// True only when the file opened and every byte was written.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What the folder holds: a temporary file left behind shows up here.
QStringList Entries(const QString& folder) {
    // Hidden is included so that a temporary file whose name starts with a dot is still counted.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The file's lines as another program reads them: CR LF ends every line, and
// no lone CR or LF stands anywhere else.
QStringList DecodedLines(const QByteArray& bytes) {
    // Worked example: "a\r\nb\r\n" loses its final LF, splits into "a\r" and "b\r", and gives the
    // lines a and b; a bare LF inside would leave a piece without its CR and be reported.
    if (!bytes.endsWith("\r\n"))
        return {QStringLiteral("(no CR LF at the end)")};
    QStringList lines;
    for (const QByteArray& raw : bytes.chopped(1).split('\n')) {
        if (!raw.endsWith('\r') || raw.chopped(1).contains('\r'))
            return {QStringLiteral("(a line break that is not CR LF)")};
        QString line, error;
        // The decoder's error replaces the whole list, so a bad byte shows up in the comparison
        // output.
        if (!DecodeCp874(raw.chopped(1), &line, &error))
            return {error};
        lines.append(line);
    }
    return lines;
}

// An earlier export at the target name; tests expect it back byte for byte whenever an export does
// not complete.
const QByteArray kOlderFile("\"old\",\"export\"\r\n\xA1\xA2\r\n");

} // namespace

void TestCommon::exportWriterRows_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("changed"); // values written with "?"

    QTest::newRow("Thai") << QStringList{"A001", "ยาถ่าย สุนัข", "ขวด"}
                          << "\"A001\",\"ยาถ่าย สุนัข\",\"ขวด\"" << 0;
    QTest::newRow("comma inside a value")
        << QStringList{"1,500.00", "ก, ข"} << "\"1,500.00\",\"ก, ข\"" << 0;
    // Each value is quoted and an inner quote doubled, so a value that is just one quote becomes
    // four quote characters.
    QTest::newRow("embedded quote")
        << QStringList{"ขนาด 5\" นิ้ว", "\""} << "\"ขนาด 5\"\" นิ้ว\",\"\"\"\"" << 0;
    QTest::newRow("empty values") << QStringList{"", "A", ""} << "\"\",\"A\",\"\"" << 0;
    QTest::newRow("one value") << QStringList{"x"} << "\"x\"" << 0;
    // The emoji is two UTF-16 units but becomes a single "?".
    QTest::newRow("emoji") << QStringList{"น้องหมา😀", "ok"} << "\"น้องหมา?\",\"ok\"" << 1;
    // The changed count is of values, not characters, so "中文" writes two "?" yet counts once.
    QTest::newRow("two foreign characters, one value")
        << QStringList{"中文", "ก"} << "\"??\",\"ก\"" << 1;
    QTest::newRow("foreign characters in two values")
        << QStringList{"é", "ok", "中"} << "\"?\",\"ok\",\"?\"" << 2;
}

void TestCommon::exportWriterRows() {
    QFETCH(QStringList, values);
    QFETCH(QString, line);
    QFETCH(int, changed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Report_Animal.csv"));
    ExportWriter writer(path);
    writer.addLine(QStringLiteral("<Keltrin Velmora 2.0>"));
    writer.addLine(QString());
    writer.addLine(QStringLiteral("รหัสสัตว์ , ชื่อสัตว์ , ชื่อเจ้าของ , ประเภท  "));
    writer.addRow(values);
    writer.addLine(QStringLiteral(" "));
    const ExportResult result = writer.finish();

    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(result.error.isEmpty());
    QCOMPARE(DecodedLines(ReadAll(path)),
             QStringList(
                 {"<Keltrin Velmora 2.0>", "", "รหัสสัตว์ , ชื่อสัตว์ , ชื่อเจ้าของ , ประเภท  ", line, " "}));
    QCOMPARE(result.changedValues, changed);
    // Zero when nothing was changed.
    QCOMPARE(result.firstChangedRow, changed > 0 ? 4 : 0);
    QCOMPARE(result.changeNote().isEmpty(), changed == 0);
    // Only the target remains: no temporary file is left after finish.
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Report_Animal.csv")});
}

void TestCommon::exportWriterCountsChangedValues() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Appointment.txt"));
    ExportWriter writer(path);
    writer.addLine(QStringLiteral("Appointment For .."));
    writer.addRow({QStringLiteral("ก"), QStringLiteral("ข")});
    writer.addLine(QStringLiteral("Rem. ฉีดยา 💉"));
    writer.addRow({QStringLiteral("x😀"), QStringLiteral("y"), QStringLiteral("中")});
    const ExportResult result = writer.finish();

    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.changedValues, 3);
    QCOMPARE(result.firstChangedRow, 3);
    // The note gives the count, the path with native separators and the first changed line.
    QCOMPARE(result.changeNote(),
             QStringLiteral("มี 3 ค่าที่มีอักขระนอกรหัสภาษาไทย 874 จึงเขียนเป็น \"?\" ในแฟ้ม %1 "
                            "(ค่าแรกอยู่แถวที่ 3) ข้อมูลในฐานข้อมูลไม่เปลี่ยนแปลง")
                 .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(DecodedLines(ReadAll(path)), QStringList({"Appointment For ..", "\"ก\",\"ข\"",
                                                       "Rem. ฉีดยา ?", "\"x?\",\"y\",\"?\""}));
}

void TestCommon::exportWriterReplacesOlderFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Report_Buy.csv"));
    // The older file is padded well beyond the new content, so writing over it in place would
    // leave a tail that the exact comparisons below catch.
    QVERIFY(WriteAll(path, kOlderFile + QByteArray(4096, 'x')));

    ExportWriter writer(path);
    writer.addRow({QStringLiteral("ใหม่")});
    // Until the export is finished the older file is what other programs see.
    QCOMPARE(ReadAll(path), kOlderFile + QByteArray(4096, 'x'));
    const ExportResult result = writer.finish();

    QVERIFY2(result.ok, qPrintable(result.error));
    // The file now holds only the new row, with no trace of the older bytes.
    QCOMPARE(ReadAll(path), QByteArray("\"\xE3\xCB\xC1\xE8\"\r\n"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Report_Buy.csv")});
    // A second finish reports the same and writes nothing.
    QCOMPARE(writer.finish().ok, true);
    QCOMPARE(ReadAll(path), QByteArray("\"\xE3\xCB\xC1\xE8\"\r\n"));
}

void TestCommon::exportIsPrivate_data() {
    // The permissions of an older export at the same name; none when new.
    QTest::addColumn<bool>("older");
    QTest::addColumn<int>("olderPermissions");
    QTest::newRow("new") << false << 0;
    // The older file lets the group read it and everyone else read and write it, so an export that
    // kept those permissions fails the check.
    QTest::newRow("older one readable by all")
        << true
        << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
               QFileDevice::ReadOther | QFileDevice::WriteOther);
}

void TestCommon::exportIsPrivate() {
    QFETCH(bool, older);
    QFETCH(int, olderPermissions);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Report_Cust.csv"));
    if (older) {
        QVERIFY(WriteAll(path, kOlderFile));
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(olderPermissions)));
    }
    ExportWriter writer(path);
    writer.addRow({QStringLiteral("A001")});
    QVERIFY(writer.finish().ok);
    // The export ends with kPrivateFilePermissions, whether it replaced a widely readable file or
    // none.
    QCOMPARE(QFileInfo(path).permissions(), velmora::kPrivateFilePermissions);
}

void TestCommon::exportWriterAbandonedKeepsOlderFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Report_Product.csv"));
    QVERIFY(WriteAll(path, kOlderFile));
    {
        ExportWriter writer(path);
        for (int i = 0; i < 1000; ++i)
            writer.addRow({QString::number(i), QStringLiteral("ยาถ่าย")});
    } // never finished, as when the window closes midway
    // Destroying the writer without finish leaves the older file as it was and no temporary file
    // beside it.
    QCOMPARE(ReadAll(path), kOlderFile);
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Report_Product.csv")});
}

void TestCommon::exportWriterFailureKeepsOlderFile() {
#ifdef Q_OS_LINUX
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Report_Product.csv"));
    QVERIFY(WriteAll(path, kOlderFile));

    // A file size limit makes the system refuse the write partway, as a full
    // disk would; the signal it raises is ignored so that write() fails instead.
    rlimit old{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    rlimit small = old;
    // 16 KiB is far below 2000 rows of about 40 bytes each, so the limit is reached long before
    // finish.
    small.rlim_cur = 16 * 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    ExportResult result;
    {
        ExportWriter writer(path);
        writer.addLine(QStringLiteral("<Keltrin Velmora 4.0>"));
        for (int i = 0; i < 2000; ++i)
            writer.addRow({QString::number(i), QStringLiteral("ยาถ่ายสำหรับสุนัขและแมว"),
                           QStringLiteral("125.50")});
        result = writer.finish();
    }
    // The limit and handler are restored before any check, since a failing QVERIFY returns at once
    // and would leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!result.ok);
    // Thai in the text; the system's number and words apart, for the details.
    QCOMPARE(result.error,
             QStringLiteral("ไม่สามารถเขียนแฟ้ม %1 ได้").arg(QDir::toNativeSeparators(path)));
    // EFBIG is the error a write past the file size limit gets once SIGXFSZ is ignored.
    QCOMPARE(result.systemError, EFBIG);
    QVERIFY(!result.systemText.isEmpty());
    // The failure leaves both the older file and the folder as they were.
    QCOMPARE(ReadAll(path), kOlderFile);
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("Report_Product.csv")});
#else
    QSKIP("the write is made to fail through a Linux file size limit");
#endif
}

void TestCommon::exportWriterUnwritableTarget_data() {
    QTest::addColumn<QString>("target");      // inside a fresh folder
    QTest::addColumn<QStringList>("entries"); // what the folder holds afterwards

    // A folder already stands at the target name: it must stay, and nothing may be added beside
    // it.
    QTest::newRow("a folder in place of the file")
        << "Report_Buy.csv" << QStringList{"Report_Buy.csv"};
    // The parent folder is missing: it must not be created, so the folder stays empty.
    QTest::newRow("a folder that does not exist") << "missing/Report_Buy.csv" << QStringList();
}

void TestCommon::exportWriterUnwritableTarget() {
    QFETCH(QString, target);
    QFETCH(QStringList, entries);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only the first row creates something beforehand: the folder standing at the target name.
    QVERIFY(entries.isEmpty() || QDir(dir.path()).mkdir(entries.first()));
    const QString path = dir.filePath(target);
    ExportWriter writer(path);
    writer.addRow({QStringLiteral("ก")});
    const ExportResult result = writer.finish();

    QVERIFY(!result.ok);
    QCOMPARE(result.error,
             QStringLiteral("ไม่สามารถเขียนแฟ้ม %1 ได้").arg(QDir::toNativeSeparators(path)));
    // The system's error number is kept apart from the Thai message.
    QVERIFY(result.systemError != 0);
    QVERIFY(!result.systemText.isEmpty()); // the system's reason, for the details
    QCOMPARE(Entries(dir.path()), entries);
}

void TestCommon::exportKilledMidwayLeavesNothing_data() {
    QTest::addColumn<bool>("exportAgain"); // or start the program again

    QTest::newRow("the next export of the file") << true;
    QTest::newRow("the next start") << false;
}

// Kills a real process partway through an export, then clears what it left by one of two routes.
void TestCommon::exportKilledMidwayLeavesNothing() {
    QFETCH(bool, exportAgain);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Report_Product.csv"));
    QVERIFY(WriteAll(path, kOlderFile));
    // Another computer's export under way in the shared folder is not ours to remove.
    const QString otherComputers = path + QStringLiteral(".front-desk.part");
    // This file must still be there at the end of both rows.
    QVERIFY(WriteAll(otherComputers, "\"A001\"\r\n"));

    QProcess worker;
    // The worker writes rows without end and prints once a thousand rows are in, so readyRead
    // means the export is under way; on failure its error output is shown.
    worker.start(QStringLiteral(EXPORT_WORKER), {path});
    QVERIFY2(worker.waitForStarted(60000) && worker.waitForReadyRead(60000),
             qPrintable(QString::fromUtf8(worker.readAllStandardError())));
    // QProcess::kill gives the worker no chance to finish or tidy up.
    worker.kill();
    QVERIFY(worker.waitForFinished(60000));
    // CrashExit confirms the process was killed rather than exiting on its own.
    QCOMPARE(worker.exitStatus(), QProcess::CrashExit);
    QCOMPARE(ReadAll(path), kOlderFile);
    // What the killed export left: its temporary file, at the name this computer uses.
    QCOMPARE(Entries(dir.path()).size(), 3);
    QVERIFY(QFile::exists(ExportTempName(path)));

    if (exportAgain) {
        // A new export to the same target must replace the file and also clear this computer's
        // leftover.
        ExportWriter writer(path);
        writer.addRow({QStringLiteral("ใหม่")});
        QVERIFY(writer.finish().ok);
        QCOMPARE(ReadAll(path), QByteArray("\"\xE3\xCB\xC1\xE8\"\r\n"));
    } else {
        // Clearing leftovers in the folder removes only this computer's temporary file and leaves
        // the older target in place.
        RemoveExportLeftovers(dir.path());
        QCOMPARE(ReadAll(path), kOlderFile);
    }
    // Either way, the other computer's part file remains.
    QCOMPARE(Entries(dir.path()), QStringList({QStringLiteral("Report_Product.csv"),
                                               QFileInfo(otherComputers).fileName()}));
}
