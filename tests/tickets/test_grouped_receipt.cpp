/*
 * Builds grouped receipts through GroupedReceiptDocument and checks the placed document they
 * produce. Visit() supplies one fixed receipt, and most tests copy it and change only the field
 * under test. The checks cover the group caption lookup, the order of detail and group footer
 * bands, the printed totals and their Thai words, header and footer wording, pre-printed
 * stationery, margin clamping, golden dumps, the PDF font, text overflow and the dashed voucher
 * number. initTestCase must run first, because it writes the logo that several tests load from the
 * temporary directory.
 */
#include "common/thai_text.h"
#include "print/document_checks.h"
#include "tickets/grouped_receipt.h"
#include "tickets/receipt_form.h"
#include "tickets/receipt_test_data.h"
#include "tickets/ticket_receipt_layouts.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A visit's grouped receipt: grooming entered first, then two drugs, a line
// without a group and a second grooming line.
GroupedReceipt Visit() {
    GroupedReceipt r;
    r.settings = SampleSettings();
    r.title = QStringLiteral("ใบเสร็จรับเงิน");
    r.servNo = QStringLiteral("CLN01000042");
    r.date = QStringLiteral("15/03/2567");
    r.credit = QStringLiteral("30 ว.");
    r.dueDate = QStringLiteral("14/04/2567");
    r.sellerCaption = QStringLiteral("รหัสแพทย์");
    r.sellerCode = QStringLiteral("D01");
    r.buyerCaption = QStringLiteral("เพื่อรักษา  ");
    r.buyerName = QStringLiteral("โบ้");
    // The fourth argument is the group code, so these lines fall into groups "15", "03", none,
    // "03" and "15". The line priced 180 carries an extra argument of 10, and the totals below
    // count that line as 162.
    r.lines = {SampleLine(10, "G01", "อาบน้ำตัดขน", "15", 1, 350),
               SampleLine(11, "M01", "ยาถ่ายพยาธิ", "03", 2, 60.25),
               SampleLine(12, "X01", "ค่าจอดรถ", "", 1, 20),
               SampleLine(13, "M02", "ยาหยอดหู", "03", 1, 180, 10),
               SampleLine(14, "G02", "ตัดเล็บ", "15", 1, 50)};
    // The total is stored by hand rather than summed: 350 + 2 × 60.25 + 20 + 162 + 50 = 702.50,
    // which must match the footer figure and the group sums 20 + 282.50 + 400.
    r.total = 350 + 120.5 + 20 + 162 + 50;
    return r;
}

} // namespace

// QtTest runs the private slots in declaration order and feeds each _data slot's rows to the slot
// of the same name.
class TestGroupedReceipt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void groupCaptions_data();
    void groupCaptions();
    void linesSumUnderTheirGroupsCaptions();
    void figuresAddUpToTheStoredTotal_data();
    void figuresAddUpToTheStoredTotal();
    void totalPrintsOnceOnTheLastPage();
    void eachTicketKindBringsItsTitleSellerBuyerAndTotal_data();
    void eachTicketKindBringsItsTitleSellerBuyerAndTotal();
    void preprintedStationeryGetsTheDataAlone();
    void marginsFromTheSettings_data();
    void marginsFromTheSettings();
    void matchesGoldenFiles_data();
    void matchesGoldenFiles();
    void pdfCarriesTheThaiFont();
    void longTextsStayInTheirBoxes();
    void dashedVoucherNumber_data();
    void dashedVoucherNumber();

private:
    // Owns the logo and the written PDF, and is removed together with the test object.
    QTemporaryDir m_dir;
    QString m_logo;
};

// If the logo cannot be written, the whole run stops here, before any test that loads m_logo.
void TestGroupedReceipt::initTestCase() {
    m_logo = m_dir.filePath(QStringLiteral("logo.bmp"));
    QVERIFY(SaveLogo(m_logo));
}

void TestGroupedReceipt::groupCaptions_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    const QStringList captions = {"ค่าบริการทางการแพทย์",
                                  "ค่าบริการโรงพยาบาล",
                                  "ค่ายา",
                                  "ค่าเวชภัณฑ์",
                                  "ค่าวัคซีน",
                                  "ค่าหัตถการ",
                                  "ค่าตรวจรักษา/อุปกรณ์การแพทย์",
                                  "ค่าตรวจทางห้องปฏิบัตการ",
                                  "ค่าตรวจวินิจฉัยด้วยรังสีเทคนิค",
                                  "ค่าผ่าตัด",
                                  "ค่าสินค้า Petshop",
                                  "ค่าอาหาร Petshop",
                                  "ค่าอาหารรักษาโรค Petshop",
                                  "ค่ายา/อาหารเสริม Petshop",
                                  "ค่า Grooming",
                                  "ค่าฝากเลี้ยง/Admit",
                                  "ค่าบริการนอกสถานที่",
                                  "ค่าบริการอื่นๆ"};
    for (int i = 0; i < captions.size(); ++i) {
        // The codes are two-digit and zero-padded, "01" up to "18", and they follow the list's
        // order.
        const QString code = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        QTest::addRow("%s", qPrintable(code)) << code << captions.at(i);
    }
    // Blanks around a code are ignored, but the next loop shows that a trailing blank after a
    // single digit is not enough to match.
    QTest::newRow("blanks around") << " 03 "
                                   << "ค่ายา";
    // The fees, captioned as the product register captions their group.
    QTest::newRow("0") << "0"
                       << "ค่าตรวจรักษา";
    // Codes out of range ("00", "19"), codes without their leading zero ("3"), codes padded to
    // three digits and codes that are not numbers all yield an empty caption.
    for (const char* other : {"", "00", "19", "99", "3", "003", "0x", "1 ", "a1"})
        QTest::addRow("other \"%s\"", other) << QString::fromLatin1(other) << QString();
}

void TestGroupedReceipt::groupCaptions() {
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QCOMPARE(GroupCaption(code), caption);
}

// The groups print in code order, with the line that has no group first, then "03", then "15". G01
// was entered first yet prints fourth, while lines keep their entry order inside a group.
void TestGroupedReceipt::linesSumUnderTheirGroupsCaptions() {
    const ReportDocument doc = GroupedReceiptDocument(Visit());
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(doc.pageCount(), 1);
    // By group, and in the order entered within a group; each line prints
    // its description only.
    QCOMPARE(TextsOfBand(doc, BandKind::Detail),
             (QStringList{"ค่าจอดรถ", "ยาถ่ายพยาธิ", "ยาหยอดหู", "อาบน้ำตัดขน", "ตัดเล็บ"}));
    // A footer per group: its caption (empty for a line without a known
    // group), its code and the sum of its own lines only.
    QCOMPARE(TextsOfBand(doc, BandKind::GroupFooter),
             (QStringList{"", "", "20.00", "ค่ายา", "03", "282.50", "ค่า Grooming", "15", "400.00"}));
    // Collecting both bands in placement order shows that each footer directly follows its own
    // group's lines: 282.50 = 120.50 + 162 and 400.00 = 350 + 50.
    QStringList sequence;
    for (const PlacedItem& item : doc.items(0))
        if (item.kind == PlacedItem::Kind::Text &&
            (item.band == BandKind::Detail || item.band == BandKind::GroupFooter))
            sequence << item.text;
    QCOMPARE(sequence,
             (QStringList{"ค่าจอดรถ", "", "", "20.00", "ยาถ่ายพยาธิ", "ยาหยอดหู", "ค่ายา", "03",
                          "282.50", "อาบน้ำตัดขน", "ตัดเล็บ", "ค่า Grooming", "15", "400.00"}));
    // No sum, discount or VAT rows: the total alone.
    const QStringList foot = TextsOfBand(doc, BandKind::PageFooter);
    QCOMPARE(foot,
             (QStringList{"รวมทั้งสิ้น", "702.50", "< เจ็ดร้อยสองบาท ห้าสิบสตางค์ >", "ลูกค้า", "ผู้รับเงิน"}));
}

void TestGroupedReceipt::figuresAddUpToTheStoredTotal_data() {
    // The rows come from the shared tax cases. Each row sets the ticket, totals and settings
    // through ApplyTaxCase below.
    AddTaxCaseColumns();
    AddTaxCaseRows(QString());
}

void TestGroupedReceipt::figuresAddUpToTheStoredTotal() {
    TicketReceipt r;
    r.settings = SampleSettings();
    r.title = r.settings.title;
    r.ticket.servNo = QStringLiteral("CLN01000042");
    r.lines = TaxCaseLines();
    ApplyTaxCase(&r.ticket, &r.totals, &r.settings);
    TicketReceiptWording w;
    w.buyerCaption = QStringLiteral("ลูกค้า");
    w.sellerCodeCaption = QStringLiteral("รหัสพนักงาน");
    // The ticket receipt is converted by TicketGroupedReceipt before layout, so this test also
    // checks that conversion.
    const ReportDocument doc = GroupedReceiptDocument(TicketGroupedReceipt(r, w));
    VerifyFiguresAddUp(doc, BandKind::GroupFooter, r.ticket.total);
    // The discount caption appears only when the ticket has a discount, and the tax caption only
    // when it has tax.
    QCOMPARE(doc.texts().contains(QStringLiteral("ส่วนลด")), r.ticket.sdisc != 0);
    QCOMPARE(doc.texts().contains(QStringLiteral("ภาษี")), r.ticket.stax != 0);
}

void TestGroupedReceipt::totalPrintsOnceOnTheLastPage() {
    GroupedReceipt r = Visit();
    // Each added line gets its own group, "01" to "08", so it also brings its own footer. The
    // total grows by 8 × 100 to 1502.50.
    for (int i = 0; i < 8; ++i)
        r.lines << SampleLine(100 + i, "V", QStringLiteral("วัคซีน %1").arg(i + 1),
                              QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), 1, 100);
    r.total += 800;
    VerifyTotalOnTheLastPageOnly(GroupedReceiptDocument(r), r.total);
}

void TestGroupedReceipt::eachTicketKindBringsItsTitleSellerBuyerAndTotal_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sellerCaption");
    QTest::addColumn<QString>("buyerCaption");
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("totalText");
    // The expected figures show thousands separators and two decimals, so 1234.5 prints as
    // "1,234.50".
    QTest::newRow("visit") << "ใบเสร็จรับเงิน"
                           << "รหัสแพทย์"
                           << "เพื่อรักษา  "
                           << "โบ้" << 1234.5 << "1,234.50";
    QTest::newRow("counter sale") << "ใบเสร็จรับเงิน/ใบกำกับภาษี"
                                  << "รหัสพนักงาน"
                                  << "ลูกค้า"
                                  << "ร้านเพ็ทช็อป" << 1000000.0 << "1,000,000.00";
    // A discount larger than the sum leaves a negative total: no words for it.
    QTest::newRow("negative total") << "ใบเสร็จรับเงิน"
                                    << "รหัสแพทย์"
                                    << "เพื่อรักษา  "
                                    << "โบ้" << -10.0 << "-10.00";
}

void TestGroupedReceipt::eachTicketKindBringsItsTitleSellerBuyerAndTotal() {
    QFETCH(QString, title);
    QFETCH(QString, sellerCaption);
    QFETCH(QString, buyerCaption);
    QFETCH(QString, buyer);
    QFETCH(double, total);
    QFETCH(QString, totalText);
    GroupedReceipt r = Visit();
    r.title = title;
    r.sellerCaption = sellerCaption;
    r.buyerCaption = buyerCaption;
    r.buyerName = buyer;
    r.total = total;
    const ReportDocument doc = GroupedReceiptDocument(r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(doc.title(), title);
    const QStringList head = TextsOfBand(doc, BandKind::PageHeader);
    // The title must be the very first text in the page header.
    QCOMPARE(head.first(), title);
    for (const QStringList& pair :
         {QStringList{"เลขที่", "CLN01000042"}, QStringList{"วันที่", "15/03/2567"},
          QStringList{"เครดิต", "30 ว."}, QStringList{"วันครบชำระ", "14/04/2567"},
          QStringList{sellerCaption, "D01"}, QStringList{buyerCaption, buyer}}) {
        // Each caption must be followed immediately by its value. If the caption is missing,
        // indexOf gives -1 and the check fails; head.value gives an empty string past the end
        // instead of failing out of range.
        const int at = int(head.indexOf(pair.first()));
        QVERIFY2(at >= 0 && head.value(at + 1) == pair.last(), qPrintable(head.join(u'|')));
    }
    // The clinic's heading with its tax-id line; no owner, address or treatment.
    for (const char* text : {"คลินิกรักษาสัตว์เวลมอรา", " 99 ถ.นิมมานเหมินท์ ต.สุเทพ เชียงใหม่ 50200",
                             " Tel. 053-222333 Fax. 053-222334 Email : vet@velmora.co.th",
                             "เลขประจำตัวผู้เสียภาษี  0505561000123"})
        QVERIFY2(head.contains(QString::fromUtf8(text)), text);
    for (const char* absent : {"ได้รับเงินจาก", "ที่อยู่", "รักษาอาการ"})
        QVERIFY2(!doc.texts().contains(QString::fromUtf8(absent)), absent);
    const QStringList foot = TextsOfBand(doc, BandKind::PageFooter);
    // The footer opens with the total caption, the formatted figure and the Thai words wrapped in
    // angle brackets.
    QCOMPARE(foot.mid(0, 3),
             (QStringList{"รวมทั้งสิ้น", totalText, u'<' + MoneyToThaiWords(total) + u'>'}));
}

void TestGroupedReceipt::preprintedStationeryGetsTheDataAlone() {
    GroupedReceipt r = Visit();
    r.settings.logo = true;
    r.logoPath = m_logo;
    // Both documents come from the same receipt with the logo on; only the pre-printed flag
    // differs between them.
    const ReportDocument plain = GroupedReceiptDocument(r);
    r.settings.preprinted = true;
    const ReportDocument preprinted = GroupedReceiptDocument(r);
    // These are the captions to compare between the plain and the pre-printed documents.
    VerifyPreprintedKeepsTheData(plain, preprinted,
                                 {"เลขที่", "วันที่", "เครดิต", "วันครบชำระ", "รหัสแพทย์", "เพื่อรักษา  ",
                                  "รายการ", "รวม", "รวมทั้งสิ้น", "ลูกค้า", "ผู้รับเงิน"});
    // The title, the clinic, the logo and every value still print.
    const QStringList texts = preprinted.texts();
    for (const char* kept : {"ใบเสร็จรับเงิน", "คลินิกรักษาสัตว์เวลมอรา", "CLN01000042", "D01", "โบ้",
                             "ค่ายา", "282.50", "702.50"})
        QVERIFY2(texts.contains(QString::fromUtf8(kept)), kept);
    // A picture entry in the dump shows that the logo is still drawn on pre-printed stationery.
    QVERIFY(preprinted.dump().contains(QStringLiteral(" picture ")));
}

void TestGroupedReceipt::marginsFromTheSettings_data() {
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("left");
    QTest::addColumn<QPointF>("titleAt");
    QTest::addColumn<double>("footBottom");
    // The bottom margin is 22 mm less the top one.
    QTest::newRow("top 5, left 8") << 5.0 << 8.0 << QPointF(8, 5) << 144.3 - 17;
    QTest::newRow("none") << 0.0 << 0.0 << QPointF(0, 0) << 144.3 - 22;
    // A top margin past 22 mm would put the bottom one below the paper's
    // edge: it is held at 0.
    QTest::newRow("top 30") << 30.0 << 8.0 << QPointF(8, 30) << 144.3;
    // A left margin that would push the receipt off the paper is held where
    // its right edge meets the paper's.
    QTest::newRow("left 40") << 5.0 << 40.0 << QPointF(215.9 - 195, 5) << 144.3 - 17;
}

void TestGroupedReceipt::marginsFromTheSettings() {
    QFETCH(double, top);
    QFETCH(double, left);
    QFETCH(QPointF, titleAt);
    QFETCH(double, footBottom);
    GroupedReceipt r = Visit();
    r.settings.top = top;
    r.settings.left = left;
    const ReportDocument doc = GroupedReceiptDocument(r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(doc.pageSizeMm(), QSizeF(215.9, 144.3));
    const QList<PlacedItem>& items = doc.items(0);
    // The title is the first item placed, and its corner lands exactly at the left and top
    // margins.
    QCOMPARE(items.first().text, QStringLiteral("ใบเสร็จรับเงิน"));
    QCOMPARE(items.first().rectMm.topLeft(), titleAt);
    double bottom = 0;
    for (const PlacedItem& item : items) {
        if (item.band == BandKind::PageFooter)
            bottom = std::max(bottom, item.rectMm.normalized().bottom());
        // Every item must end within the paper's width; the small tolerance absorbs floating-point
        // rounding.
        QVERIFY2(item.rectMm.normalized().right() <= 215.9 + 1e-6, qPrintable(item.text));
    }
    // Both values are compared in hundredths of a millimetre, so rounding noise does not fail the
    // check.
    QCOMPARE(qRound(bottom * 100), qRound(footBottom * 100));
}

void TestGroupedReceipt::matchesGoldenFiles_data() {
    QTest::addColumn<bool>("preprinted");
    QTest::addColumn<bool>("vat");
    QTest::addColumn<QString>("golden");
    QTest::newRow("plain, flat-rate") << false << false << "grouped_plain.txt";
    QTest::newRow("pre-printed, VAT, logo") << true << true << "grouped_preprinted.txt";
}

void TestGroupedReceipt::matchesGoldenFiles() {
    QFETCH(bool, preprinted);
    QFETCH(bool, vat);
    QFETCH(QString, golden);
    GroupedReceipt r = Visit();
    r.settings.preprinted = preprinted;
    r.settings.vat = vat;
    // The logo is switched on only in the pre-printed row, so the plain golden dump has no
    // picture.
    r.settings.logo = preprinted;
    r.logoPath = m_logo;
    const ReportDocument doc = GroupedReceiptDocument(r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // GoldenFileBeside looks for the expected dump next to this source file, as located through
    // __FILE__.
    CompareWithGolden(doc.dump(), GoldenFileBeside(__FILE__, golden));
}

void TestGroupedReceipt::pdfCarriesTheThaiFont() {
    // The PDF is written inside the temporary directory, which is removed with the test object.
    VerifyPdfWithThaiFont(GroupedReceiptDocument(Visit()),
                          m_dir.filePath(QStringLiteral("grouped.pdf")));
}

void TestGroupedReceipt::longTextsStayInTheirBoxes() {
    GroupedReceipt r = Visit();
    // LongestSettings supplies the longest settings texts; the buyer name is doubled to overflow
    // its box further.
    r.settings = LongestSettings();
    r.logoPath = m_logo;
    r.title = r.settings.title;
    r.buyerName = kLongName + kLongName;
    r.credit = QStringLiteral("120 ว.");
    r.sellerCode = QStringLiteral("DOCTOR0001");
    // Forty-five characters of description, and enough lines for a second page.
    for (int i = 0; i < 12; ++i)
        r.lines << SampleLine(100 + i, "L", kLongName.left(45), "05", 999999, 999.99);
    r.total = 999999999.99;
    const ReportDocument doc = GroupedReceiptDocument(r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // More than one page confirms that the long lines really overflowed before the box check runs.
    QVERIFY(doc.pageCount() > 1);
    VELMORA_VERIFY_INSIDE_BOXES(doc);
}

void TestGroupedReceipt::dashedVoucherNumber_data() {
    QTest::addColumn<QString>("servNo");
    QTest::addColumn<QString>("dashed");
    QTest::newRow("flat-rate") << "CLN01000042"
                               << "CLN0-1-000042";
    QTest::newRow("value added tax") << "CLV02123456"
                                     << "CLV0-2-123456";
}

void TestGroupedReceipt::dashedVoucherNumber() {
    QFETCH(QString, servNo);
    QFETCH(QString, dashed);
    QCOMPARE(DashedVoucherNumber(servNo), dashed);
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared inside this .cpp file.
QTEST_MAIN(TestGroupedReceipt)
#include "test_grouped_receipt.moc"
