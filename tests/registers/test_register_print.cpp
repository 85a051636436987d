/*
 * Tests the record cards and envelopes printed from the customer and animal registers. Each test
 * builds a ReportDocument from fixed Thai data and checks its texts, text styles, item counts,
 * positions on the paper and golden dumps. Card types without a layout must give no document, and
 * the PDF writer must embed the Thai font. Card() and Envelope() give the baseline data, and each
 * test changes only the fields it checks. Tests that need a picture first write a JPEG into m_dir,
 * which lasts for the whole test object.
 */
#include "print/document_checks.h"
#include "print/pdf_writer.h"
#include "registers/animal_register.h"
#include "registers/customer_register.h"
#include "registers/envelope.h"
#include "registers/record_card.h"
#include "support/table_rows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Baseline card data that every card test starts from.
RecordCardData Card() {
    RecordCardData d;
    d.clinicName = QStringLiteral("คลินิกรักษาสัตว์เวลมอรา");
    // The spaces around this line must not reach the print: layout 1 expects "99 ถ.นิมมานเหมินท์
    // ต.สุเทพ", so the layout trims the line before joining it.
    d.clinicAddress1 = QStringLiteral(" 99 ถ.นิมมานเหมินท์ ");
    d.clinicAddress2 = QStringLiteral("ต.สุเทพ");
    d.clinicProvince = QStringLiteral("เชียงใหม่");
    d.clinicZip = QStringLiteral("50200");
    d.clinicTel = QStringLiteral("053-222333");
    d.clinicFax = QStringLiteral("053-222334");
    d.clinicEmail = QStringLiteral("vet@velmora.co.th");
    d.code = QStringLiteral("D001");
    d.name = QStringLiteral("โบ้");
    d.birth = QStringLiteral("10/01/2565");
    d.blood = QStringLiteral("DEA 1.1");
    return d;
}

// Forty characters of clinic name and eighty of address line: the longest
// the profile and the registers let a user type.
const QString kLongName = QStringLiteral("คลินิกรักษาสัตว์เวลมอราสาขาเชียงใหม่ใกล้ตลาด");
const QString kLongAddress =
    QStringLiteral("เลขที่ 123/45 หมู่บ้านสวนสวรรค์ ซอยพหลโยธิน 48 แยก 12 ถนนพหลโยธิน แขวงอนุสาวรีย์");

// Baseline envelope data for the golden and long-text tests; the envelopes test reads its own data
// from the database.
EnvelopeData Envelope() {
    EnvelopeData d;
    d.senderName = QStringLiteral("คลินิกเวลมอรา");
    d.senderAddress = QStringLiteral("99 ถ.นิมมาน เชียงใหม่ 50200");
    d.name = QStringLiteral("คุณสมชาย ใจดี");
    d.address1 = QStringLiteral("1 ซ.3");
    d.address2 = QStringLiteral("ต.ช้างเผือก");
    d.provinceZip = QStringLiteral("เชียงใหม่ 50300");
    return d;
}

// Counts the items of one kind over every page. The bool comparison adds 1 or 0 for each item.
int Count(const ReportDocument& doc, PlacedItem::Kind kind) {
    int n = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PlacedItem& item : doc.items(p))
            n += item.kind == kind;
    return n;
}

} // namespace

class TestRegisterPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordCardLayouts_data();
    void recordCardLayouts();
    void cardTypesWithoutALayoutPrintNothing_data();
    void cardTypesWithoutALayoutPrintNothing();
    void envelopes_data();
    void envelopes();
    void cardPdfCarriesTheThaiFont();
    void layoutsMatchGoldenFiles_data();
    void layoutsMatchGoldenFiles();
    void longThaiTextsStayOnThePaper_data();
    void longThaiTextsStayOnThePaper();

private:
    // Holds the pictures and the PDF the tests write; the directory is removed with the test
    // object.
    QTemporaryDir m_dir;
};

// contact lists the lines the contact block must print, joined by newlines, and an empty entry
// means no line. clinicNames is how many separate texts equal the clinic name. Card type "0" to
// "3" selects layouts 1 to 4.
void TestRegisterPrint::recordCardLayouts_data() {
    QTest::addColumn<QString>("cardType");
    QTest::addColumn<bool>("withFaxAndEmail");
    QTest::addColumn<QStringList>("contact");
    QTest::addColumn<bool>("signatures");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<int>("clinicNames");
    const QString phones = QStringLiteral("โทร. 053-222333  แฟกซ์. 053-222334");
    // Layout 1 puts the address on one line and the province, zip and phone on the next, without
    // fax or e-mail.
    QTest::newRow("0: layout 1") << "0" << true
                                 << QStringList{"99 ถ.นิมมานเหมินท์ ต.สุเทพ",
                                                "เชียงใหม่ 50200 053-222333"}
                                 << true << false << 1;
    QTest::newRow("1: layout 2") << "1" << true << QStringList{phones, "อีเมล์. vet@velmora.co.th"}
                                 << true << false << 1;
    // The second line is empty here. The test removes it before joining, so the contact block is
    // the phone line alone.
    QTest::newRow("1: layout 2 without fax and e-mail")
        << "1" << false << QStringList{"โทร. 053-222333", ""} << true << false << 1;
    // Layouts 3 and 4 indent the e-mail line by two spaces, print the clinic name twice and place
    // the picture. Layout 3 has no signature labels.
    QTest::newRow("2: layout 3") << "2" << true << QStringList{phones, "  อีเมล์. vet@velmora.co.th"}
                                 << false << true << 2;
    QTest::newRow("3: layout 4") << "3" << true << QStringList{phones, "  อีเมล์. vet@velmora.co.th"}
                                 << true << true << 2;
}

void TestRegisterPrint::recordCardLayouts() {
    QFETCH(QString, cardType);
    QFETCH(bool, withFaxAndEmail);
    QFETCH(QStringList, contact);
    QFETCH(bool, signatures);
    QFETCH(bool, picture);
    QFETCH(int, clinicNames);
    RecordCardData data = Card();
    // A cleared fax and a spaces-only e-mail must both count as absent.
    if (!withFaxAndEmail) {
        data.clinicFax.clear();
        data.clinicEmail = QStringLiteral("  ");
    }
    data.picturePath = m_dir.filePath(QStringLiteral("D001.jpg"));
    QVERIFY(SaveJpeg(data.picturePath, Qt::darkGreen));

    const std::optional<ReportDocument> card = RecordCardDocument(cardType, data);
    QVERIFY(card);
    QVERIFY2(card->isValid(), qPrintable(card->errors().join(u'\n')));
    QCOMPARE(card->pageCount(), 1);
    const QStringList texts = card->texts();
    QCOMPARE(texts.count(data.clinicName), clinicNames);
    // The contact block is a single text item with one line per non-empty entry, so the expected
    // lines are joined with '\n'.
    contact.removeAll(QString());
    QVERIFY2(texts.contains(contact.join(u'\n')), qPrintable(texts.join(u'|')));
    // Label and value side by side, in this order.
    const QStringList pairs = {"เลขที่",      "D001",       "ชื่อ",     "โบ้",
                               "ว.ด.ป.เกิด", "10/01/2565", "หมู่โลหิต", "DEA 1.1"};
    // The labels and values must follow one another in the document's text order, starting from
    // the first label.
    const int at = texts.indexOf(pairs.first());
    QVERIFY(at >= 0);
    QCOMPARE(texts.mid(at, pairs.size()), pairs);
    for (const char* fixed : {"โปรดนำบัตรนี้มาแสดงทุกครั้งที่ใช้บริการ", "วันที่ /  เวลานัด", "แพทย์"})
        QVERIFY2(texts.contains(QString::fromUtf8(fixed)), fixed);
    QCOMPARE(texts.contains(QStringLiteral("ผู้อนุมัติ")), signatures);
    QCOMPARE(texts.contains(QStringLiteral("เจ้าของบัตร")), signatures);
    QCOMPARE(Count(*card, PlacedItem::Kind::Picture), picture ? 1 : 0);
    // Every item stays on the paper inside the margins.
    const QRectF paper = QRectF(QPointF(8, 8), card->pageSizeMm() - QSizeF(16, 16))
                             .adjusted(-0.01, -0.01, 0.01, 0.01);
    for (const PlacedItem& item : card->items(0)) {
        const QRectF r = item.rectMm.normalized();
        QVERIFY2(paper.contains(r.topLeft()) && paper.contains(r.bottomRight()),
                 qPrintable(item.text));
    }
}

// Covers "4", one past the last layout, and "9". It also covers an empty type, "00" (a zero in two
// digits) and a letter; none of them may yield a document.
void TestRegisterPrint::cardTypesWithoutALayoutPrintNothing_data() {
    QTest::addColumn<QString>("cardType");
    QTest::newRow("9") << "9";
    QTest::newRow("4") << "4";
    QTest::newRow("empty") << "";
    QTest::newRow("two digits") << "00";
    QTest::newRow("letter") << "a";
}

void TestRegisterPrint::cardTypesWithoutALayoutPrintNothing() {
    QFETCH(QString, cardType);
    QVERIFY(!RecordCardDocument(cardType, Card()));
}

// An animal's envelope goes to its owner, not to the animal's name.
void TestRegisterPrint::envelopes_data() {
    QTest::addColumn<bool>("animal");
    QTest::addColumn<QString>("addressee");
    QTest::newRow("customer") << false << QStringLiteral("ร้านเพ็ทช็อป");
    QTest::newRow("animal, to its owner") << true << QStringLiteral("คุณสมชาย ใจดี");
}

void TestRegisterPrint::envelopes() {
    QFETCH(bool, animal);
    QFETCH(QString, addressee);
    TempClinic clinic;
    // The clinic name is stored with spaces on both sides and must print trimmed. of_add2 is
    // empty, so the sender address joins add1, add4 and the zip: "99 ถ.นิมมาน เชียงใหม่ 50200".
    QVERIFY(
        clinic.exec(QStringLiteral("update kelsys set of_name = :n, of_add1 = :a1, of_add2 = '', "
                                   "of_add4 = :a4, of_zip = :z"),
                    {{QStringLiteral("n"), QStringLiteral("  คลินิกเวลมอรา  ")},
                     {QStringLiteral("a1"), QStringLiteral("99 ถ.นิมมาน")},
                     {QStringLiteral("a4"), QStringLiteral("เชียงใหม่")},
                     {QStringLiteral("z"), QStringLiteral("50200")}}));
    QVariantMap row = {{QStringLiteral("cust_no"), QStringLiteral("K01")},
                       {QStringLiteral("cust_name"), animal ? QStringLiteral("โบ้") : addressee},
                       {QStringLiteral("cust_add1"), QStringLiteral("1 ซ.3")},
                       {QStringLiteral("cust_add2"), QStringLiteral("ต.ช้างเผือก")},
                       {QStringLiteral("cust_add4"), QStringLiteral("เชียงใหม่")},
                       {QStringLiteral("cust_zip"), QStringLiteral("50300")}};
    // Only animal rows have an owner. The envelope addresses the owner, while cust_name holds the
    // animal's name "โบ้".
    if (animal)
        row.insert(QStringLiteral("cust_owner"), addressee);
    QVERIFY(InsertRow(clinic, animal ? QStringLiteral("cust_animal") : QStringLiteral("customer"),
                      row));
    const RegisterConfig config = animal ? AnimalRegisterConfig() : CustomerRegisterConfig();

    EnvelopeData data;
    QString error;
    QVERIFY2(ReadEnvelopeData(clinic.db, config, QStringLiteral("K01"), &data, &error),
             qPrintable(error));
    const ReportDocument doc = EnvelopeDocument(data);
    QVERIFY(doc.isValid());
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.pageSizeMm(), QSizeF(210, 297));
    // Four texts in this order: sender name, sender address, the label, then the addressee block.
    // The block has one line each for the name, add1 and add2, then add4 and the zip joined by a
    // space.
    QCOMPARE(doc.texts(), (QStringList{"คลินิกเวลมอรา", "99 ถ.นิมมาน เชียงใหม่ 50200", "กรุณาส่ง",
                                       addressee + "\n1 ซ.3\nต.ช้างเผือก\nเชียงใหม่ 50300"}));
    for (const PlacedItem& item : doc.items(0)) {
        if (item.text == QStringLiteral("กรุณาส่ง")) {
            QVERIFY(doc.textStyle(item.index).font.bold());
            QVERIFY(doc.textStyle(item.index).font.italic());
        }
    }
    // A row deleted meanwhile prints nothing and is no error.
    QVERIFY(!ReadEnvelopeData(clinic.db, config, QStringLiteral("GONE"), &data, &error));
    QCOMPARE(error, QString());
}

// Checks the PDF header and an embedded TrueType font program (the /FontFile2 key of the PDF
// format) whose base font is named Laksaman.
void TestRegisterPrint::cardPdfCarriesTheThaiFont() {
    const std::optional<ReportDocument> card = RecordCardDocument(QStringLiteral("0"), Card());
    QVERIFY(card);
    const QString path = m_dir.filePath(QStringLiteral("card.pdf"));
    QString error;
    QVERIFY2(WriteReportPdf(*card, path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-1."));
    QVERIFY(pdf.contains("/FontFile2"));
    QVERIFY(pdf.contains("/BaseFont /Laksaman"));
}

void TestRegisterPrint::layoutsMatchGoldenFiles_data() {
    // Card types "0" to "3" pair with card_1.txt to card_4.txt.
    QTest::addColumn<QString>("cardType"); // empty: the envelope
    QTest::addColumn<QString>("golden");
    QTest::newRow("envelope") << QString() << "envelope.txt";
    for (int layout = 1; layout <= 4; ++layout)
        QTest::addRow("card layout %d", layout)
            << QString::number(layout - 1) << QStringLiteral("card_%1.txt").arg(layout);
}

void TestRegisterPrint::layoutsMatchGoldenFiles() {
    QFETCH(QString, cardType);
    QFETCH(QString, golden);
    RecordCardData data = Card();
    data.picturePath = m_dir.filePath(QStringLiteral("D001.jpg"));
    QVERIFY(SaveJpeg(data.picturePath, Qt::darkGreen));
    // The optional is dereferenced without a check; the rows use only types "0" to "3", which
    // recordCardLayouts shows all have layouts.
    const ReportDocument doc =
        cardType.isEmpty() ? EnvelopeDocument(Envelope()) : *RecordCardDocument(cardType, data);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // The golden file sits beside this source file, so the comparison does not depend on the
    // directory the test runs from.
    CompareWithGolden(doc.dump(), GoldenFileBeside(__FILE__, golden));
}

void TestRegisterPrint::longThaiTextsStayOnThePaper_data() {
    QTest::addColumn<QString>("cardType"); // empty: the envelope
    QTest::newRow("envelope") << QString();
    for (int layout = 1; layout <= 4; ++layout)
        QTest::addRow("card layout %d", layout) << QString::number(layout - 1);
}

void TestRegisterPrint::longThaiTextsStayOnThePaper() {
    QFETCH(QString, cardType);
    ReportDocument doc;
    // Each listed text must appear as one whole item, so the layout may shrink these texts but
    // must not cut or split them.
    QStringList whole; // texts that must print whole, if smaller
    if (cardType.isEmpty()) {
        EnvelopeData data = Envelope();
        data.senderName = kLongName;
        // Two long address lines joined by a space make the longest sender address.
        data.senderAddress = kLongAddress + QLatin1Char(' ') + kLongAddress;
        data.name = kLongName + kLongName; // the 80 characters of a customer's name
        data.address1 = kLongAddress;
        data.address2 = kLongAddress;
        data.provinceZip = QStringLiteral("พระนครศรีอยุธยา 13000");
        doc = EnvelopeDocument(data);
        whole << kLongName << data.senderAddress
              << QStringList{data.name, data.address1, data.address2, data.provinceZip}.join(u'\n');
    } else {
        RecordCardData data = Card();
        data.clinicName = kLongName;
        data.clinicAddress1 = kLongAddress;
        data.clinicProvince = QStringLiteral("พระนครศรีอยุธยา");
        data.clinicEmail = QStringLiteral("appointments.velmora.clinic@example.co.th");
        data.name = kLongName + kLongName; // an animal's name may take 80 characters
        data.picturePath = m_dir.filePath(QStringLiteral("D001.jpg"));
        QVERIFY(SaveJpeg(data.picturePath, Qt::darkGreen));
        doc = *RecordCardDocument(cardType, data);
        // The expected contact block comes from the same function the layout uses, so it follows
        // that layout's rules for joining and skipping lines; empty lines are removed as in
        // recordCardLayouts.
        QStringList contact = RecordCardContactLines(RecordCardLayout(cardType), data);
        contact.removeAll(QString());
        whole << kLongName << contact.join(u'\n');
    }
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(doc.pageCount(), 1);
    VELMORA_VERIFY_INSIDE_BOXES(doc);
    const QStringList texts = doc.texts();
    for (const QString& text : whole)
        QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral("\n") + doc.dump()));
}

// Starts a GUI-capable application object, as QTEST_MAIN does when Qt GUI is linked. Font
// measuring and picture painting need one.
QTEST_MAIN(TestRegisterPrint)
#include "test_register_print.moc"
