/*
 * Tests loading and saving the clinic's working settings and its profile against a temporary
 * clinic database. Working settings are spread over the single rows of sevrsys and kelsys plus a
 * one-line appointment-card file. Each test loads the settings, changes a few fields, saves them,
 * and then reads the result back through SQL, the file or a second load. A refused or failed save
 * is proven harmless by comparing a text snapshot of both rows, and the file's bytes, before and
 * after.
 */
#include "app/clinic_settings.h"
#include "support/temp_clinic.h"

#include <QFile>
#include <QSqlRecord>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A file that cannot be opened reads as "<missing>", so a before/after comparison still holds when
// the appointment file does not exist and a refused save does not create it.
QByteArray fileContent(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// QVERIFY inside this void helper only returns from the helper: it marks the test failed, but the
// caller carries on. Opening WriteOnly truncates any earlier content.
void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Both single rows in one text, to show that a refused save changed nothing.
QString rowsSnapshot(TempClinic& clinic) {
    // Every column of the first row of each table is turned into text and joined with '|'; if
    // either table cannot be read, the whole snapshot becomes "<unreadable>" and the parts
    // gathered so far are dropped.
    QStringList parts;
    for (const char* table : {"sevrsys", "kelsys"}) {
        Query q(clinic.db, QStringLiteral("select * from ") + QString::fromLatin1(table));
        if (!q.exec() || !q.next())
            return QStringLiteral("<unreadable>");
        for (int i = 0; i < q.raw().record().count(); ++i)
            parts << q.value(i).toString();
    }
    return parts.join(QLatin1Char('|'));
}

// The appointment-card file lives in the session's data folder, and each test passes the same path
// to both the load and the save.
QString appointmentFile(TempClinic& clinic) {
    return clinic.session.dataFile(QStringLiteral("app_appointment.txt"));
}

// A failed load is only warned about, and the default-constructed settings are returned, so the
// test's later comparisons show the difference.
WorkingSettings loaded(TempClinic& clinic) {
    WorkingSettings s;
    QString error;
    if (!LoadWorkingSettings(clinic.db, appointmentFile(clinic), &s, &error))
        qWarning("%s", qPrintable(error));
    return s;
}

} // namespace

class TestClinicSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prefixes_data();
    void prefixes();
    void copiesInKelsys_data();
    void copiesInKelsys();
    void margins_data();
    void margins();
    void hiddenValuesAndBlanks();
    void failedKelsysUpdateLeavesSevrsysAlone();
    void appointmentFileOnLoading_data();
    void appointmentFileOnLoading();
    void storedChoiceOutsideItsList();
    void profileSave();
    void profileNameMissing_data();
    void profileNameMissing();
};

// Each row gives the four typed prefixes and whether the save should go through. Blanks around
// four characters are accepted, while " AB " trims to two characters and is refused like "AB0",
// "AB045" and an empty box.
void TestClinicSettings::prefixes_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("AB01..AB04") << QStringList{"AB01", "AB02", "AB03", "AB04"} << true;
    QTest::newRow("blanks around four") << QStringList{" AB01", "AB02 ", "AB03", "AB04"} << true;
    QTest::newRow("three characters") << QStringList{"AB01", "AB02", "AB0", "AB04"} << false;
    QTest::newRow("three inside blanks") << QStringList{"AB01", " AB ", "AB03", "AB04"} << false;
    QTest::newRow("five characters") << QStringList{"AB01", "AB02", "AB03", "AB045"} << false;
    QTest::newRow("empty") << QStringList{"", "AB02", "AB03", "AB04"} << false;
}

// The card is set to 1, so a successful save must leave exactly "1\n" in the appointment file. A
// refused one must leave the file and both rows as they were.
void TestClinicSettings::prefixes() {
    QFETCH(QStringList, typed);
    QFETCH(bool, saved);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const QString before = rowsSnapshot(clinic);
    const QByteArray fileBefore = fileContent(appointmentFile(clinic));
    WorkingSettings s = loaded(clinic);
    s.prefix1 = typed[0];
    s.prefix2 = typed[1];
    s.prefix3 = typed[2];
    s.prefix4 = typed[3];
    s.appointmentCard = 1;
    const SettingsSaveResult result = SaveWorkingSettings(clinic.db, appointmentFile(clinic), s);
    QCOMPARE(result.ok(), saved);
    // On refusal, the fixed Thai message is expected, with nothing written to either table or the
    // file.
    if (!saved) {
        QCOMPARE(result.message, QStringLiteral("รหัสนำหน้าใบรับ / ใบคืน ไม่ครบ 4 หลัก..."));
        QCOMPARE(rowsSnapshot(clinic), before);
        QCOMPARE(fileContent(appointmentFile(clinic)), fileBefore);
        return;
    }
    QCOMPARE(
        clinic
            .scalar(QStringLiteral("select prefix1 || prefix2 || prefix3 || prefix4 from sevrsys"))
            .toString(),
        QStringLiteral("AB01AB02AB03AB04"));
    // Only the stock receiving prefixes are copied; kelsys keeps its own first two.
    QCOMPARE(
        clinic.scalar(QStringLiteral("select prefix1 || prefix2 || prefix3 || prefix4 from kelsys"))
            .toString(),
        QStringLiteral("CLN0CLV0AB03AB04"));
    // The file holds only the card number and a single line end.
    QCOMPARE(fileContent(appointmentFile(clinic)), QByteArray("1\n"));
}

// The kelsys column lists line1|line4|line5|com_port. Per the rows, line1 is the inverse of blank,
// line4 copies logo, line5 the sale layout and com_port the port. For example, blank 1, logo 1,
// layout 2, port 3 gives "0|1|2|3".
void TestClinicSettings::copiesInKelsys_data() {
    QTest::addColumn<int>("blank");
    QTest::addColumn<int>("logo");
    QTest::addColumn<int>("saleLayout");
    QTest::addColumn<int>("comPort");
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("kelsys"); // LINE1|LINE4|LINE5|COM_PORT
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("plain paper, no logo")
        << 0 << 0 << 6 << 0 << 0 << "1|0|6|0" << QByteArray("0\n");
    QTest::newRow("forms, logo, COM3") << 1 << 1 << 2 << 3 << 1 << "0|1|2|3" << QByteArray("1\n");
    QTest::newRow("custom card") << 0 << 1 << 4 << 8 << 2 << "1|1|4|8" << QByteArray("2\n");
}

// The file starts with two CRLF lines beginning with 9, to show that the save replaces the whole
// file with the new card number. taxSystem 1 must appear as f_per1 in sevrsys.
void TestClinicSettings::copiesInKelsys() {
    QFETCH(int, blank);
    QFETCH(int, logo);
    QFETCH(int, saleLayout);
    QFETCH(int, comPort);
    QFETCH(int, card);
    QFETCH(QString, kelsys);
    QFETCH(QByteArray, file);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    writeFile(appointmentFile(clinic), "9 old content\r\nsecond line\r\n");
    WorkingSettings s = loaded(clinic);
    s.blank = blank;
    s.logo = logo;
    s.saleLayout = saleLayout;
    s.comPort = comPort;
    s.appointmentCard = card;
    s.taxSystem = 1;
    const SettingsSaveResult result = SaveWorkingSettings(clinic.db, appointmentFile(clinic), s);
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(
        clinic
            .scalar(QStringLiteral("select blank || '|' || logo || '|' || paper || '|' || com_port "
                                   "|| '|' || f_per1 from sevrsys"))
            .toString(),
        QStringLiteral("%1|%2|%3|%4|1").arg(blank).arg(logo).arg(saleLayout).arg(comPort));
    QCOMPARE(clinic
                 .scalar(QStringLiteral(
                     "select line1 || '|' || line4 || '|' || line5 || '|' || com_port "
                     "from kelsys"))
                 .toString(),
             kelsys);
    QCOMPARE(fileContent(appointmentFile(clinic)), file);
    // A second load must return the saved blank, port and card, so loading and saving agree on
    // every column and on the file.
    const WorkingSettings again = loaded(clinic);
    QCOMPARE(again.blank, blank);
    QCOMPARE(again.comPort, comPort);
    QCOMPARE(again.appointmentCard, card);
}

// An empty caption means the save must succeed; otherwise it names the box that is refused. "1,5"
// is refused because a decimal comma is not a number, while 20.5 is kept even though it is past
// the 0-20 guide. The last row shows that a bad value in the last box is caught after a good top
// value.
void TestClinicSettings::margins_data() {
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("labelLeft");
    QTest::addColumn<QString>("refusedCaption"); // empty: saved
    QTest::newRow("numbers") << "2.5"
                             << " 20 "
                             << "";
    QTest::newRow("zero") << "0"
                          << "0"
                          << "";
    QTest::newRow("letters") << "abc"
                             << "1"
                             << "ใบสำคัญ ด้านบน ( 0 - 20 )";
    QTest::newRow("empty") << ""
                           << "1"
                           << "ใบสำคัญ ด้านบน ( 0 - 20 )";
    QTest::newRow("decimal comma") << "1,5"
                                   << "1"
                                   << "ใบสำคัญ ด้านบน ( 0 - 20 )";
    QTest::newRow("above the guide is kept") << "3"
                                             << "20.5"
                                             << "";
    QTest::newRow("not a number on the last box") << "3"
                                                  << "2x"
                                                  << "ฉลากยา ด้านซ้าย ( 0 - 20)";
}

// prefix3 is changed as well, so a refused save that wrote anything would show in the snapshot.
// Saved margins are stored as numbers, and labelLeft is trimmed first (" 20 " becomes 20).
void TestClinicSettings::margins() {
    QFETCH(QString, top);
    QFETCH(QString, labelLeft);
    QFETCH(QString, refusedCaption);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const QString before = rowsSnapshot(clinic);
    WorkingSettings s = loaded(clinic);
    s.voucherTop = top;
    s.labelLeft = labelLeft;
    s.prefix3 = QStringLiteral("ZZ03");
    const SettingsSaveResult result = SaveWorkingSettings(clinic.db, appointmentFile(clinic), s);
    if (!refusedCaption.isEmpty()) {
        QCOMPARE(int(result.status), int(SettingsSaveResult::Status::Refused));
        QCOMPARE(result.message, refusedCaption + QStringLiteral(" ต้องเป็นตัวเลข ..."));
        QCOMPARE(rowsSnapshot(clinic), before);
        return;
    }
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(clinic.scalar(QStringLiteral("select prn_top from sevrsys")).toDouble(),
             top.toDouble());
    QCOMPARE(clinic.scalar(QStringLiteral("select label_left from sevrsys")).toDouble(),
             labelLeft.trimmed().toDouble());
    // Loading gives the stored number back as text through QString::number, so "2.5" returns as
    // "2.5" and "0" as "0".
    QCOMPARE(loaded(clinic).voucherTop, QString::number(top.toDouble()));
}

// After the save, catagory and remark2 keep their stored values, while remark1, remark3 and line1
// come back as empty text; an SQL NULL would turn the whole concatenation to NULL. The treatment
// title goes to line2 with its surrounding blanks untouched.
void TestClinicSettings::hiddenValuesAndBlanks() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(
        QStringLiteral("update sevrsys set catagory = '1', remark1 = 'r1', remark2 = 'คงไว้', "
                       "remark3 = 'r3', line1 = 'l1'")));
    WorkingSettings s = loaded(clinic);
    s.treatmentTitle = QStringLiteral("  ใบเสร็จรับเงิน/ใบกำกับภาษี  ");
    QVERIFY(SaveWorkingSettings(clinic.db, appointmentFile(clinic), s).ok());
    QCOMPARE(
        clinic
            .scalar(QStringLiteral("select catagory || '|' || remark1 || '|' || remark2 || '|' || "
                                   "remark3 || '|' || line1 from sevrsys"))
            .toString(),
        QStringLiteral("1||คงไว้||"));
    QCOMPARE(clinic.scalar(QStringLiteral("select line2 from sevrsys")).toString(),
             s.treatmentTitle);
}

// The trigger makes every update of kelsys abort. The save must report Failed with the Thai
// message, and keep the engine's text in failure.engineText only. sevrsys must stay as it was, and
// the appointment file unchanged, so no part of the save survives the failed copy.
void TestClinicSettings::failedKelsysUpdateLeavesSevrsysAlone() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // The copies cannot be written (as when another program has broken the row).
    QVERIFY(clinic.exec(QStringLiteral("create trigger no_copies before update on kelsys "
                                       "begin select raise(abort, 'kelsys is read-only'); end")));
    const QString before = rowsSnapshot(clinic);
    const QByteArray fileBefore = fileContent(appointmentFile(clinic));
    WorkingSettings s = loaded(clinic);
    s.prefix1 = QStringLiteral("NEW1");
    s.taxSystem = 1;
    s.appointmentCard = 2;
    const SettingsSaveResult result = SaveWorkingSettings(clinic.db, appointmentFile(clinic), s);
    QCOMPARE(int(result.status), int(SettingsSaveResult::Status::Failed));
    QVERIFY(result.message.startsWith(QStringLiteral("ไม่สามารถบันทึกข้อมูลได้...")));
    // The engine's words travel apart from the text, for the details and the log.
    QCOMPARE(result.failure.kind, FailureKind::Other);
    QVERIFY(result.failure.engineText.contains(QStringLiteral("kelsys is read-only")));
    QVERIFY(!result.message.contains(QStringLiteral("kelsys is read-only")));
    QCOMPARE(rowsSnapshot(clinic), before);
    QCOMPARE(fileContent(appointmentFile(clinic)), fileBefore);
}

// A null QByteArray stands for no file, unlike QByteArray(""), which is empty but not null and
// writes an empty file. Unreadable, out-of-range or empty content loads as card 0, and CRLF or a
// missing line end still read as the number.
void TestClinicSettings::appointmentFileOnLoading_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<int>("card");
    QTest::newRow("missing") << QByteArray() << 0;
    QTest::newRow("one") << QByteArray("1\n") << 1;
    QTest::newRow("CR LF") << QByteArray("2\r\n") << 2;
    QTest::newRow("no line end") << QByteArray("2") << 2;
    QTest::newRow("not a number") << QByteArray("card\n") << 0;
    QTest::newRow("out of range") << QByteArray("7\n") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
}

void TestClinicSettings::appointmentFileOnLoading() {
    QFETCH(QByteArray, content);
    QFETCH(int, card);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // The file is removed first so the "missing" row really has none; the other rows write their
    // content afresh.
    QFile::remove(appointmentFile(clinic));
    if (!content.isNull())
        writeFile(appointmentFile(clinic), content);
    QCOMPARE(loaded(clinic).appointmentCard, card);
}

// On load, paper 9 falls back to sale layout 0, while paper1 5 is kept as treatment layout 5.
// f_per1 'x' gives tax system 0, and card_type '3' is kept as record card 3.
void TestClinicSettings::storedChoiceOutsideItsList() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(
        QStringLiteral("update sevrsys set paper = 9, paper1 = 5, f_per1 = 'x', card_type = '3'")));
    const WorkingSettings s = loaded(clinic);
    QCOMPARE(s.saleLayout, 0);
    QCOMPARE(s.treatmentLayout, 5);
    QCOMPARE(s.taxSystem, 0);
    QCOMPARE(s.recordCard, 3);
}

// The saved name is trimmed, while address1, province and tel keep their blanks exactly as typed.
// ofNo comes back as "0".
void TestClinicSettings::profileSave() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    ClinicProfile p;
    QString error;
    QVERIFY(LoadClinicProfile(clinic.db, &p, &error));
    p.name = QStringLiteral("  คลินิกรักษ์สัตว์  ");
    p.taxId = QStringLiteral("0105551234567");
    p.address1 = QStringLiteral(" 12/3 ถนนนิมมานเหมินท์ ");
    p.province = QStringLiteral("เชียงใหม่ ");
    p.tel = QStringLiteral(" 053-111222");
    const SettingsSaveResult result = SaveClinicProfile(clinic.db, p.ofNo, p);
    QVERIFY2(result.ok(), qPrintable(result.message));
    ClinicProfile stored;
    QVERIFY(LoadClinicProfile(clinic.db, &stored, &error));
    QCOMPARE(stored.name, QStringLiteral("คลินิกรักษ์สัตว์"));
    QCOMPARE(stored.address1, p.address1);
    QCOMPARE(stored.province, p.province);
    QCOMPARE(stored.tel, p.tel);
    QCOMPARE(stored.taxId, p.taxId);
    QCOMPARE(stored.ofNo, QStringLiteral("0"));
}

void TestClinicSettings::profileNameMissing_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
}

// An empty or blanks-only name is refused with the fixed message even though a tax id is given,
// and neither table changes.
void TestClinicSettings::profileNameMissing() {
    QFETCH(QString, name);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const QString before = rowsSnapshot(clinic);
    ClinicProfile p;
    QString error;
    QVERIFY(LoadClinicProfile(clinic.db, &p, &error));
    p.name = name;
    p.taxId = QStringLiteral("999");
    const SettingsSaveResult result = SaveClinicProfile(clinic.db, p.ofNo, p);
    QCOMPARE(int(result.status), int(SettingsSaveResult::Status::Refused));
    QCOMPARE(result.message, QStringLiteral("ไม่มีข้อมูลรหัส ... "));
    QCOMPARE(rowsSnapshot(clinic), before);
}

// The tests need no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestClinicSettings)
#include "test_clinic_settings.moc"
