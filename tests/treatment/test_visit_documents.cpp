// What the visit prints beside its voucher: the appointment cards and the lab
// result; and the small rules they rest on.
#include "print/document_checks.h"
#include "print/print_test_util.h"
#include "support/table_rows.h"
#include "support/temp_clinic.h"
#include "support/ticket_fixture.h"
#include "treatment/appointment.h"
#include "treatment/appointment_card.h"
#include "treatment/lab_result.h"

#include <QImage>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// Registers AppointmentCard as a metatype so it can be a column type in the QtTest data tables;
// without it, addColumn<AppointmentCard> and QFETCH of that type fail to compile.
Q_DECLARE_METATYPE(velmora::AppointmentCard)

namespace {

// The clinic name Card uses. cardReadsTheClinicAndTheVisit stores it with two leading blanks and
// expects this exact value back, so it also checks that the name is trimmed.
const QString kClinic = QStringLiteral("คลินิกรักษาสัตว์เวลมอรา");
// The longest the profile and the registers let a user type.
const QString kLongName =
    QStringLiteral("คลินิกรักษาสัตว์เวลมอราสาขาเชียงใหม่ใกล้ตลาดวโรรสและโรงพยาบาลนครพิงค์");
// Names near what their columns take (50 characters), and an animal's name
// of forty-odd.
const QString kLongOwner = QStringLiteral("นางสาวกัญญ์ณัฏฐ์ ศรีสุวรรณภูมิ ณ อยุธยา วงศ์ใหญ่");
// The doctor, examiner and animal names below go to namesPrintWholeOnTheCard and
// labNamesPrintWhole, which check that they print whole rather than cut.
const QString kLongDoctor = QStringLiteral("สพ.ญ. ปิยะฉัตร์ วงศ์ใหญ่ยิ่ง ศัลยกรรมกระดูกและข้อ");
const QString kLongExaminer = QStringLiteral("น.สพ. ธนกฤต เลิศวิริยะพงศ์ (นักเทคนิคการสัตวแพทย์)");
const QString kLongAnimal = QStringLiteral("น้องมะลิ ชิวาวาขนยาวพันธุ์แท้ แชมป์ประกวดปีนี้");
// Joined to itself with one blank for the clinic and owner addresses in longTextsStayOnTheCard,
// and cut to its first 100 characters for the appointment's purpose there.
const QString kLongAddress =
    QStringLiteral("เลขที่ 123/45 หมู่บ้านสวนสวรรค์ ซอยพหลโยธิน 48 แยก 12 ถนนพหลโยธิน แขวงอนุสาวรีย์");

// Builds a complete card with short values and margins of 5 mm at the top and 8 mm at the left;
// prePrinted picks the plain or the pre-printed stationery. Tests change single fields of the
// result. The golden dumps are made from these values, so changing any of them changes what
// cardsMatchGoldenFiles compares.
AppointmentCardData Card(bool prePrinted) {
    AppointmentCardData d;
    d.clinicName = kClinic;
    d.clinicAddress = QStringLiteral("99 ถ.นิมมานเหมินท์ ต.สุเทพ เชียงใหม่ 50200");
    d.clinicContact = QStringLiteral("Tel. 053-222333 Fax. 053-222334 Email : vet@velmora.co.th");
    d.clinicTaxId = QStringLiteral("0105551234567");
    d.prePrinted = prePrinted;
    d.topMm = 5;
    d.leftMm = 8;
    // Already in the dashed form that DashedVoucherNumber gives for "VS011000042", because the
    // card data holds the printed number and not the stored one.
    d.number = QStringLiteral("VS01-1-000042");
    d.visitDate = QStringLiteral("05/03/2567");
    d.animalName = QStringLiteral("โบ้");
    d.owner = QStringLiteral("คุณวิชัย ใจดี");
    d.ownerAddress = QStringLiteral("5 ซ.2 ต.ในเมือง เชียงใหม่ 50000");
    d.doctor = QStringLiteral("หมอสมชาย");
    d.appDate = QStringLiteral("19/03/2567");
    d.appTime = QStringLiteral("14:30");
    d.appFor = QStringLiteral("ฉีดวัคซีนพิษสุนัขบ้าเข็มที่สอง");
    return d;
}

// Builds the lab report for the same visit, animal and doctor as Card; only the result text
// varies. labResultRunsOverPages calls Lab(QString()) just to read back the examiner's name.
LabReportData Lab(const QString& result) {
    LabReportData d;
    d.servNo = QStringLiteral("VS011000042");
    d.animalName = QStringLiteral("โบ้");
    d.doctor = QStringLiteral("หมอสมชาย");
    d.lab.number = QStringLiteral("L67-0012");
    d.lab.date = QStringLiteral("05/03/2567");
    d.lab.purpose = QStringLiteral("ตรวจค่าเลือดก่อนผ่าตัดทำหมัน");
    d.lab.result = result;
    d.lab.examiner = QStringLiteral("นายสัตวแพทย์ ทดสอบ ละเอียด");
    return d;
}

// The print date passed to LabReportDocument. The footer expects "05/03/2567" for it, so the year
// prints 543 higher than 2024.
const QDate kPrinted(2024, 3, 5);

} // namespace

// Each slot with a matching _data slot runs once per row that its _data function adds, reading the
// row with QFETCH.
class TestVisitDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cardChoiceIsTheFirstLineTrimmed_data();
    void cardChoiceIsTheFirstLineTrimmed();
    void dashedVoucherNumber_data();
    void dashedVoucherNumber();
    void cardReadsTheClinicAndTheVisit_data();
    void cardReadsTheClinicAndTheVisit();
    void cardsMatchGoldenFiles_data();
    void cardsMatchGoldenFiles();
    void prePrintedCardsPrintOnlyTheirData_data();
    void prePrintedCardsPrintOnlyTheirData();
    void longTextsStayOnTheCard_data();
    void longTextsStayOnTheCard();
    void namesPrintWholeOnTheCard_data();
    void namesPrintWholeOnTheCard();
    void cardMarginsComeFromTheProfile();
    void labResultRunsOverPages();
    void labResultMatchesGoldenFile();
    void labReportNeedsAStoredResult();
    void labNamesPrintWhole();
    void pdfsCarryTheThaiFont();
};

// Rows pair a file's bytes with the card they choose. In these rows, a first line that trims to 0,
// 1 or 2 gives Narrow, Wide or Custom, and anything else gives None: "3", "01", an empty first
// line or an empty file. The row "0\n1\n" shows that only the first line counts.
void TestVisitDocuments::cardChoiceIsTheFirstLineTrimmed_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<AppointmentCard>("card");
    // As the settings window writes it: the digit and a line end.
    QTest::newRow("0 with a line end") << QByteArray("0\n") << AppointmentCard::Narrow;
    QTest::newRow("1 with CR LF") << QByteArray("1\r\n") << AppointmentCard::Wide;
    QTest::newRow("1 alone") << QByteArray("1") << AppointmentCard::Wide;
    QTest::newRow("2 among blanks") << QByteArray("  2 \t\n") << AppointmentCard::Custom;
    QTest::newRow("a second line is not read") << QByteArray("0\n1\n") << AppointmentCard::Narrow;
    QTest::newRow("3") << QByteArray("3\n") << AppointmentCard::None;
    QTest::newRow("two digits") << QByteArray("01\n") << AppointmentCard::None;
    QTest::newRow("empty first line") << QByteArray("\n1\n") << AppointmentCard::None;
    QTest::newRow("empty file") << QByteArray() << AppointmentCard::None;
}

// Writes the row's bytes into a file in a fresh temporary directory, which is deleted when the
// test ends, and reads the choice back. It also checks that a file that does not exist gives None.
void TestVisitDocuments::cardChoiceIsTheFirstLineTrimmed() {
    QFETCH(QByteArray, content);
    QFETCH(AppointmentCard, card);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app_appointment.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(ReadAppointmentCardChoice(path), card);
    QCOMPARE(ReadAppointmentCardChoice(dir.filePath(QStringLiteral("missing.txt"))),
             AppointmentCard::None);
}

// In these rows the dashed form splits the number after its fourth and fifth characters:
// "VS011000042" becomes "VS01", "1" and "000042". A number as short as "TEMP1" comes back
// unchanged.
void TestVisitDocuments::dashedVoucherNumber_data() {
    QTest::addColumn<QString>("servNo");
    QTest::addColumn<QString>("dashed");
    QTest::newRow("flat-rate") << "VS011000042"
                               << "VS01-1-000042";
    QTest::newRow("value added tax") << "ABCD2123456"
                                     << "ABCD-2-123456";
    QTest::newRow("too short to split") << "TEMP1"
                                        << "TEMP1";
}

void TestVisitDocuments::dashedVoucherNumber() {
    QFETCH(QString, servNo);
    QFETCH(QString, dashed);
    QCOMPARE(DashedVoucherNumber(servNo), dashed);
}

// Each row gives the stored tel, fax and e-mail, the contact line expected from them, and the
// profile's line1 and line4 flags. Only the parts that are not empty make up the line, each one
// trimmed: a fax of " 053-222334 " alone gives "Fax. 053-222334", and three empty parts give an
// empty line.
void TestVisitDocuments::cardReadsTheClinicAndTheVisit_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("fax");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line4");
    QTest::newRow("everything, plain, logo")
        << "053-222333"
        << "053-222334"
        << "vet@velmora.co.th"
        << "Tel. 053-222333 Fax. 053-222334 Email : vet@velmora.co.th"
        << "1"
        << "1";
    QTest::newRow("fax only, pre-printed, no logo") << ""
                                                    << " 053-222334 "
                                                    << ""
                                                    << "Fax. 053-222334"
                                                    << "0"
                                                    << "0";
    QTest::newRow("e-mail only") << ""
                                 << ""
                                 << "vet@velmora.co.th"
                                 << "Email : vet@velmora.co.th"
                                 << "1"
                                 << "0";
    QTest::newRow("nothing") << ""
                             << ""
                             << ""
                             << ""
                             << "1"
                             << "1";
}

void TestVisitDocuments::cardReadsTheClinicAndTheVisit() {
    QFETCH(QString, tel);
    QFETCH(QString, fax);
    QFETCH(QString, email);
    QFETCH(QString, contact);
    QFETCH(QString, line1);
    QFETCH(QString, line4);
    // A fresh clinic database. The update writes the profile in kelsys with named bindings. The
    // name and the first address line are padded and the second address line is empty, so the
    // trimming and joining can be checked; prn_top 7.5 and prn_left 3 should come back as topMm
    // and leftMm.
    TempClinic clinic;
    QVERIFY(clinic.exec(QStringLiteral(R"(
        update kelsys set of_name = :of_name, of_add1 = :of_add1, of_add2 = '', of_add4 = :of_add4,
            of_zip = :of_zip, of_tel = :of_tel, of_fax = :of_fax, of_email = :of_email,
            of_taxid = :of_taxid, line1 = :line1, line4 = :line4, prn_top = 7.5, prn_left = 3)"),
                        {{QStringLiteral("of_name"), QStringLiteral("  ") + kClinic},
                         {QStringLiteral("of_add1"), QStringLiteral(" 99 ถ.นิมมาน ")},
                         {QStringLiteral("of_add4"), QStringLiteral("เชียงใหม่")},
                         {QStringLiteral("of_zip"), QStringLiteral("50200")},
                         {QStringLiteral("of_tel"), tel},
                         {QStringLiteral("of_fax"), fax},
                         {QStringLiteral("of_email"), email},
                         {QStringLiteral("of_taxid"), QStringLiteral("0105551234567")},
                         {QStringLiteral("line1"), line1},
                         {QStringLiteral("line4"), line4}}));
    // Puts a small logo.bmp in the session's data folder, so a profile whose line4 asks for the
    // logo has a file to point at.
    QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(clinic.session.dataFile("logo.bmp"), "BMP"));
    // The owner's address has a padded first line and an empty second line. The card is expected
    // to trim the parts and leave the empty one out, which differs from how the clinic address is
    // joined.
    QVERIFY(InsertAnimal(clinic, QStringLiteral("A001"), QStringLiteral("โบ้"),
                         QStringLiteral("คุณวิชัย"),
                         {{QStringLiteral("cust_add1"), QStringLiteral(" 5 ซ.2 ")},
                          {QStringLiteral("cust_add2"), QStringLiteral("")},
                          {QStringLiteral("cust_add4"), QStringLiteral("เชียงใหม่")},
                          {QStringLiteral("cust_zip"), QStringLiteral("50000")}}));
    // The visit that the card reads. Its extra columns give the visit date, the owner, the doctor
    // and the appointment's date, time and purpose.
    QVERIFY(InsertTicket(clinic, QStringLiteral("VS011000042"), QStringLiteral("1"),
                         QStringLiteral("A001"), QStringLiteral("โบ้"),
                         {{QStringLiteral("serv_date"), QStringLiteral("05/03/2567")},
                          {QStringLiteral("cust_owner"), QStringLiteral("คุณวิชัย")},
                          {QStringLiteral("maker_name"), QStringLiteral("หมอสมชาย")},
                          {QStringLiteral("app_date"), QStringLiteral("19/03/2567")},
                          {QStringLiteral("app_time"), QStringLiteral("14:30")},
                          {QStringLiteral("app_for"), QStringLiteral("ฉีดวัคซีน")}}));
    AppointmentCardData d;
    QString error;
    // Fills d from the profile, the animal and the visit; on failure the error message is shown as
    // the check's reason.
    QVERIFY2(
        ReadAppointmentCard(clinic.db, clinic.session, QStringLiteral("VS011000042"), &d, &error),
        qPrintable(error));
    // The name's two leading blanks are gone. In the address, the empty second line still adds its
    // blank, so two blanks sit between the street and the province.
    QCOMPARE(d.clinicName, kClinic);
    // Each part trimmed and followed by one blank, the empty one too.
    QCOMPARE(d.clinicAddress, QStringLiteral("99 ถ.นิมมาน  เชียงใหม่ 50200"));
    QCOMPARE(d.clinicContact, contact);
    QCOMPARE(d.clinicTaxId, QStringLiteral("0105551234567"));
    // The card is pre-printed exactly when line1 is "0", and its logo path is empty exactly when
    // line4 is "0".
    QCOMPARE(d.prePrinted, line1 == QLatin1String("0"));
    QCOMPARE(d.logoPath.isEmpty(), line4 == QLatin1String("0"));
    // QCOMPARE compares doubles with a fuzzy compare; 7.5 and 3 are the prn_top and prn_left
    // written above.
    QCOMPARE(d.topMm, 7.5);
    QCOMPARE(d.leftMm, 3.0);
    QCOMPARE(d.number, QStringLiteral("VS01-1-000042"));
    QCOMPARE(d.visitDate, QStringLiteral("05/03/2567"));
    QCOMPARE(d.animalName, QStringLiteral("โบ้"));
    QCOMPARE(d.owner, QStringLiteral("คุณวิชัย"));
    // The animal's address: trimmed, empty lines left out.
    QCOMPARE(d.ownerAddress, QStringLiteral("5 ซ.2 เชียงใหม่ 50000"));
    QCOMPARE(d.doctor, QStringLiteral("หมอสมชาย"));
    QCOMPARE(d.appDate, QStringLiteral("19/03/2567"));
    QCOMPARE(d.appTime, QStringLiteral("14:30"));
    QCOMPARE(d.appFor, QStringLiteral("ฉีดวัคซีน"));
    // The logo prints on both cards when the profile asks for it.
    for (bool wide : {false, true}) {
        // Builds the narrow card and then the wide card from the same data; each must be valid and
        // hold one picture, or none when line4 is "0".
        const ReportDocument card = AppointmentCardDocument(d, wide);
        QVERIFY2(card.isValid(), qPrintable(card.errors().join(u'\n')));
        QCOMPARE(CountItems(card, PlacedItem::Kind::Picture), line4 == QLatin1String("0") ? 0 : 1);
    }
    // A visit deleted meanwhile prints nothing and is no error.
    QVERIFY(
        !ReadAppointmentCard(clinic.db, clinic.session, QStringLiteral("VS011000043"), &d, &error));
    // The error stays empty, so a caller can tell a visit that is gone from a read that failed.
    QCOMPARE(error, QString());
}

// The four pairings of card shape and stationery, each with its own golden dump in a file beside
// this source.
void TestVisitDocuments::cardsMatchGoldenFiles_data() {
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("prePrinted");
    QTest::addColumn<QString>("golden");
    QTest::newRow("narrow, plain") << false << false << "card_narrow_plain.txt";
    QTest::newRow("narrow, pre-printed") << false << true << "card_narrow_preprinted.txt";
    QTest::newRow("wide, plain") << true << false << "card_wide_plain.txt";
    QTest::newRow("wide, pre-printed") << true << true << "card_wide_preprinted.txt";
}

void TestVisitDocuments::cardsMatchGoldenFiles() {
    QFETCH(bool, wide);
    QFETCH(bool, prePrinted);
    QFETCH(QString, golden);
    // Every card is one page of 215.9 × 139.7 mm, that is 8.5 × 5.5 inches. Its dump must equal
    // the golden file, so any change to the layout means updating that file.
    const ReportDocument doc = AppointmentCardDocument(Card(prePrinted), wide);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.pageSizeMm(), QSizeF(215.9, 139.7));
    CompareWithGolden(doc.dump(), GoldenFileBeside(__FILE__, golden));
}

// For each shape, the captions that only the plain card prints, because the pre-printed stationery
// already carries them, and the texts that both cards print.
void TestVisitDocuments::prePrintedCardsPrintOnlyTheirData_data() {
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QStringList>("plainOnly");  // captions the stationery carries
    QTest::addColumn<QStringList>("everywhere"); // what both print
    QTest::newRow("narrow") << false
                            << QStringList{"ชื่อสัตว์", "ชื่อเจ้าของสัตว์", "วันที่/เวลานัด", "แพทย์ หมอสมชาย",
                                           "วัตถุประสงค์ในการนัด"}
                            << QStringList{
                                   "ใบนัดตรวจ",
                                   "VS01-1-000042",
                                   kClinic,
                                   "Tel. 053-222333 Fax. 053-222334 Email : vet@velmora.co.th",
                                   "โบ้",
                                   "คุณวิชัย ใจดี",
                                   "19/03/2567  14:30",
                                   "ฉีดวัคซีนพิษสุนัขบ้าเข็มที่สอง"};
    QTest::newRow("wide")
        << true
        << QStringList{"เลขที่", "วันที่", "ที่อยู่", "วันที่นัด", "เวลา", "แพทย์ หมอสมชาย", "วัตถุประสงค์ในการนัด"}
        << QStringList{"ใบนัดตรวจ",
                       "VS01-1-000042",
                       "05/03/2567",
                       kClinic,
                       "99 ถ.นิมมานเหมินท์ ต.สุเทพ เชียงใหม่ 50200",
                       "Tel. 053-222333 Fax. 053-222334 Email : vet@velmora.co.th",
                       "ชื่อเจ้าของสัตว์",
                       "คุณวิชัย ใจดี",
                       "ชื่อสัตว์",
                       "โบ้",
                       "5 ซ.2 ต.ในเมือง เชียงใหม่ 50000",
                       "19/03/2567",
                       "14:30",
                       "ฉีดวัคซีนพิษสุนัขบ้าเข็มที่สอง",
                       "เจ้าของสัตว์",
                       "เจ้าหน้าที่"};
}

// The same data is laid out on plain and on pre-printed stationery. Each caption in plainOnly must
// be on the plain card only, and each text in everywhere must be on both.
void TestVisitDocuments::prePrintedCardsPrintOnlyTheirData() {
    QFETCH(bool, wide);
    QFETCH(QStringList, plainOnly);
    QFETCH(QStringList, everywhere);
    const ReportDocument plain = AppointmentCardDocument(Card(false), wide);
    const ReportDocument printed = AppointmentCardDocument(Card(true), wide);
    QVERIFY(plain.isValid() && printed.isValid());
    for (const QString& text : plainOnly) {
        QVERIFY2(plain.texts().contains(text), qPrintable(text));
        QVERIFY2(!printed.texts().contains(text), qPrintable(text));
    }
    for (const QString& text : everywhere) {
        QVERIFY2(plain.texts().contains(text), qPrintable(text));
        QVERIFY2(printed.texts().contains(text), qPrintable(text));
    }
    // Nothing else on the pre-printed card but the tax-id line of the wide one.
    QStringList rest = printed.texts();
    for (const QString& text : everywhere)
        rest.removeOne(text);
    QCOMPARE(rest, wide ? QStringList{"เลขประจำตัวผู้เสียภาษี  0105551234567"} : QStringList());
    QVERIFY(!plain.texts().join(u'|').contains(QStringLiteral("เลขประจำตัวผู้เสียภาษี")));
    // Frames and rules are the stationery's too; the wide card's signature
    // lines with them.
    for (auto kind : {PlacedItem::Kind::Box, PlacedItem::Kind::Line}) {
        // The pre-printed card draws no box and no line, while the plain card draws at least one
        // of each.
        QCOMPARE(CountItems(printed, kind), 0);
        QVERIFY(CountItems(plain, kind) > 0);
    }
}

// Each row picks a card shape and its stationery for the long-text check.
void TestVisitDocuments::longTextsStayOnTheCard_data() {
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("prePrinted");
    QTest::newRow("narrow") << false << false;
    QTest::newRow("wide") << true << false;
    QTest::newRow("wide, pre-printed") << true << true;
}

void TestVisitDocuments::longTextsStayOnTheCard() {
    QFETCH(bool, wide);
    QFETCH(bool, prePrinted);
    // Starts from the normal card and makes every free-text field long: addresses of two joined
    // copies, a contact line with two phone numbers, an owner as long as kLongName and a purpose
    // of 100 characters.
    AppointmentCardData d = Card(prePrinted);
    d.clinicName = kLongName;
    d.clinicAddress = kLongAddress + QLatin1Char(' ') + kLongAddress;
    d.clinicContact = QStringLiteral("Tel. 053-222333, 081-2345678 Fax. 053-222334 Email : "
                                     "appointments.velmora.clinic@example.co.th");
    d.animalName = kLongName + kLongName; // 80 characters
    d.owner = kLongName;
    d.ownerAddress = kLongAddress + QLatin1Char(' ') + kLongAddress;
    d.doctor = QStringLiteral("นายสัตวแพทย์ สมชายผู้เชี่ยวชาญ ศัลยกรรมกระดูกและข้อ");
    d.appFor = QString(kLongAddress).left(100);
    const ReportDocument doc = AppointmentCardDocument(d, wide);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(doc.pageCount(), 1);
    VELMORA_VERIFY_INSIDE_BOXES(doc);
    // The long clinic name and the purpose wrap and shrink, and print whole.
    QVERIFY2(doc.texts().contains(kLongName), qPrintable(doc.dump()));
    QVERIFY2(doc.texts().contains(d.appFor), qPrintable(doc.dump()));
}

// Adds one row with a title and a surname for each of the four shape and stationery pairs, named
// like "wide, plain", and a row with the longest names for the two narrow ones only: six rows in
// all.
void TestVisitDocuments::namesPrintWholeOnTheCard_data() {
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("prePrinted");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("animal");
    for (const bool wide : {false, true}) {
        for (const bool prePrinted : {false, true}) {
            const QString card = QString::fromLatin1(wide ? "wide" : "narrow") +
                                 QString::fromLatin1(prePrinted ? ", pre-printed" : ", plain");
            QTest::addRow("%s, a title and a surname", qPrintable(card))
                << wide << prePrinted << QStringLiteral("นางสาวกัญญ์ณัฏฐ์ ศรีสุวรรณภูมิ")
                << QStringLiteral("น้องมะลิ ชิวาวาขนยาว");
            // The wide card gives the names twice the room.
            if (!wide)
                QTest::addRow("%s, the longest names", qPrintable(card))
                    << wide << prePrinted << kLongOwner << kLongAnimal;
        }
    }
}

// The doctor is always the long one. Its captioned text is looked for only on plain cards, because
// the pre-printed card drops the doctor's caption, as the plainOnly lists of
// prePrintedCardsPrintOnlyTheirData show.
void TestVisitDocuments::namesPrintWholeOnTheCard() {
    QFETCH(bool, wide);
    QFETCH(bool, prePrinted);
    QFETCH(QString, owner);
    QFETCH(QString, animal);
    AppointmentCardData d = Card(prePrinted);
    d.owner = owner;
    d.animalName = animal;
    d.doctor = kLongDoctor;
    const ReportDocument doc = AppointmentCardDocument(d, wide);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(doc.pageCount(), 1);
    VELMORA_VERIFY_INSIDE_BOXES(doc);
    // What the owner reads on the card is the whole name, never one cut with "…".
    QStringList names{owner, animal};
    if (!prePrinted)
        names << QStringLiteral("แพทย์ ") + kLongDoctor;
    for (const QString& name : names)
        QVERIFY2(doc.texts().contains(name), qPrintable(name + u'\n' + doc.dump()));
}

// For each top margin and both shapes, the items together must start exactly at the top margin and
// at a left margin of 12 mm. They must end no lower than 139.7 − max(22 − top, 0) and no further
// right than 215.9 − 5, each within 0.01 mm. With a top of 5 the bottom limit is 122.7; with 22 or
// 30 it is the paper's full 139.7.
void TestVisitDocuments::cardMarginsComeFromTheProfile() {
    AppointmentCardData d = Card(false);
    // 22 mm less a top of 30 would be a negative bottom margin: it is none,
    // and the card stays on the paper.
    for (double top : {0.0, 5.0, 22.0, 30.0}) {
        d.topMm = top;
        d.leftMm = 12;
        for (bool wide : {false, true}) {
            const ReportDocument doc = AppointmentCardDocument(d, wide);
            QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
            QCOMPARE(doc.pageCount(), 1);
            // Starts as a null rectangle, so uniting it with the first item gives that item's
            // rectangle. normalized() turns rectangles with a negative width or height into their
            // positive form before they are united.
            QRectF all;
            for (const PlacedItem& item : doc.items(0))
                all |= item.rectMm.normalized();
            QCOMPARE(all.top(), top);
            QCOMPARE(all.left(), 12.0);
            QVERIFY2(all.bottom() <= 139.7 - std::max(22.0 - top, 0.0) + 0.01,
                     qPrintable(QString::number(all.bottom())));
            QVERIFY(all.right() <= 215.9 - 5 + 0.01);
        }
    }
}

// A long result on letter pages of 215.9 × 279.4 mm must take at least three pages. The summary
// texts of every page, except the result's caption, the examiner's caption and the examiner's
// name, are joined in page order so they can be compared with the stored result.
void TestVisitDocuments::labResultRunsOverPages() {
    const QString notes = ThaiNotes(9000);
    const ReportDocument doc = LabReportDocument(Lab(notes), kPrinted);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QVERIFY2(doc.pageCount() >= 3, qPrintable(QString::number(doc.pageCount())));
    QCOMPARE(doc.pageSizeMm(), QSizeF(215.9, 279.4));
    QString printed;
    for (int page = 0; page < doc.pageCount(); ++page) {
        // Every page: the heading with the visit, the page number and the date.
        const QStringList head = BandTexts(doc, page, BandKind::PageHeader);
        // The first three header texts must come in this order. The visit number and the doctor
        // may be anywhere in the header.
        QCOMPARE(head.mid(0, 3), (QStringList{"ผลตรวจแลบ", "เลขที่แลบ", "L67-0012"}));
        QVERIFY(head.contains(QStringLiteral("VS011000042")));
        QVERIFY(head.contains(QStringLiteral("หมอสมชาย")));
        // The footer holds the page number counted from 1 and the print date from kPrinted.
        QCOMPARE(BandTexts(doc, page, BandKind::PageFooter),
                 (QStringList{QStringLiteral("หน้า %1").arg(page + 1), "05/03/2567"}));
        const QStringList body = BandTexts(doc, page, BandKind::Summary);
        for (const QString& text : body)
            if (text != QStringLiteral("ผลตรวจแลบ") && text != QStringLiteral("ผู้ตรวจ") &&
                text != Lab(QString()).lab.examiner)
                printed += text;
    }
    // The whole result, in order, nothing lost between the pages.
    QString want = notes;
    // Newlines and blanks are taken out of both texts because wrapping splits the text into pieces
    // at places the test does not control. QString::remove changes its string in place, so notes,
    // which is const, is first copied into want.
    QCOMPARE(printed.remove(u'\n').remove(u' '), want.remove(u'\n').remove(u' '));
    // The examiner after the last of it.
    const QStringList last = BandTexts(doc, doc.pageCount() - 1, BandKind::Summary);
    // The examiner's caption and name are the last two summary texts of the last page.
    QCOMPARE(last.mid(last.size() - 2), (QStringList{"ผู้ตรวจ", "นายสัตวแพทย์ ทดสอบ ละเอียด"}));
    VELMORA_VERIFY_INSIDE_BOXES(doc);
}

// A shorter result, still at least two pages long, compared with the golden dump lab_result.txt.
void TestVisitDocuments::labResultMatchesGoldenFile() {
    const ReportDocument doc = LabReportDocument(Lab(ThaiNotes(4000)), kPrinted);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QVERIFY(doc.pageCount() >= 2);
    CompareWithGolden(doc.dump(), GoldenFileBeside(__FILE__, QStringLiteral("lab_result.txt")));
}

// A visit without a stored result gives no report and no error. SaveLabResult with true adds a
// result and with false rewrites it, and the check is made on the rows of the lap table.
void TestVisitDocuments::labReportNeedsAStoredResult() {
    TempClinic clinic;
    QVERIFY(InsertTicket(clinic, QStringLiteral("VS011000042"), QStringLiteral("1"),
                         QStringLiteral("A001"), QStringLiteral("โบ้"),
                         {{QStringLiteral("maker_name"), QStringLiteral("หมอสมชาย")}}));
    LabReportData data;
    QString error;
    // The visit exists but has no result yet, so the read returns false and leaves the error
    // empty.
    QVERIFY(!ReadLabReport(clinic.db, QStringLiteral("VS011000042"), &data, &error));
    QCOMPARE(error, QString());
    LabResult lab = Lab(QStringLiteral("ปกติ")).lab;
    QVERIFY2(SaveLabResult(clinic.db, QStringLiteral("VS011000042"), true, lab, &error),
             qPrintable(error));
    QVERIFY2(ReadLabReport(clinic.db, QStringLiteral("VS011000042"), &data, &error),
             qPrintable(error));
    QCOMPARE(data.servNo, QStringLiteral("VS011000042"));
    QCOMPARE(data.animalName, QStringLiteral("โบ้"));
    QCOMPARE(data.doctor, QStringLiteral("หมอสมชาย"));
    QCOMPARE(data.lab.result, QStringLiteral("ปกติ"));
    QCOMPARE(data.lab.examiner, lab.examiner);
    // One result per visit: a second add is refused, a rewrite is not.
    QVERIFY(!SaveLabResult(clinic.db, QStringLiteral("VS011000042"), true, lab, &error));
    // The refused second add left the one row there was.
    QCOMPARE(RowCount(clinic, QStringLiteral("lap")), 1);
    lab.result = QStringLiteral("ติดเชื้อ");
    QVERIFY(SaveLabResult(clinic.db, QStringLiteral("VS011000042"), false, lab, &error));
    // Reads lap_rem from the row whose serv_no is the visit, to see the rewritten result.
    QCOMPARE(Column(clinic, QStringLiteral("lap"), QStringLiteral("VS011000042"),
                    QStringLiteral("lap_rem"), QStringLiteral("serv_no")),
             QVariant(QStringLiteral("ติดเชื้อ")));
    // A visit that is not there takes no result.
    QVERIFY(!SaveLabResult(clinic.db, QStringLiteral("VS011000099"), true, lab, &error));
    // A save for a visit that does not exist is refused without an error message, and no row is
    // added.
    QCOMPARE(error, QString());
    QCOMPARE(RowCount(clinic, QStringLiteral("lap")), 1);
}

// The long animal, doctor and examiner names must appear whole: the first two in every page's
// header, the examiner last in the final summary.
void TestVisitDocuments::labNamesPrintWhole() {
    LabReportData data = Lab(ThaiNotes(4000));
    data.animalName = kLongAnimal;
    data.doctor = kLongDoctor;
    data.lab.examiner = kLongExaminer;
    const ReportDocument doc = LabReportDocument(data, kPrinted);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    VELMORA_VERIFY_INSIDE_BOXES(doc);
    for (int page = 0; page < doc.pageCount(); ++page) {
        const QStringList head = BandTexts(doc, page, BandKind::PageHeader);
        QVERIFY2(head.contains(kLongAnimal), qPrintable(head.join(u'|')));
        QVERIFY2(head.contains(kLongDoctor), qPrintable(head.join(u'|')));
    }
    const QStringList last = BandTexts(doc, doc.pageCount() - 1, BandKind::Summary);
    QCOMPARE(last.mid(last.size() - 2), (QStringList{"ผู้ตรวจ", kLongExaminer}));
}

void TestVisitDocuments::pdfsCarryTheThaiFont() {
    QTemporaryDir dir;
    // All four card variants and the lab report, each with the PDF file name it is written to.
    const QList<std::pair<QString, ReportDocument>> documents = {
        {QStringLiteral("card_narrow.pdf"), AppointmentCardDocument(Card(false), false)},
        {QStringLiteral("card_narrow_preprinted.pdf"), AppointmentCardDocument(Card(true), false)},
        {QStringLiteral("card_wide.pdf"), AppointmentCardDocument(Card(false), true)},
        {QStringLiteral("card_wide_preprinted.pdf"), AppointmentCardDocument(Card(true), true)},
        {QStringLiteral("lab_result.pdf"), LabReportDocument(Lab(ThaiNotes(4000)), kPrinted)},
    };
    for (const auto& [name, document] : documents) {
        QString why;
        // On failure, why holds the reason, shown after the file's name.
        QVERIFY2(WritesPdfWithThaiFont(document, dir.filePath(name), &why),
                 qPrintable(name + QStringLiteral(": ") + why));
    }
}

// QTEST_MAIN supplies main(). The class is declared with Q_OBJECT in this .cpp, so the moc output
// is included right after it.
QTEST_MAIN(TestVisitDocuments)
#include "test_visit_documents.moc"
