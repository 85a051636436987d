// The goods-in slip: its amounts by tax system, the clinic's tax setting, the
// lot row, the voucher number, margins, pages, and its golden dump.

#include "print/document_checks.h"
#include "print/pdf_writer.h"
#include "stock/goods_in_document.h"
#include "stock_desk.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::test;

namespace {

// Builds one receipt line with the unit fixed and its amounts computed under the flat-rate mode,
// even for lines that VatReceipt later uses. For example, qty 2 at 50 with discount 10 comes to
// 90.
ReceiptLine Line(const QString& code, const QString& name, double qty, double unitPrice,
                 double discount, double taxRate, const QString& lot) {
    ReceiptLine l;
    l.code = code;
    l.name = name;
    l.qty = qty;
    l.unit = QStringLiteral("กล่อง");
    l.unitPrice = unitPrice;
    l.discount = discount;
    l.taxRate = taxRate;
    l.lot = lot;
    ComputeLineAmounts(&l, PurchaseMode::Flat);
    return l;
}

// A flat-rate receipt of two lines summing 120.00 with a bill discount of 5.
GoodsInData FlatReceipt() {
    GoodsInData d;
    d.mode = PurchaseMode::Flat;
    ReceiptHeader& h = d.header;
    h.invNo = QStringLiteral("AB013000042");
    h.date = QStringLiteral("15/01/2556");
    h.custNo = QStringLiteral("S01");
    h.custName = QStringLiteral("บริษัท ยาดี จำกัด");
    h.reference = QStringLiteral("INV-778");
    h.saleNo = QStringLiteral("E1");
    h.term = QStringLiteral("30 ว.");
    h.dueDate = QStringLiteral("14/02/2556");
    // The lines come to 90.00 and 30.00, so the line sum is 120.00, and this bill discount of 5
    // leaves the grand total of 115.00 that the tests expect.
    h.billDiscount = 5;
    d.lines = {Line("P1", "อะม็อกซี่ 500", 2, 50, 10, 7, "LOT-7"),
               Line("P2", "ผ้าก๊อซ", 1, 30, 0, 0, "")};
    d.supplier.address1 = QStringLiteral(" 12 ถ.สุขุมวิท ");
    d.supplier.address2 = QStringLiteral("แขวงคลองเตย");
    d.supplier.address4 = QStringLiteral("กรุงเทพฯ");
    d.supplier.zip = QStringLiteral("10110");
    d.supplier.tel = QStringLiteral("02-1234567");
    GoodsInClinic& c = d.clinic;
    c.name = QStringLiteral("คลินิกรักษาสัตว์เวลมอรา");
    c.taxId = QStringLiteral("0505551000123");
    c.address1 = QStringLiteral("99 ถ.นิมมานเหมินท์ ");
    c.address2 = QStringLiteral("ต.สุเทพ");
    c.address4 = QStringLiteral("เชียงใหม่");
    c.zip = QStringLiteral("50200");
    c.tel = QStringLiteral("053-222333");
    c.email = QStringLiteral("vet@velmora.co.th");
    // The value "0" marks a clinic without value added tax, and the footer's tax caption, rate and
    // % are then not placed.
    c.haveVat = QStringLiteral("0");
    // These are margins in millimetres: headingAndMargins shows the title's top-left corner placed
    // at (left, top).
    c.top = 10;
    c.left = 12;
    c.logo = false;
    return d;
}

// A value added tax receipt: nets of 100.00 at 7 % and 50.00 at 0 %.
GoodsInData VatReceipt() {
    // Starts from the flat receipt so the supplier and clinic stay the same; only the mode,
    // number, discount, tax rate, lines and tax setting change.
    GoodsInData d = FlatReceipt();
    d.mode = PurchaseMode::Vat;
    d.header.invNo = QStringLiteral("XY014000007");
    d.header.billDiscount = 0;
    // 7 % of the first line's net of 100.00 is 7.00, and the second line is at 0 %, so the grand
    // total is 150.00 + 7.00 = 157.00.
    d.header.taxRate = 7;
    d.lines = {Line("P1", "อะม็อกซี่ 500", 4, 25, 0, 7, ""), Line("P2", "ผ้าก๊อซ", 2, 25, 0, 0, "")};
    d.clinic.haveVat = QStringLiteral("1");
    return d;
}

// The placed text items of the footer of a page, by text.
QStringList FooterTexts(const ReportDocument& doc, int page) {
    // Texts are gathered in the order the page holds them, so comparing with an expected list also
    // checks the order of the footer.
    QStringList out;
    for (const PlacedItem& item : doc.items(page))
        if (item.kind == PlacedItem::Kind::Text && item.band == BandKind::PageFooter)
            out << item.text;
    return out;
}

// Searches page by page and returns the first item whose text matches exactly, or nullptr when
// none does; a repeated text only ever yields its first placement.
const PlacedItem* Find(const ReportDocument& doc, const QString& text) {
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PlacedItem& item : doc.items(p))
            if (item.text == text)
                return &item;
    return nullptr;
}

} // namespace

class TestGoodsInDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amountsByTaxSystem_data();
    void amountsByTaxSystem();
    void clinicTaxSettingHidesCaptions_data();
    void clinicTaxSettingHidesCaptions();
    void aLotPrintsUnderItsLine();
    void headingAndMargins();
    void emptyReceiptPrintsItsFrame();
    void everyPageCarriesTheWholeTotals();
    void readsTheReceiptFromTheDatabase();
    void matchesGoldenFile();
    void pdfCarriesTheThaiFont();

private:
    // Holds the logo and PDF that the tests write, for as long as the test object lives.
    QTemporaryDir m_dir;
};

void TestGoodsInDocument::amountsByTaxSystem_data() {
    QTest::addColumn<bool>("vat");
    QTest::addColumn<QStringList>("footer");
    // "รวมเงิน ", line sum; discount; after discount; tax caption, rate, %,
    // tax amount; grand total and its words. Hidden items are not placed.
    QTest::newRow("flat-rate, discount 5")
        << false << QStringList{"รวมเงิน ", "120.00", "ส่วนลด",      "5.00",   "ราคาหลังหักส่วนลด",
                                "115.00",  "",       "รวมเงินทั้งสิ้น", "115.00", "< หนึ่งร้อยสิบห้าบาทถ้วน>",
                                "ผู้นำเข้า",  "ผู้จัดการ"};
    // With a bill discount of 0 the discount amount is placed as an empty text, while its captions
    // stay because this clinic has tax.
    QTest::newRow("value added tax") << true << QStringList{"รวมเงิน ",
                                                            "150.00",
                                                            "ส่วนลด",
                                                            "",
                                                            "ราคาหลังหักส่วนลด",
                                                            "150.00",
                                                            "ภาษี",
                                                            "7",
                                                            "%",
                                                            "7.00",
                                                            "รวมเงินทั้งสิ้น",
                                                            "157.00",
                                                            "< หนึ่งร้อยห้าสิบเจ็ดบาทถ้วน>",
                                                            "ผู้นำเข้า",
                                                            "ผู้จัดการ"};
}

void TestGoodsInDocument::amountsByTaxSystem() {
    QFETCH(bool, vat);
    QFETCH(QStringList, footer);
    const GoodsInData data = vat ? VatReceipt() : FlatReceipt();
    // The grand total is checked twice: once as computed here and once as printed in the footer
    // list.
    const GoodsInAmounts a = ComputeGoodsInAmounts(data);
    QCOMPARE(a.grandTotal, vat ? 157.0 : 115.0);
    const ReportDocument doc = GoodsInDocument(data);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // Two lines fit on one page, so the footer is read from page 0 only.
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(FooterTexts(doc, 0), footer);
}

void TestGoodsInDocument::clinicTaxSettingHidesCaptions_data() {
    QTest::addColumn<QString>("haveVat");
    QTest::addColumn<double>("discount");
    QTest::addColumn<bool>("taxCaption");
    QTest::addColumn<bool>("discountCaption");
    // Only a clinic without tax and without a bill discount loses the discount captions; a clinic
    // with tax keeps them even when there is no discount.
    QTest::newRow("clinic with tax, no discount") << "1" << 0.0 << true << true;
    QTest::newRow("clinic without tax, no discount") << "0" << 0.0 << false << false;
    QTest::newRow("clinic without tax, discount") << "0" << 5.0 << false << true;
}

void TestGoodsInDocument::clinicTaxSettingHidesCaptions() {
    QFETCH(QString, haveVat);
    QFETCH(double, discount);
    QFETCH(bool, taxCaption);
    QFETCH(bool, discountCaption);
    GoodsInData data = FlatReceipt();
    data.clinic.haveVat = haveVat;
    // The lines stay those of the flat receipt, so only the tax setting and the discount decide
    // which captions are placed.
    data.header.billDiscount = discount;
    const QStringList footer = FooterTexts(GoodsInDocument(data), 0);
    QCOMPARE(footer.contains(QStringLiteral("ภาษี")), taxCaption);
    QCOMPARE(footer.contains(QStringLiteral("%")), taxCaption);
    QCOMPARE(footer.contains(QStringLiteral("ส่วนลด")), discountCaption);
    QCOMPARE(footer.contains(QStringLiteral("ราคาหลังหักส่วนลด")), discountCaption);
}

void TestGoodsInDocument::aLotPrintsUnderItsLine() {
    const ReportDocument doc = GoodsInDocument(FlatReceipt());
    const PlacedItem* name = Find(doc, QStringLiteral("อะม็อกซี่ 500"));
    const PlacedItem* lot = Find(doc, QStringLiteral("LOT-7"));
    const PlacedItem* next = Find(doc, QStringLiteral("ผ้าก๊อซ"));
    QVERIFY(name && lot && next);
    // A slack of 0.01 mm lets the lot row touch the name's bottom edge despite floating-point
    // rounding of the positions.
    QVERIFY(lot->rectMm.top() >= name->rectMm.bottom() - 0.01);
    // The lot text is indented to the right of the product name.
    QVERIFY(lot->rectMm.left() > name->rectMm.left());
    // The line after the lot starts below it; a line without a lot has one row.
    QVERIFY(next->rectMm.top() >= lot->rectMm.bottom() - 0.01);
    // These are the line amounts: 2 × 50 less 10 is 90.00, and 1 × 30 is 30.00.
    QVERIFY(Find(doc, QStringLiteral("90.00")) && Find(doc, QStringLiteral("30.00")));
}

void TestGoodsInDocument::headingAndMargins() {
    GoodsInData data = FlatReceipt();
    data.clinic.top = 15;
    data.clinic.left = 20;
    const ReportDocument doc = GoodsInDocument(data);
    // This is US Letter, 8.5 × 11 inches, given in millimetres.
    QCOMPARE(doc.pageSizeMm(), QSizeF(215.9, 279.4));
    const PlacedItem* title = Find(doc, QStringLiteral("ใบนำเข้า"));
    QVERIFY(title);
    // The title's top-left corner sits exactly on the clinic's left and top margins of 20 and 15
    // mm.
    QCOMPARE(title->rectMm.topLeft(), QPointF(20, 15));
    const QStringList texts = doc.texts();
    // The voucher number AB013000042 prints split into the groups AB01, 3 and 000042.
    QVERIFY(texts.contains(QStringLiteral("AB01-3-000042")));
    QVERIFY(texts.contains(QStringLiteral("99 ถ.นิมมานเหมินท์ ต.สุเทพ เชียงใหม่ 50200 ")));
    QVERIFY(texts.contains(QStringLiteral(" Tel. 053-222333 Email : vet@velmora.co.th")));
    QVERIFY(texts.contains(QStringLiteral("เลขประจำตัวผู้เสียภาษี  0505551000123")));
    // The spaces around the supplier's first address line do not appear, and the parts are joined
    // with single spaces.
    QVERIFY(texts.contains(QStringLiteral("12 ถ.สุขุมวิท แขวงคลองเตย")));
    QVERIFY(texts.contains(QStringLiteral(" กรุงเทพฯ 10110 Tel. 02-1234567")));
    // Without the logo the clinic's name starts at the margin; with it, beside it.
    QCOMPARE(Find(doc, data.clinic.name)->rectMm.left(), 20.0);
    data.clinic.logo = true;
    data.logoPath = m_dir.filePath(QStringLiteral("logo.bmp"));
    // The logo file is written before the second document is built, so the layout has an image to
    // place.
    QVERIFY(SaveJpeg(data.logoPath, Qt::darkBlue));
    const ReportDocument withLogo = GoodsInDocument(data);
    QVERIFY(Find(withLogo, data.clinic.name)->rectMm.left() > 40);
    // The signatures not asked for are not printed.
    for (const char* hidden : {"ผู้ส่งของ", "ผู้รับเงิน"})
        QVERIFY(!texts.contains(QString::fromUtf8(hidden)));
    VELMORA_VERIFY_INSIDE_BOXES(doc);
}

void TestGoodsInDocument::emptyReceiptPrintsItsFrame() {
    GoodsInData data = FlatReceipt();
    // With no lines and the bill discount cleared, every amount is zero, so the footer shows 0.00
    // and the words for zero.
    data.lines.clear();
    data.header.billDiscount = 0;
    const ReportDocument doc = GoodsInDocument(data);
    QVERIFY(doc.isValid());
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY(doc.texts().contains(QStringLiteral("ใบนำเข้า")));
    QVERIFY(FooterTexts(doc, 0).contains(QStringLiteral("0.00")));
    QVERIFY(FooterTexts(doc, 0).contains(QStringLiteral("<ศูนย์บาทถ้วน>")));
}

void TestGoodsInDocument::everyPageCarriesTheWholeTotals() {
    GoodsInData data = FlatReceipt();
    data.lines.clear();
    // Sixty lines of 1 × 10 sum to 600.00, and the flat receipt's bill discount of 5 leaves
    // 595.00. Every second line also carries a lot row, so the lines run past one page.
    for (int i = 0; i < 60; ++i)
        data.lines << Line(QStringLiteral("P%1").arg(i), QStringLiteral("สินค้า %1").arg(i), 1, 10, 0,
                           0, i % 2 ? QStringLiteral("L%1").arg(i) : QString());
    const ReportDocument doc = GoodsInDocument(data);
    QVERIFY(doc.pageCount() >= 2);
    for (int page = 0; page < doc.pageCount(); ++page) {
        // Each page's footer must show the totals of the whole receipt, not only those of the
        // lines on that page.
        const QStringList footer = FooterTexts(doc, page);
        QVERIFY2(footer.contains(QStringLiteral("600.00")), qPrintable(footer.join(u'|')));
        QVERIFY(footer.contains(QStringLiteral("595.00")));
        bool heading = false;
        for (const PlacedItem& item : doc.items(page))
            heading |= item.text == QStringLiteral("ใบนำเข้า");
        QVERIFY(heading);
    }
    VELMORA_VERIFY_INSIDE_BOXES(doc);
}

void TestGoodsInDocument::readsTheReceiptFromTheDatabase() {
    StockDesk desk;
    QVERIFY(InsertProduct(desk.clinic, QStringLiteral("P1"), QStringLiteral("อะม็อกซี่")));
    // The clinic settings row supplies the name, tax setting and print margins that
    // ReadGoodsInData copies into data.clinic.
    QVERIFY(desk.clinic.exec(QStringLiteral(
        "update kelsys set of_name = 'คลินิกเวลมอรา', have_vat = '0', prn_top = 8, prn_left = 14")));
    ReceiptHeader h = StockDesk::header();
    h.billDiscount = 5;
    // 3 × 40 = 120, less the bill discount of 5, makes the grand total of 115 checked below.
    const QString invNo = desk.addReceipt(h);
    QVERIFY(desk.addLine(invNo, StockDesk::entry("P1", "L1", 3, 40)));
    GoodsInData data;
    QString error;
    QVERIFY2(ReadGoodsInData(desk.clinic.db, desk.clinic.session, invNo, PurchaseMode::Flat, &data,
                             &error),
             qPrintable(error));
    QCOMPARE(data.header.custName, QStringLiteral("บริษัท ยาดี จำกัด"));
    QCOMPARE(data.header.billDiscount, 5.0);
    QCOMPARE(data.lines.size(), 1);
    QCOMPARE(data.supplier.zip, QStringLiteral("10110"));
    QCOMPARE(data.clinic.name, QStringLiteral("คลินิกเวลมอรา"));
    QCOMPARE(data.clinic.top, 8.0);
    QCOMPARE(data.clinic.left, 14.0);
    // The logo reads as on before of_logo is written; the second read shows that the value "0"
    // turns it off.
    QVERIFY(data.clinic.logo);
    QCOMPARE(data.logoPath, desk.clinic.dataFolder() + QStringLiteral("logo.bmp"));
    QCOMPARE(ComputeGoodsInAmounts(data).grandTotal, 115.0);
    QVERIFY(desk.clinic.exec(QStringLiteral("update kelsys set of_logo = :logo"),
                             {{QStringLiteral("logo"), QByteArray("0")}}));
    QVERIFY(ReadGoodsInData(desk.clinic.db, desk.clinic.session, invNo, PurchaseMode::Flat, &data,
                            &error));
    QVERIFY(!data.clinic.logo);
    // A receipt deleted meanwhile prints nothing and is no error.
    QVERIFY(!ReadGoodsInData(desk.clinic.db, desk.clinic.session, QStringLiteral("AB013999999"),
                             PurchaseMode::Flat, &data, &error));
    // A false return with an empty error tells a missing receipt apart from a failed read.
    QCOMPARE(error, QString());
}

void TestGoodsInDocument::matchesGoldenFile() {
    const ReportDocument doc = GoodsInDocument(FlatReceipt());
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // The dump of the whole placed document must equal goods_in.txt, which lies next to this
    // source file.
    CompareWithGolden(doc.dump(), GoldenFileBeside(__FILE__, QStringLiteral("goods_in.txt")));
}

void TestGoodsInDocument::pdfCarriesTheThaiFont() {
    // Setting VELMORA_PDF_OUT keeps the PDF at a chosen path; otherwise it goes into the temporary
    // directory and is removed with it.
    const QString path = qEnvironmentVariableIsSet("VELMORA_PDF_OUT")
                             ? qEnvironmentVariable("VELMORA_PDF_OUT")
                             : m_dir.filePath(QStringLiteral("goods_in.pdf"));
    QString error;
    QVERIFY2(WriteReportPdf(GoodsInDocument(VatReceipt()), path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-1."));
    // /FontFile2 is the PDF key for an embedded TrueType font program, so the file carries the
    // font of its Thai text inside it.
    QVERIFY(pdf.contains("/FontFile2"));
}

QTEST_MAIN(TestGoodsInDocument)
#include "test_goods_in_document.moc"
