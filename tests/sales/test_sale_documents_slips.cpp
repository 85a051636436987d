// The counter sale's till slips: the stored sum, discount or VAT and total,
// the heading by the clinic profile, the lines, and the slip of the total
// alone.
#include "print/document_checks.h"
#include "sales/test_sale_documents_data.h"
#include "support/temp_clinic.h"
#include "support/ticket_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

using Layout = SaleReceiptLayout;

} // namespace

// Each slot builds its own sale, either in a temporary clinic database or from Sample, and turns
// it into a ReportDocument. The only state shared between slots is the logo file written once by
// initTestCase.
class TestSaleDocumentsSlips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void slipPrintsTheStoredVat();
    void slipTotalsAreTheStoredOnes_data();
    void slipTotalsAreTheStoredOnes();
    void slipHeadingFollowsTheClinicProfile_data();
    void slipHeadingFollowsTheClinicProfile();
    void slipLinesPrintQuantityItemAndAmount();
    void totalOnlySlipPrintsNoLines();

private:
    // The directory lives as long as the test object, so the logo written into it stays on disk
    // for every slot that runs after initTestCase.
    QTemporaryDir m_dir;
    // Path of the logo that initTestCase saves; the heading test hands it over as the sale's
    // dataLogoPath.
    QString m_logo;
};

// QtTest runs initTestCase before every other slot, and a failed QVERIFY here stops the whole run,
// so no slot sees a missing logo file.
void TestSaleDocumentsSlips::initTestCase() {
    m_logo = m_dir.filePath(QStringLiteral("logo.bmp"));
    QVERIFY(SaveLogo(m_logo));
}

// The sale is written to the database and read back through ReadSaleReceipt, so the check covers
// the stored columns and not only the in-memory receipt.
void TestSaleDocumentsSlips::slipPrintsTheStoredVat() {
    // A product rated 0 % beside one at 7 %: the VAT the sale stored is 7.00,
    // where 7 % of the whole sum would be 10.50 and disagree with the total.
    TempClinic clinic;
    // Tax system "1" is the one that, in the window tests, numbers vouchers in the CLV02 series
    // and prints a VAT row.
    QVERIFY(SetTaxSystem(clinic, QStringLiteral("1")));
    // Stored header: sum 150 plus stax 7 gives total 157, which is what the summary must repeat.
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLV02000001"), QStringLiteral("2"),
                         QStringLiteral("C001"), kCustomer,
                         {{QStringLiteral("tax"), 7},
                          {QStringLiteral("sum"), 150.0},
                          {QStringLiteral("stax"), 7.0},
                          {QStringLiteral("total"), 157.0}}));
    // Line one: 1 × 100 at 7 %, so its own tax is 7.00 and its total 107.00, the whole of the
    // sale's VAT.
    QVERIFY(InsertTicketLine(clinic, QStringLiteral("CLV02000001"), QStringLiteral("M001"), 1, 100,
                             {{QStringLiteral("tax_rate"), 7.0},
                              {QStringLiteral("tax"), 7.0},
                              {QStringLiteral("total"), 107.0}}));
    // Line two passes no tax fields and stands for the 0 % product: 1 × 50 adds to the sum but not
    // to the VAT.
    QVERIFY(InsertTicketLine(clinic, QStringLiteral("CLV02000001"), QStringLiteral("D001"), 1, 50));
    SaleReceipt r;
    bool found = false;
    QString error;
    // A false return means the read failed, with the reason in error; found separately says
    // whether the voucher exists, so both are checked.
    QVERIFY2(ReadSaleReceipt(clinic.db, QStringLiteral("CLV02000001"), &r, &found, &error),
             qPrintable(error));
    QVERIFY(found);
    const ReportDocument doc = SaleReceiptDocument(Layout::SlipWithLines, r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // The summary reads caption, amount, caption, amount; under VAT the middle pair is ภาษี (VAT)
    // where a flat-rate slip shows a discount.
    QCOMPARE(TextsOfBand(doc, BandKind::Summary),
             (QStringList{"รวมเงิน", "150.00", "ภาษี", "7.00", "เป็นเงิน", "157.00"}));
    // The whole document is searched, so a 10.50 worked out anywhere, not only in the summary,
    // fails the test.
    QVERIFY(!doc.texts().contains(QStringLiteral("10.50")));
}

// Each row gives a layout, a voucher number, the four stored amounts to force onto the sample, and
// the summary texts expected in print order.
void TestSaleDocumentsSlips::slipTotalsAreTheStoredOnes_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("servNo");
    QTest::addColumn<double>("sum");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("total");
    QTest::addColumn<QStringList>("rows");
    // The stored amounts print, not ones worked out from the lines (which
    // come to 1,017.50 here).
    QTest::newRow("flat-rate, bill discount 10")
        << Layout::SlipWithLines << "CLN01000057" << 350.0 << 10.0 << 0.0 << 340.0
        << QStringList{"รวมเงิน", "350.00", "ส่วนลด", "10.00", "เป็นเงิน", "340.00"};
    // With no discount the flat-rate slip still prints its discount row, showing 0.00.
    QTest::newRow("flat-rate, no discount")
        << Layout::SlipWithLines << "CLN01000057" << 350.0 << 0.0 << 0.0 << 350.0
        << QStringList{"รวมเงิน", "350.00", "ส่วนลด", "0.00", "เป็นเงิน", "350.00"};
    // 100 + 7 = 107; the middle row is the VAT and no discount row appears.
    QTest::newRow("VAT, sum 100") << Layout::SlipWithLines << "CLV02000057" << 100.0 << 0.0 << 7.0
                                  << 107.0 << QStringList{"รวมเงิน", "100.00", "ภาษี",
                                                          "7.00",   "เป็นเงิน", "107.00"};
    // The same figures as slipPrintsTheStoredVat, checked here without a database.
    QTest::newRow("VAT, one product rated 0 %")
        << Layout::SlipWithLines << "CLV02000057" << 150.0 << 0.0 << 7.0 << 157.0
        << QStringList{"รวมเงิน", "150.00", "ภาษี", "7.00", "เป็นเงิน", "157.00"};
    // The series decides the row, whatever else the sale holds.
    QTest::newRow("VAT series with a stored discount")
        << Layout::SlipWithLines << "CLV02000057" << 100.0 << 5.0 << 7.0 << 107.0
        << QStringList{"รวมเงิน", "100.00", "ภาษี", "7.00", "เป็นเงิน", "107.00"};
    // The total-only slip keeps a single pair: the caption รวมเงิน with the stored total 340, not
    // the sum 350.
    QTest::newRow("total only, flat-rate")
        << Layout::SlipTotalOnly << "CLN01000057" << 350.0 << 10.0 << 0.0 << 340.0
        << QStringList{"รวมเงิน", "340.00"};
    // Checks the thousands grouping: 1,234,567.50 + 86,419.73 = 1,320,987.23.
    QTest::newRow("total only, VAT")
        << Layout::SlipTotalOnly << "CLV02000057" << 1234567.5 << 0.0 << 86419.73 << 1320987.23
        << QStringList{"รวมเงิน", "1,320,987.23"};
}

// Sample keeps its own lines, whose amounts add to 1,017.50, and only the four stored header
// amounts are overwritten. Any summary that matched the lines instead of these fields would fail.
void TestSaleDocumentsSlips::slipTotalsAreTheStoredOnes() {
    QFETCH(Layout, layout);
    QFETCH(QString, servNo);
    QFETCH(double, sum);
    QFETCH(double, discount);
    QFETCH(double, vat);
    QFETCH(double, total);
    QFETCH(QStringList, rows);
    // The fifth character of the voucher number picks the tax kind: in "CLV02000057" index 4 is
    // '2', giving Vat; in "CLN01000057" it is '1', giving Flat.
    SaleReceipt r = Sample(servNo.at(4) == u'2' ? Tax::Vat : Tax::Flat);
    r.ticket.sum = sum;
    r.ticket.discount = discount;
    r.ticket.stax = vat;
    r.ticket.total = total;
    const ReportDocument doc = SaleReceiptDocument(layout, r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // Even the seven-digit total must fit the slip's single page.
    QCOMPARE(doc.pageCount(), 1);
    // PlacedTexts keeps each text with its rectangle in print order, so the pairs below can be
    // checked for position.
    const QList<std::pair<QString, QRectF>> summary = PlacedTexts(doc, BandKind::Summary);
    QStringList texts;
    for (const auto& [text, rect] : summary)
        texts << text;
    QCOMPARE(texts, rows);
    // Row under row, each amount beside its caption.
    for (int i = 0; i + 1 < summary.size(); i += 2) {
        // The amount sits on the same line as its caption, so the tops are compared exactly.
        QCOMPARE(summary.at(i + 1).second.top(), summary.at(i).second.top());
        // From the second row on, each caption starts at or below the bottom of the caption above
        // it. The 0.01 mm slack absorbs floating-point rounding.
        if (i > 0)
            QVERIFY(summary.at(i).second.top() >= summary.at(i - 2).second.bottom() - 0.01);
    }
}

// Margins and title position are in millimetres. A paper height of 0 marks the roll, whose length
// follows the content and is not compared.
void TestSaleDocumentsSlips::slipHeadingFollowsTheClinicProfile_data() {
    QTest::addColumn<bool>("slipLogo");
    QTest::addColumn<bool>("letter");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("left");
    QTest::addColumn<QPointF>("titleAt");
    QTest::addColumn<QSizeF>("paper");
    // The working settings say otherwise each time: plain margins 5 and 8,
    // the logo the other way round, pre-printed stationery.
    QTest::newRow("logo, roll") << true << false << 3.0 << 2.0 << QPointF(2, 3) << QSizeF(80, 0);
    // Zero margins put the title at the page origin.
    QTest::newRow("no logo, roll")
        << false << false << 0.0 << 0.0 << QPointF(0, 0) << QSizeF(80, 0);
    // A left margin that would push the column off the roll stops at its edge.
    QTest::newRow("left beyond the roll")
        << false << false << 3.0 << 20.0 << QPointF(80 - 66, 3) << QSizeF(80, 0);
    // A Letter sheet is 215.9 × 279.4 mm and wide enough that the left margin of 30 applies
    // unchanged, putting the title at (30, 10).
    QTest::newRow("on a Letter sheet")
        << true << true << 10.0 << 30.0 << QPointF(30, 10) << QSizeF(215.9, 279.4);
}

// The working settings are set against each row (logo is !slipLogo, stationery pre-printed), so a
// pass shows the slip fields decide the heading. logoPath names a file that does not exist,
// leaving only the logo under dataLogoPath to be drawn.
void TestSaleDocumentsSlips::slipHeadingFollowsTheClinicProfile() {
    QFETCH(bool, slipLogo);
    QFETCH(bool, letter);
    QFETCH(double, top);
    QFETCH(double, left);
    QFETCH(QPointF, titleAt);
    QFETCH(QSizeF, paper);
    SaleReceipt r = Sample();
    r.settings.logo = !slipLogo;
    r.settings.preprinted = true;
    r.logoPath = QStringLiteral("missing-beside-the-program.bmp");
    r.dataLogoPath = m_logo;
    r.slipLogo = slipLogo;
    r.slipTop = top;
    r.slipLeft = left;
    r.slipPaper = letter ? SlipPaper::Letter : SlipPaper::Roll;
    // Both slip layouts must share the same heading, paper and logo.
    for (Layout layout : {Layout::SlipWithLines, Layout::SlipTotalOnly}) {
        const ReportDocument doc = SaleReceiptDocument(layout, r);
        QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
        QCOMPARE(doc.pageSizeMm().width(), paper.width());
        // Roll rows carry height 0, since a roll's length depends on what it prints.
        if (paper.height() > 0)
            QCOMPARE(doc.pageSizeMm().height(), paper.height());
        // The title must be the first item placed on page 0.
        const QList<PlacedItem>& items = doc.items(0);
        QCOMPARE(items.first().text, kSaleTitle);
        // In the clamped row, a left margin of 20 plus the 66 mm column would run past the 80 mm
        // roll, so x becomes 80 − 66 = 14 while y keeps 3.
        QCOMPARE(items.first().rectMm.topLeft(), titleAt);
        // Exactly one picture when the slip profile asks for a logo, none otherwise, whatever
        // settings.logo says.
        QCOMPARE(CountItems(doc, PlacedItem::Kind::Picture), slipLogo ? 1 : 0);
        // Title, logo, voucher, date and time, clinic, customer; the
        // captions print whatever stationery the vouchers use.
        const QStringList head = TextsOfBand(doc, BandKind::PageHeader);
        // Captions such as เลขที่ and วันที่ still print although settings.preprinted is true.
        QCOMPARE(head, (QStringList{kSaleTitle, "เลขที่", "CLN01000057", "วันที่", "16/03/2567", "เวลา",
                                    "14:05", "คลินิกรักษาสัตว์เวลมอรา", "ลูกค้า", kCustomer}));
    }
}

// Sample's four lines give the reference texts; each detail row prints quantity, item and amount,
// in that order.
void TestSaleDocumentsSlips::slipLinesPrintQuantityItemAndAmount() {
    const ReportDocument doc = SaleReceiptDocument(Layout::SlipWithLines, Sample());
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // The slip has three column heads only: quantity, item, amount.
    QCOMPARE(TextsOfBand(doc, BandKind::ColumnHeader),
             (QStringList{"จำนวน", "รายการ", "จำนวนเงิน"}));
    // In the order entered; the amount after its line discount.
    QCOMPARE(TextsOfBand(doc, BandKind::Detail),
             (QStringList{"2.00", "ยาถ่ายพยาธิแมว", "120.50", "1.00", "อาหารแมวเม็ด 1.5 กก.", "450.00",
                          "1.00", "แชมพูกำจัดเห็บหมัด", "162.00", "3.00", "วิตามินรวมสุนัข", "285.00"}));
}

// The 40 extra lines make the lines slip long, so the length check at the end has something to
// compare against.
void TestSaleDocumentsSlips::totalOnlySlipPrintsNoLines() {
    SaleReceipt r = Sample(Tax::Flat, 10);
    for (int i = 0; i < 40; ++i)
        r.lines << SampleLine(100 + i, "M9", QStringLiteral("ยาเม็ด %1").arg(i + 1), "03", 1, 10);
    const ReportDocument lines = SaleReceiptDocument(Layout::SlipWithLines, r);
    const ReportDocument total = SaleReceiptDocument(Layout::SlipTotalOnly, r);
    QVERIFY2(lines.isValid(), qPrintable(lines.errors().join(u'\n')));
    QVERIFY2(total.isValid(), qPrintable(total.errors().join(u'\n')));
    // 44 rows are Sample's 4 lines plus the 40 added, three texts each, so 132 texts.
    QCOMPARE(TextsOfBand(lines, BandKind::Detail).size(), 44 * 3);
    // Neither lines nor their heads; the same heading and the total alone.
    QCOMPARE(TextsOfBand(total, BandKind::Detail), QStringList());
    QCOMPARE(TextsOfBand(total, BandKind::ColumnHeader), QStringList());
    QCOMPARE(TextsOfBand(total, BandKind::PageHeader), TextsOfBand(lines, BandKind::PageHeader));
    // Still the stored total: the 40 added lines do not change it.
    QCOMPARE(TextsOfBand(total, BandKind::Summary), (QStringList{"รวมเงิน", "1,007.50"}));
    // The whole document is searched for an item from the sample, one of the added items and two
    // column captions.
    for (const char* text : {"ยาถ่ายพยาธิแมว", "ยาเม็ด 1", "จำนวน", "รายการ"})
        QVERIFY2(!total.texts().contains(QString::fromUtf8(text)), text);
    // On its roll the slip is only as long as what it prints.
    QCOMPARE(total.pageCount(), 1);
    // Under 100 mm, while the lines slip, carrying 44 rows, must come out longer still.
    QVERIFY(total.pageSizeMm().height() < 100);
    QVERIFY(total.pageSizeMm().height() < lines.pageSizeMm().height());
}

QTEST_MAIN(TestSaleDocumentsSlips)
#include "test_sale_documents_slips.moc"
