// What the counter sale prints: its half-page receipts and delivery notes
// (the visit's layouts with the sale's buyer, employee and title) and the
// grouped receipt it shares with the visit; goldens, PDFs and long texts of
// every layout, the till slips' too (their own rules are in
// test_sale_documents_slips).
#include "common/thai_text.h"
#include "print/document_checks.h"
#include "sales/test_sale_documents_data.h"
#include "support/temp_clinic.h"
#include "support/ticket_fixture.h"
#include "tickets/receipt_form.h"
#include "treatment/visit_receipt.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

using Layout = SaleReceiptLayout;

// The array is indexed by the enum's integer value, so its order must follow SaleReceiptLayout's
// declaration order. The data functions loop from 0 to Grouped and name their rows with it, so a
// layout added past the seventh needs a name here first.
QString LayoutName(Layout layout) {
    static const char* const names[] = {"half-page with codes",
                                        "delivery note with codes",
                                        "half-page numbered",
                                        "delivery note numbered",
                                        "slip with lines",
                                        "slip total only",
                                        "grouped"};
    return QString::fromLatin1(names[int(layout)]);
}

// longTextsStayInTheirBoxes uses this to hold only the two till slips to printing the customer's
// whole name.
bool IsSlip(Layout layout) {
    return layout == Layout::SlipWithLines || layout == Layout::SlipTotalOnly;
}

// Where the first text item reading `text` stands; null when none does.
QRectF RectOf(const ReportDocument& doc, const QString& text) {
    // Pages are scanned in order and items in placement order, so a text printed twice yields its
    // first place. The default QRectF returned on no match is null, which callers test with
    // isNull().
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const PlacedItem& item : doc.items(page))
            if (item.kind == PlacedItem::Kind::Text && item.text == text)
                return item.rectMm;
    return {};
}

// Each caption followed by its value among `texts`: "caption|value" pairs.
void VerifyPairs(const QStringList& texts, const QStringList& pairs) {
    // section(u'|', 0, 0) takes what precedes the first bar and section(u'|', 1) everything after
    // it, so "a|b|c" checks caption "a" against value "b|c".
    for (const QString& pair : pairs) {
        const QString caption = pair.section(u'|', 0, 0);
        const QString value = pair.section(u'|', 1);
        // indexOf finds the caption's first occurrence only, so a caption that repeats is paired
        // with whatever follows its first copy.
        const int at = int(texts.indexOf(caption));
        QVERIFY2(at >= 0, qPrintable(caption + QStringLiteral(" in ") + texts.join(u'|')));
        // QStringList::value gives an empty string past the end, so a caption printed last fails
        // the compare instead of reading out of range.
        QCOMPARE(texts.value(at + 1), value);
    }
}

} // namespace

// Each private slot is a QtTest test; a slot ending in _data fills the rows its namesake then runs
// once per row, reading the columns with QFETCH.
class TestSaleDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readsTheSaleItsCustomerAndTheSettings_data();
    void readsTheSaleItsCustomerAndTheSettings();
    void saleOfACustomerGoneFromTheRegisterKeepsItsName();
    void layoutChoice_data();
    void layoutChoice();
    void buyerAndEmployeeInTheirPlaces_data();
    void buyerAndEmployeeInTheirPlaces();
    void firstColumnHoldsCodesOrLineNumbers_data();
    void firstColumnHoldsCodesOrLineNumbers();
    void wordsBelowTheTotalsAndNoAppointment_data();
    void wordsBelowTheTotalsAndNoAppointment();
    void groupedReceiptGroupsTheLinesAsAVisitDoes();
    void groupedFiguresAddUpToTheStoredTotal_data();
    void groupedFiguresAddUpToTheStoredTotal();
    void totalPrintsOnceOnTheLastPage_data();
    void totalPrintsOnceOnTheLastPage();
    void preprintedStationeryGetsTheDataAlone_data();
    void preprintedStationeryGetsTheDataAlone();
    void matchesGoldenFiles_data();
    void matchesGoldenFiles();
    void pdfCarriesTheThaiFont_data();
    void pdfCarriesTheThaiFont();
    void longTextsStayInTheirBoxes_data();
    void longTextsStayInTheirBoxes();

private:
    // Lives as long as the test object, so the logo and every PDF written into it stay until the
    // run ends and are removed with it.
    QTemporaryDir m_dir;
    // Set once in initTestCase; the tests point logoPath and dataLogoPath (and the logo switches)
    // at this file.
    QString m_logo;
};

// Runs before any test; if the logo cannot be saved, QtTest runs none of the tests below.
void TestSaleDocuments::initTestCase() {
    m_logo = m_dir.filePath(QStringLiteral("logo.bmp"));
    QVERIFY(SaveLogo(m_logo));
}

// Only the clinic profile's line4 differs: "1" turns the slip logo on, while "0" and an empty
// string leave it off.
void TestSaleDocuments::readsTheSaleItsCustomerAndTheSettings_data() {
    QTest::addColumn<QString>("line4");
    QTest::addColumn<bool>("slipLogo");
    QTest::newRow("logo on the slips") << "1" << true;
    QTest::newRow("no logo on the slips") << "0" << false;
    QTest::newRow("never saved") << "" << false;
}

// Saves both settings tables, a customer and a two-line sale, then reads the sale back with
// ReadSaleReceipt and checks every field lands where the documents take it from.
void TestSaleDocuments::readsTheSaleItsCustomerAndTheSettings() {
    QFETCH(QString, line4);
    QFETCH(bool, slipLogo);
    TempClinic clinic;
    // The receipt settings: line2 becomes settings.title, line3 the sale's title, blank = 1
    // preprinted stationery, logo = 0 no page logo, f_per1 '1' turns VAT on, and prn_top and
    // prn_left the page margins.
    QVERIFY(clinic.exec(QStringLiteral(R"(
        update sevrsys set line2 = 'ใบเสร็จรับเงิน', line3 = 'ใบขายสินค้า', blank = 1, logo = 0,
            f_per1 = '1', prn_top = 4.5, prn_left = 7)")));
    // The profile gives the clinic's name and the slips' logo switch and margins; line4 goes in as
    // a bound value, so the "never saved" row stores an empty string.
    QVERIFY(clinic.exec(QStringLiteral(R"(
        update kelsys set of_name = 'คลินิกเวลมอรา', line4 = :line4, prn_top = 2.5, prn_left = 3)"),
                        {{QStringLiteral("line4"), line4}}));
    // The customer has since moved and changed the shop's name: the sale
    // keeps the name it was made out to, the address is the register's now.
    QVERIFY(InsertCustomer(clinic, QStringLiteral("C001"), QStringLiteral("ร้านใหม่"), QString(),
                           {{QStringLiteral("cust_add1"), QStringLiteral("88/8 ถ.ช้างคลาน")},
                            {QStringLiteral("cust_add2"), QStringLiteral(" ")},
                            {QStringLiteral("cust_add4"), QStringLiteral("เชียงใหม่")},
                            {QStringLiteral("cust_zip"), QStringLiteral("50100")}}));
    // Made out to kCustomer while the register now holds another shop name; the stored sum 150,
    // VAT 7 and total 157 are what the totals checks expect back.
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLV02000007"), QStringLiteral("2"),
                         QStringLiteral("C001"), kCustomer,
                         {{QStringLiteral("tax"), 7},
                          {QStringLiteral("maker_no"), QStringLiteral("S01")},
                          {QStringLiteral("sum"), 150.0},
                          {QStringLiteral("stax"), 7.0},
                          {QStringLiteral("total"), 157.0}}));
    // No tax_rate on this line, so it adds 50 to the sum but nothing to the VAT.
    QVERIFY(InsertTicketLine(clinic, QStringLiteral("CLV02000007"), QStringLiteral("G001"), 1, 50,
                             {{QStringLiteral("line_group"), QStringLiteral("12")}}));
    // Taxed at 7% on 100, which makes the whole VAT 7.00: 150 + 7 = 157.
    QVERIFY(InsertTicketLine(
        clinic, QStringLiteral("CLV02000007"), QStringLiteral("F001"), 1, 100,
        {{QStringLiteral("line_group"), QStringLiteral("03")}, {QStringLiteral("tax_rate"), 7.0}}));

    SaleReceipt r;
    bool found = false;
    QString error;
    // Taken on both sides of the read so printedAt can be shown to come from the clock during it.
    const QTime before = QTime::currentTime();
    QVERIFY2(ReadSaleReceipt(clinic.db, QStringLiteral("CLV02000007"), &r, &found, &error),
             qPrintable(error));
    const QTime after = QTime::currentTime();
    QVERIFY(found);
    QCOMPARE(r.settings.title, QStringLiteral("ใบเสร็จรับเงิน"));
    QCOMPARE(r.title, QStringLiteral("ใบขายสินค้า"));
    QVERIFY(r.settings.preprinted);
    QVERIFY(!r.settings.logo);
    QVERIFY(r.settings.vat);
    QCOMPARE(r.settings.top, 4.5);
    QCOMPARE(r.settings.left, 7.0);
    QCOMPARE(r.settings.clinic.name, QStringLiteral("คลินิกเวลมอรา"));
    // The slips take the clinic profile's switch and margins instead.
    QCOMPARE(r.slipLogo, slipLogo);
    QCOMPARE(r.slipTop, 2.5);
    QCOMPARE(r.slipLeft, 3.0);
    QCOMPARE(r.ticket.servNo, QStringLiteral("CLV02000007"));
    QCOMPARE(r.ticket.sellerNo, QStringLiteral("S01"));
    QCOMPARE(r.buyer, kCustomer);
    // Address parts are joined by two spaces; cust_add2 holds a single blank and adds no gap, so
    // the line reads add1, add4, zip.
    QCOMPARE(r.addressLine(), QStringLiteral("88/8 ถ.ช้างคลาน  เชียงใหม่  50100"));
    QCOMPARE(r.lines.size(), 2);
    QCOMPARE(r.lines.first().code, QStringLiteral("G001")); // in the order entered
    // Value added tax on the taxed line only.
    QCOMPARE(r.totals.sum, 150.0);
    QCOMPARE(r.totals.vat, 7.0);
    QCOMPARE(r.totals.total, 157.0);
    // The time of printing is the clock's (a read across midnight aside).
    QVERIFY(r.printedAt.isValid());
    // QTime wraps at midnight; when after is earlier than before, the range check is skipped.
    if (before <= after)
        QVERIFY(before <= r.printedAt && r.printedAt <= after);

    // A sale deleted meanwhile is not found, and is no error.
    QVERIFY(ReadSaleReceipt(clinic.db, QStringLiteral("CLV02000099"), &r, &found, &error));
    QVERIFY(!found);
}

// Customer code GONE is in no register row, so the buyer's name must come from the ticket itself
// and the address stays empty.
void TestSaleDocuments::saleOfACustomerGoneFromTheRegisterKeepsItsName() {
    TempClinic clinic;
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLN01000001"), QStringLiteral("2"),
                         QStringLiteral("GONE"), QStringLiteral("คุณอำไพ")));
    SaleReceipt r;
    bool found = false;
    QString error;
    QVERIFY2(ReadSaleReceipt(clinic.db, QStringLiteral("CLN01000001"), &r, &found, &error),
             qPrintable(error));
    QVERIFY(found);
    QCOMPARE(r.buyer, QStringLiteral("คุณอำไพ"));
    QCOMPARE(r.addressLine(), QString());
    // A clinic that never saved its settings: plain paper, its default titles.
    QVERIFY(!r.settings.preprinted);
    QCOMPARE(r.title, QStringLiteral("ใบขาย / ใบเสร็จรับเงิน"));
    // One page layout of each width family and a till slip: each must print the stored name.
    for (Layout layout : {Layout::HalfPageWithCodes, Layout::DeliveryNote, Layout::SlipWithLines}) {
        const ReportDocument doc = SaleReceiptDocument(layout, r);
        QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
        QVERIFY2(doc.texts().contains(QStringLiteral("คุณอำไพ")), qPrintable(LayoutName(layout)));
    }
}

// The stored paper code "0" to "6" chooses the seven layouts in order; empty and blank-padded
// codes are accepted, while two digits, a leading zero, signs, decimals, letters and Thai digits
// all give no layout.
void TestSaleDocuments::layoutChoice_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("prints");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QSizeF>("size"); // a roll's length follows its content: width alone
    // Millimetres: 215.9 × 279.4 is a Letter sheet and 139.7 half its height; the 80 mm roll
    // carries 0 as its height.
    const QSizeF half(215.9, 139.7);
    const QSizeF letter(215.9, 279.4);
    const QSizeF roll(80, 0);
    QTest::newRow("0 half-page with codes") << "0" << true << Layout::HalfPageWithCodes << half;
    QTest::newRow("1 delivery note with codes")
        << "1" << true << Layout::DeliveryNoteWithCodes << letter;
    QTest::newRow("2 half-page numbered") << "2" << true << Layout::HalfPage << half;
    QTest::newRow("3 delivery note numbered") << "3" << true << Layout::DeliveryNote << letter;
    QTest::newRow("4 slip with lines") << "4" << true << Layout::SlipWithLines << roll;
    QTest::newRow("5 slip total only") << "5" << true << Layout::SlipTotalOnly << roll;
    QTest::newRow("6 grouped") << "6" << true << Layout::Grouped << QSizeF(215.9, 144.3);
    // Never saved: what the settings window shows as chosen, as for the visit.
    QTest::newRow("empty") << "" << true << Layout::HalfPageWithCodes << half;
    QTest::newRow("blanks around") << " 3 " << true << Layout::DeliveryNote << letter;
    // addRow formats the row name printf-style, so each rejected code names its own row.
    for (const char* other : {"7", "9", "-1", "00", "06", "a", "1.5"})
        QTest::addRow("%s prints nothing", other)
            << QString::fromLatin1(other) << false << Layout::HalfPageWithCodes << QSizeF();
    QTest::newRow("a Thai digit prints nothing")
        << QStringLiteral("๓") << false << Layout::HalfPageWithCodes << QSizeF();
}

// Both entry points must agree: SaleReceiptLayoutOf's parse and the string overload of
// SaleReceiptDocument give a value for the same codes, and the document built from the code dumps
// exactly as the one built from its layout.
void TestSaleDocuments::layoutChoice() {
    QFETCH(QString, paper);
    QFETCH(bool, prints);
    QFETCH(Layout, layout);
    QFETCH(QSizeF, size);
    const std::optional<Layout> chosen = SaleReceiptLayoutOf(paper);
    const std::optional<ReportDocument> doc = SaleReceiptDocument(paper, Sample());
    QCOMPARE(chosen.has_value(), prints);
    QCOMPARE(doc.has_value(), prints);
    if (!prints)
        return;
    QCOMPARE(*chosen, layout);
    QVERIFY2(doc->isValid(), qPrintable(doc->errors().join(u'\n')));
    QCOMPARE(doc->pageSizeMm().width(), size.width());
    // Roll rows carry height 0, so only their width is compared.
    if (size.height() > 0)
        QCOMPARE(doc->pageSizeMm().height(), size.height());
    QCOMPARE(doc->dump(), SaleReceiptDocument(layout, Sample()).dump());
}

// `absent` lists the visit receipt's captions, which must appear nowhere on the sale's document,
// in any band.
void TestSaleDocuments::buyerAndEmployeeInTheirPlaces_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("pairs");  // "caption|value" in the heading
    QTest::addColumn<QStringList>("absent"); // the visit's captions
    // The second caption keeps its two trailing spaces, since texts are compared exactly.
    const QStringList visit = {"ได้รับเงินจาก", "เพื่อรักษา  ", "รักษาอาการ",
                               "รหัสแพทย์",    "แพทย์",      "หมายเหตุ"};
    // The half-page prints the address on one line, two spaces between parts, and the ticket
    // number as stored.
    const QStringList halfPage = {"ลูกค้า|" + kCustomer,
                                  "ที่อยู่|88/8 ถ.ช้างคลาน  ต.ช้างคลาน  เชียงใหม่  50100", "รหัสพนักงาน|S01",
                                  "เลขที่|CLN01000057", "วันที่|16/03/2567"};
    // The delivery note dashes the number and prints the address on two lines.
    const QStringList note = {
        "รหัสลูกค้า|C0012",      "ชื่อลูกค้า|" + kCustomer, "ที่อยู่|88/8 ถ.ช้างคลาน ต.ช้างคลาน", "พนักงาน|S01",
        "เลขที่|CLN0-1-000057", "กำหนดชำระเงิน|30 ว.",  "วันครบกำหนด|15/04/2567"};
    QTest::newRow("half-page with codes")
        << Layout::HalfPageWithCodes << kSaleTitle << halfPage << visit;
    QTest::newRow("half-page numbered") << Layout::HalfPage << kSaleTitle << halfPage << visit;
    QTest::newRow("delivery note with codes")
        << Layout::DeliveryNoteWithCodes << kSaleTitle << note << visit;
    QTest::newRow("delivery note numbered") << Layout::DeliveryNote << kSaleTitle << note << visit;
    // The grouped receipt keeps the visit's title, the settings' own.
    QTest::newRow("grouped") << Layout::Grouped << QStringLiteral("ใบเสร็จรับเงิน")
                             << QStringList{"ลูกค้า|" + kCustomer, "รหัสพนักงาน|S01",
                                            "เลขที่|CLN01000057"}
                             << visit + QStringList{"ที่อยู่", kSaleTitle};
}

// The title is checked twice, as the document's title and as a text in the page header; the pairs
// are then looked up in the header's texts only.
void TestSaleDocuments::buyerAndEmployeeInTheirPlaces() {
    QFETCH(Layout, layout);
    QFETCH(QString, title);
    QFETCH(QStringList, pairs);
    QFETCH(QStringList, absent);
    const ReportDocument doc = SaleReceiptDocument(layout, Sample());
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(doc.title(), title);
    const QStringList head = TextsOfBand(doc, BandKind::PageHeader);
    QVERIFY2(head.contains(title), qPrintable(head.join(u'|')));
    VerifyPairs(head, pairs);
    for (const QString& text : absent)
        QVERIFY2(!doc.texts().contains(text), qPrintable(text));
}

void TestSaleDocuments::firstColumnHoldsCodesOrLineNumbers_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QStringList>("first");
    // The sample's four line codes in entry order; the numbered layouts print 1 to 4 instead.
    const QStringList codes = {"M001", "F010", "S001", "V001"};
    const QStringList numbers = {"1", "2", "3", "4"};
    QTest::newRow("half-page with codes") << Layout::HalfPageWithCodes << "รหัส" << codes;
    QTest::newRow("half-page numbered") << Layout::HalfPage << "ที่" << numbers;
    QTest::newRow("delivery note with codes") << Layout::DeliveryNoteWithCodes << "รหัส" << codes;
    QTest::newRow("delivery note numbered") << Layout::DeliveryNote << "ที่" << numbers;
}

void TestSaleDocuments::firstColumnHoldsCodesOrLineNumbers() {
    QFETCH(Layout, layout);
    QFETCH(QString, head);
    QFETCH(QStringList, first);
    const ReportDocument doc = SaleReceiptDocument(layout, Sample());
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(TextsOfBand(doc, BandKind::ColumnHeader).value(0), head);
    // Each line: the first column, then the description to its right.
    const QList<std::pair<QString, QRectF>> detail = PlacedTexts(doc, BandKind::Detail);
    // Each sample line must place the same number of texts, so the count divides by four and line
    // n starts at n × perLine; for example, 28 texts give 7 per line and the third line starts at
    // index 14.
    QCOMPARE(detail.size() % 4, 0);
    const int perLine = int(detail.size()) / 4;
    QStringList printed;
    for (int line = 0; line < 4; ++line) {
        const auto& cell = detail.at(line * perLine);
        const auto& description = detail.at(line * perLine + 1);
        // The first column must end at or before the description's left edge, so the two never
        // overlap and the code or number stays to its left.
        QVERIFY(cell.second.right() <= description.second.left());
        printed << cell.first;
    }
    QCOMPARE(printed, first);
    // Index 1 is the first line's description, confirming the stride starts each line at its first
    // column.
    QCOMPARE(detail.at(1).first, QStringLiteral("ยาถ่ายพยาธิแมว"));
    // Numbered, no product code prints anywhere.
    if (head == QLatin1String("ที่"))
        QVERIFY(!doc.texts().contains(QStringLiteral("M001")));
}

// The sample sums 2 × 60.25 + 450 + 180 less 10% + 3 × 95 = 1,017.50, and the flat bill discount
// of 10 leaves 1,007.50; the delivery notes are tried without a discount and with their own total
// caption.
void TestSaleDocuments::wordsBelowTheTotalsAndNoAppointment_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("totalCaption");
    const QString full = QStringLiteral("< หนึ่งพัน สิบเจ็ดบาท ห้าสิบสตางค์ >");
    const QString discounted = QStringLiteral("< หนึ่งพัน เจ็ดบาท ห้าสิบสตางค์ >");
    for (Layout layout : {Layout::HalfPageWithCodes, Layout::HalfPage}) {
        QTest::addRow("%s", qPrintable(LayoutName(layout)))
            << layout << 0.0 << "1,017.50" << full << "รวมทั้งสิ้น";
        QTest::addRow("%s, discount 10", qPrintable(LayoutName(layout)))
            << layout << 10.0 << "1,007.50" << discounted << "รวมทั้งสิ้น";
    }
    for (Layout layout : {Layout::DeliveryNoteWithCodes, Layout::DeliveryNote})
        QTest::addRow("%s", qPrintable(LayoutName(layout)))
            << layout << 0.0 << "1,017.50" << full << "รวมเงินทั้งสิ้น";
}

void TestSaleDocuments::wordsBelowTheTotalsAndNoAppointment() {
    QFETCH(Layout, layout);
    QFETCH(double, discount);
    QFETCH(QString, total);
    QFETCH(QString, words);
    QFETCH(QString, totalCaption);
    // Flat tax, so the total is the sum less the bill discount with no VAT added.
    const ReportDocument doc = SaleReceiptDocument(layout, Sample(Tax::Flat, discount));
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    const QStringList foot = TextsOfBand(doc, BandKind::PageFooter);
    QVERIFY2(foot.contains(words), qPrintable(foot.join(u'|')));
    // contains alone would pass with the words printed twice; count pins them to one footer text.
    QCOMPARE(foot.count(words), 1);
    // The words take a line of their own under the grand total and its amount.
    const QRectF grand = RectOf(doc, totalCaption);
    QVERIFY(!grand.isNull());
    const QList<std::pair<QString, QRectF>> placed = PlacedTexts(doc, BandKind::PageFooter);
    // The amount counts as beside its caption only when their tops are equal exactly.
    const bool beside = std::any_of(placed.begin(), placed.end(), [&](const auto& text) {
        return text.first == total && text.second.top() == grand.top();
    });
    QVERIFY2(beside, qPrintable(doc.dump()));
    // The 0.01 mm allowance absorbs rounding in the placed rectangles.
    QVERIFY2(RectOf(doc, words).top() >= grand.bottom() - 0.01, qPrintable(doc.dump()));
    // A sale has no appointment: the half-page prints no remark, the
    // delivery note its "." alone.
    const bool note = layout == Layout::DeliveryNoteWithCodes || layout == Layout::DeliveryNote;
    // Only the delivery note layouts may print a lone "." in the footer.
    QCOMPARE(foot.contains(QStringLiteral(".")), note);
    QVERIFY(!foot.join(u'|').contains(QStringLiteral("นัดตรวจ")));
}

// A visit built from the sale's own ticket, lines, totals and settings must place the same texts
// at the same spots in the detail, group footer and column header bands.
void TestSaleDocuments::groupedReceiptGroupsTheLinesAsAVisitDoes() {
    const SaleReceipt sale = Sample(Tax::Flat, 10);
    // A visit with the very lines and settings.
    VisitReceipt visit;
    visit.settings = sale.settings;
    visit.visit = sale.ticket;
    visit.lines = sale.lines;
    visit.totals = sale.totals;
    visit.animalName = QStringLiteral("โบ้");
    const ReportDocument doc = SaleReceiptDocument(Layout::Grouped, sale);
    const ReportDocument visits = VisitReceiptDocument(VisitReceiptLayout::Grouped, visit);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QVERIFY2(visits.isValid(), qPrintable(visits.errors().join(u'\n')));
    for (BandKind band : {BandKind::Detail, BandKind::GroupFooter, BandKind::ColumnHeader})
        QCOMPARE(PlacedTexts(doc, band), PlacedTexts(visits, band));
    // Groups follow code order 03, 11, 12, 14, not entry order, each as caption, code and
    // subtotal: 2 × 60.25 = 120.50, 180 less 10% = 162.00, 450.00, 3 × 95 = 285.00.
    QCOMPARE(
        TextsOfBand(doc, BandKind::GroupFooter),
        (QStringList{"ค่ายา", "03", "120.50", "ค่าสินค้า Petshop", "11", "162.00", "ค่าอาหาร Petshop",
                     "12", "450.00", "ค่ายา/อาหารเสริม Petshop", "14", "285.00"}));
    // The sale's bill discount, then its total and the words for it.
    const QStringList foot = TextsOfBand(doc, BandKind::PageFooter);
    // The footer opens with the discount 10.00, then the total 1,017.50 − 10 = 1,007.50 and its
    // words.
    QCOMPARE(foot.mid(0, 5),
             (QStringList{"ส่วนลด", "10.00", "รวมทั้งสิ้น", "1,007.50", "< หนึ่งพัน เจ็ดบาท ห้าสิบสตางค์ >"}));
}

// Columns and rows come from the shared tax-case fixture, so the visit's tests can run the same
// cases.
void TestSaleDocuments::groupedFiguresAddUpToTheStoredTotal_data() {
    AddTaxCaseColumns();
    AddTaxCaseRows(QString());
}

// The sample's lines and totals are swapped for the tax case's, and ApplyTaxCase sets ticket,
// totals and settings together before the group footer's figures are checked against the stored
// total.
void TestSaleDocuments::groupedFiguresAddUpToTheStoredTotal() {
    SaleReceipt r = Sample();
    r.lines = TaxCaseLines();
    ApplyTaxCase(&r.ticket, &r.totals, &r.settings);
    VerifyFiguresAddUp(SaleReceiptDocument(Layout::Grouped, r), BandKind::GroupFooter,
                       r.ticket.total);
}

void TestSaleDocuments::totalPrintsOnceOnTheLastPage_data() {
    QTest::addColumn<Layout>("layout");
    // The letter-sized delivery note is given 40 more lines where the half-page layouts get 4.
    QTest::addColumn<int>("added"); // lines beyond the sample's four
    QTest::newRow("half-page with codes, eight lines") << Layout::HalfPageWithCodes << 4;
    QTest::newRow("half-page, numbered") << Layout::HalfPage << 4;
    QTest::newRow("delivery note") << Layout::DeliveryNote << 40;
}

// Extra lines get ids from 30 up, clear of the sample's 21 to 24.
void TestSaleDocuments::totalPrintsOnceOnTheLastPage() {
    QFETCH(Layout, layout);
    QFETCH(int, added);
    SaleReceipt r = Sample(Tax::Vat);
    for (int i = 0; i < added; ++i)
        r.lines << SampleLine(30 + i, "T9", QStringLiteral("ขนมสุนัข %1").arg(i + 1), "12", 1, 10);
    // Sample's totals cover its four lines only; recomputing them keeps the expected total in step
    // with the added lines.
    r.totals = ComputeTicketTotals(r.lines, TaxSystem::Vat, 0);
    VerifyTotalOnTheLastPageOnly(SaleReceiptDocument(layout, r), r.totals.total);
}

// `captions` lists what preprinted stationery already carries, which the preprinted document must
// drop; `data` lists what must still print.
void TestSaleDocuments::preprintedStationeryGetsTheDataAlone_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("tax");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("data");
    const QStringList halfPage = {"เลขที่",      "วันที่",    "เครดิต",   "วันครบชำระ", "รหัสพนักงาน",
                                  "ลูกค้า",      "ที่อยู่",    "รายการ",  "จำนวน",     "หน่วย",
                                  "ราคา/หน่วย", "ส่วนลด%", "รวมทั้งสิ้น", "ผู้รับเงิน"};
    const QStringList note = {"รหัสลูกค้า", "ชื่อลูกค้า",       "ที่อยู่",        "อ้างถึง",  "เลขที่",
                              "พนักงาน",  "กำหนดชำระเงิน", "วันครบกำหนด", "รายการ", "จำนวนเงิน",
                              "รวมเงิน ", "รวมเงินทั้งสิ้น",   "ชำระเงินโดย", "ผู้รับของ", "ผู้มีอำนาจ"};
    QTest::newRow("half-page with codes, discount")
        << Layout::HalfPageWithCodes << int(Tax::Flat)
        << halfPage + QStringList{"รหัส", "รวม", "ส่วนลด", "ราคาสุทธิ"}
        << QStringList{"M001", kCustomer, "S01", "10.00", "1,007.50"};
    // VAT on every line at 7%: 1,017.50 × 0.07 = 71.225, printed 71.23, for a total of 1,088.73.
    QTest::newRow("half-page numbered, VAT")
        << Layout::HalfPage << int(Tax::Vat) << halfPage + QStringList{"ที่", "ภาษี", "%"}
        << QStringList{"1", "7", "71.23", "1,088.73"};
    QTest::newRow("delivery note with codes, discount")
        << Layout::DeliveryNoteWithCodes << int(Tax::Flat)
        << note + QStringList{"รหัส", "ส่วนลด", "ราคาหลังหักส่วนลด"}
        << QStringList{"CLN0-1-000057", "C0012", "M001", "1,007.50"};
    // The VAT sale's number dashes the same way, and "4" is the last line's number.
    QTest::newRow("delivery note numbered, VAT")
        << Layout::DeliveryNote << int(Tax::Vat) << note + QStringList{"ที่", "ภาษี", "%"}
        << QStringList{"CLV0-2-000057", "4", "71.23", "1,088.73"};
    QTest::newRow("grouped") << Layout::Grouped << int(Tax::Flat)
                             << QStringList{"เลขที่", "รหัสพนักงาน", "ลูกค้า", "รายการ", "รวมทั้งสิ้น"}
                             << QStringList{kCustomer, "ค่ายา", "120.50", "1,007.50"};
}

void TestSaleDocuments::preprintedStationeryGetsTheDataAlone() {
    QFETCH(Layout, layout);
    QFETCH(int, tax);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, data);
    // Only the flat-tax rows take the bill discount of 10.
    SaleReceipt r = Sample(Tax(tax), tax == int(Tax::Flat) ? 10 : 0);
    r.settings.logo = true;
    r.logoPath = m_logo;
    r.dataLogoPath = m_logo;
    const ReportDocument plain = SaleReceiptDocument(layout, r);
    // The one sale is built twice, plain and then preprinted, so any difference comes from the
    // stationery alone.
    r.settings.preprinted = true;
    const ReportDocument preprinted = SaleReceiptDocument(layout, r);
    VerifyPreprintedKeepsTheData(plain, preprinted, captions);
    // The title, the clinic's heading, the logo and the data still print.
    const QStringList texts = preprinted.texts();
    for (const QString& kept :
         data + QStringList{"คลินิกรักษาสัตว์เวลมอรา", "เลขประจำตัวผู้เสียภาษี  0505561000123"})
        QVERIFY2(texts.contains(kept), qPrintable(kept));
    QVERIFY(texts.contains(layout == Layout::Grouped ? QStringLiteral("ใบเสร็จรับเงิน") : kSaleTitle));
    // The logo prints exactly once on preprinted stationery.
    QCOMPARE(CountItems(preprinted, PlacedItem::Kind::Picture), 1);
}

// Each row's name doubles as its golden file's name with ".txt" added.
void TestSaleDocuments::matchesGoldenFiles_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("tax");
    QTest::addColumn<double>("discount");
    QTest::addColumn<bool>("preprinted");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<QString>("golden");
    auto row = [](const char* name, Layout layout, Tax tax, double discount, bool preprinted,
                  bool logo) {
        QTest::newRow(name) << layout << int(tax) << discount << preprinted << logo
                            << QStringLiteral("%1.txt").arg(QString::fromLatin1(name));
    };
    row("half_page_codes_flat", Layout::HalfPageWithCodes, Tax::Flat, 0, false, false);
    row("half_page_codes_flat_discount_logo", Layout::HalfPageWithCodes, Tax::Flat, 10, false,
        true);
    row("half_page_codes_vat_preprinted", Layout::HalfPageWithCodes, Tax::Vat, 0, true, false);
    row("delivery_note_codes_flat_discount_logo", Layout::DeliveryNoteWithCodes, Tax::Flat, 10,
        false, true);
    row("delivery_note_codes_vat", Layout::DeliveryNoteWithCodes, Tax::Vat, 0, false, false);
    row("half_page_numbered_flat_discount", Layout::HalfPage, Tax::Flat, 10, false, false);
    row("half_page_numbered_vat_logo", Layout::HalfPage, Tax::Vat, 0, false, true);
    row("delivery_note_numbered_flat", Layout::DeliveryNote, Tax::Flat, 0, false, false);
    row("delivery_note_numbered_vat_preprinted", Layout::DeliveryNote, Tax::Vat, 0, true, true);
    row("slip_lines_flat_discount_logo", Layout::SlipWithLines, Tax::Flat, 10, false, true);
    row("slip_lines_vat", Layout::SlipWithLines, Tax::Vat, 0, false, false);
    row("slip_total_flat_discount", Layout::SlipTotalOnly, Tax::Flat, 10, false, false);
    row("slip_total_vat_logo", Layout::SlipTotalOnly, Tax::Vat, 0, false, true);
    row("grouped_flat_discount", Layout::Grouped, Tax::Flat, 10, false, false);
    row("grouped_vat_logo", Layout::Grouped, Tax::Vat, 0, false, true);
}

// One logo flag drives the page logo and the slip logo together, so the slip rows with logo print
// it as the page layouts do.
void TestSaleDocuments::matchesGoldenFiles() {
    QFETCH(Layout, layout);
    QFETCH(int, tax);
    QFETCH(double, discount);
    QFETCH(bool, preprinted);
    QFETCH(bool, logo);
    QFETCH(QString, golden);
    SaleReceipt r = Sample(Tax(tax), discount);
    r.settings.preprinted = preprinted;
    r.settings.logo = logo;
    r.slipLogo = logo;
    r.logoPath = m_logo;
    r.dataLogoPath = m_logo;
    const ReportDocument doc = SaleReceiptDocument(layout, r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // The golden file is looked up beside this source file.
    CompareWithGolden(doc.dump(), GoldenFileBeside(__FILE__, golden));
}

void TestSaleDocuments::pdfCarriesTheThaiFont_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("slipOnLetter");
    // Rows cover every layout from 0 to Grouped by integer value, named through LayoutName.
    for (int l = 0; l <= int(Layout::Grouped); ++l)
        QTest::addRow("%s", qPrintable(LayoutName(Layout(l)))) << Layout(l) << false;
    QTest::newRow("slip total only on a Letter sheet") << Layout::SlipTotalOnly << true;
}

// The slip-on-Letter row must come out on a full Letter sheet instead of the roll.
void TestSaleDocuments::pdfCarriesTheThaiFont() {
    QFETCH(Layout, layout);
    QFETCH(bool, slipOnLetter);
    SaleReceipt r = Sample(Tax::Flat, 10);
    r.slipPaper = slipOnLetter ? SlipPaper::Letter : SlipPaper::Roll;
    r.slipLogo = true;
    r.settings.logo = true;
    r.logoPath = m_logo;
    r.dataLogoPath = m_logo;
    const ReportDocument doc = SaleReceiptDocument(layout, r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    if (slipOnLetter)
        QCOMPARE(doc.pageSizeMm(), QSizeF(215.9, 279.4));
    // Files are named by the layout's number, with "_letter" added for the Letter slip, so no row
    // overwrites another's PDF.
    const QString name =
        QStringLiteral("sale_%1%2.pdf").arg(int(layout)).arg(slipOnLetter ? "_letter" : "");
    QString why;
    QVERIFY2(WritesPdfWithThaiFont(doc, m_dir.filePath(name), &why), qPrintable(why));
}

void TestSaleDocuments::longTextsStayInTheirBoxes_data() {
    QTest::addColumn<Layout>("layout");
    for (int l = 0; l <= int(Layout::Grouped); ++l)
        QTest::addRow("%s", qPrintable(LayoutName(Layout(l)))) << Layout(l);
}

// Every text is stretched to the longest its column takes, and each placed item must stay inside
// its box.
void TestSaleDocuments::longTextsStayInTheirBoxes() {
    QFETCH(Layout, layout);
    // Every text as long as its column holds.
    SaleReceipt r = Sample(Tax::Vat);
    // LongestSettings replaces the settings Sample(Tax::Vat) set, so VAT is switched back on next.
    r.settings = LongestSettings();
    r.settings.vat = true;
    r.settings.saleTitle = kLongName.left(30);
    r.title = r.settings.saleTitle;
    r.logoPath = m_logo;
    r.dataLogoPath = m_logo;
    r.slipLogo = true;
    r.ticket.custNo = QStringLiteral("CUSTOMER01");
    // Three long names joined and cut at 100 characters, set as both ticket name and buyer.
    r.ticket.custName = (kLongName + kLongName + kLongName).left(100);
    r.buyer = r.ticket.custName;
    r.address1 = kLongAddress;
    r.address2 = kLongAddress;
    r.province = QStringLiteral("พระนครศรีอยุธยา");
    r.ticket.credit = QStringLiteral("120 ว.");
    r.ticket.sellerNo = QStringLiteral("EMP01");
    // Eight lines, each with a long code and description, quantity 99999, price 9999.99 and a 5%
    // line discount.
    for (int i = 0; i < 8; ++i)
        r.lines << SampleLine(30 + i, QStringLiteral("P0000000000000%1").arg(i), kLongName.left(45),
                              "05", 99999, 9999.99, 5);
    for (TicketLine& line : r.lines) {
        line.unit = QStringLiteral("ขวดใหญ่มาก");
        line.taxRate = 7;
    }
    // The stored sum, VAT and total are copied from the recomputed totals, so the printed figures
    // match the ticket.
    r.totals = ComputeTicketTotals(r.lines, TaxSystem::Vat, 0);
    r.ticket.sum = r.totals.sum;
    r.ticket.stax = r.totals.vat;
    r.ticket.total = r.totals.total;
    const ReportDocument doc = SaleReceiptDocument(layout, r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    VELMORA_VERIFY_INSIDE_BOXES(doc);
    // The customer's whole name prints on the slips, which wrap it.
    if (IsSlip(layout))
        QVERIFY(doc.texts().join(QString()).remove(u'\n').contains(r.ticket.custName));
}

// QTEST_MAIN supplies main and runs every slot; the .moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestSaleDocuments)
#include "test_sale_documents.moc"
