// The line listings without their windows: which lines a tax system and a
// name choice select, the computed amounts, the five figures, the printed
// reports and the purchase file.
#include "accounts/bill_fixture.h"
#include "export_lines.h"
#include "listing_rows.h"
#include "print/document_checks.h"
#include "print/print_test_util.h"
#include "reports/line_listing.h"
#include "reports/line_listing_report.h"
#include "reports/purchase_export.h"
#include "support/table_rows.h"
#include "visit_rows.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The March period every listing here selects, written day/month/year as the seeded vouchers carry
// it; statementsUseDateIndexes binds the same bounds as 25670301 and 25670331.
const ReportPeriod kMarch{QStringLiteral("01/03/2567"), QStringLiteral("31/03/2567")};
// A fixed print time keeps each document's dump the same from run to run, which the golden
// comparisons need.
const QDateTime kPrinted(QDate(2024, 3, 31), QTime(17, 45));

// Builds the selection for kMarch. A null name lists every name, while any non-null name, even an
// empty one, sets oneName and selects by that text.
ListingSelection Selection(const QString& taxSystem, const QString& name = QString()) {
    ListingSelection s;
    s.period = kMarch;
    s.taxSystem = taxSystem;
    s.oneName = !name.isNull();
    s.name = name;
    return s;
}

// Gives one voucher per listed line in listed order, so a ticket of two lines shows its number
// twice in the expected lists.
QStringList Vouchers(const ListingResult& r) {
    QStringList out;
    for (const ListedLine& l : r.lines)
        out << l.voucher;
    return out;
}

// Total, discounts, after discounts, tax and "รวมสุทธิ" as the tax system shows it.
QStringList Figures(const ListingFigures& f, const QString& taxSystem) {
    // Only the fifth text depends on the tax system, through the FigureChoice that FiguresShownFor
    // returns; the other four come straight from the figures.
    return {FigureText(f.total()), FigureText(f.discounts), FigureText(f.afterDiscount()),
            FigureText(f.tax), FigureText(f.netTotal(FiguresShownFor(taxSystem)))};
}

// `count` lines over receipts (or tickets) of three lines each, for the goldens.
ListingResult Sample(int count, bool purchases) {
    ListingResult r;
    const QStringList items{QStringLiteral("อะม็อกซีซิลลิน 250 มก."), QStringLiteral("ค่าตรวจ"),
                            QStringLiteral("วัคซีนพิษสุนัขบ้า")};
    for (int i = 0; i < count; ++i) {
        ListedLine l;
        // The digit after VM01 is 3 for purchases and 1 for sales, the flat-rate series of
        // seriesFollowsTaxSystem. The ticket number rises once every three lines and is padded to
        // six digits.
        l.voucher = QStringLiteral("VM01%1%2")
                        .arg(purchases ? 3 : 1)
                        .arg(i / 3 + 1, 6, 10, QLatin1Char('0'));
        // The day also rises every three lines and wraps after 28 tickets, so the 60 lines of the
        // goldens reach day 20 at most.
        l.date = QStringLiteral("%1/03/2567").arg(i / 3 % 28 + 1, 2, 10, QLatin1Char('0'));
        l.code = purchases ? QStringLiteral("S0%1").arg(i % 2 + 1) : QStringLiteral("A%1").arg(i);
        l.name = QStringLiteral("ข้าวปั้น %1").arg(i);
        l.item = items.at(i % 3);
        l.kind = QString::number(i % 2 + 1);
        l.qty = i % 4 + 1;
        l.unitPrice = 12.5 * (i + 1);
        // Every third line, starting with the first, carries a 10 % line discount; the others
        // carry none.
        l.lineDiscount = i % 3 == 0 ? 10 : 0;
        // Each amount is computed in double from the one before it and stored as Money4, whose
        // units are ten-thousandths (300000 units print as 30.00 for the seeded line in the tests
        // below).
        l.gross = *Money4::fromDouble(l.qty * l.unitPrice);
        l.beforeTax = *Money4::fromDouble(l.gross.toDouble() * (100 - l.lineDiscount) / 100);
        l.tax = *Money4::fromDouble(l.beforeTax.toDouble() * 0.07);
        l.net = Money4::fromUnits(l.beforeTax.units() + l.tax.units());
        (void)r.figures.net.add(l.net);
        (void)r.figures.tax.add(l.tax);
        r.lines.append(l);
    }
    // Discounts are fixed rather than summed from the lines, so every golden shows 123.45 whatever
    // the count; net and tax are the running sums above.
    r.figures.discounts = *Money4::fromDouble(123.45);
    return r;
}

// The texts of a band kind on every page.
QStringList AllTexts(const ReportDocument& d, BandKind band) {
    // Pages are appended in order, so a band's texts from page 0 come before those of page 1.
    QStringList out;
    for (int page = 0; page < d.pageCount(); ++page)
        out += BandTexts(d, page, band);
    return out;
}

// A row of the export split at the commas between quoted values.
QStringList SplitQuoted(const QString& line) {
    // Quotes toggle the quoted state and are dropped, and only commas outside quotes end a value.
    // For example "a ""b"", c","2" splits into a "b", c and 2. Spaces outside quotes stay in the
    // value.
    QStringList values;
    QString value;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // This is tested before the toggle, so inside a quoted value a doubled quote adds one
        // quote and skips the second, instead of closing and reopening the value.
        if (quoted && c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
            value += u'"';
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            values << value;
            value.clear();
        } else {
            value += c;
        }
    }
    // The last value has no comma after it, so it is appended here. A line with n unquoted commas
    // gives n + 1 values, and an empty line gives one empty value.
    values << value;
    return values;
}

} // namespace

// Each slot is one Qt Test case. A slot ending in _data fills the rows that its namesake then runs
// once per row, and each run builds its own TempClinic where it needs one.
class TestLineListings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seriesFollowsTaxSystem_data();
    void seriesFollowsTaxSystem();
    void computedAmountsAreExact();
    void nameComesFromItsRegister();
    void figuresCountTheListedTicketsDiscounts_data();
    void figuresCountTheListedTicketsDiscounts();
    void periodFromTheFirstTakesDayZeroRows_data();
    void periodFromTheFirstTakesDayZeroRows();
    void figuresShownByTaxSystem_data();
    void figuresShownByTaxSystem();
    void salesReportClosesWithTotalsLine();
    void largestTotalsKeepTheReportsSize();
    void purchaseReportsSubtotalEachReceipt_data();
    void purchaseReportsSubtotalEachReceipt();
    void documentsMatchGoldenFiles_data();
    void documentsMatchGoldenFiles();
    void exportKeepsCommaAndQuoteInsideValue();
    void statementsUseDateIndexes_data();
    void statementsUseDateIndexes();
};

// The fifth character of the voucher follows kind and tax system: 1 and 2 for sales under flat
// rate and value added, 3 and 4 for purchases. Listing by item under value added picks the same
// ticket as listing by name.
void TestLineListings::seriesFollowsTaxSystem_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("taxSystem");
    QTest::addColumn<QStringList>("vouchers");
    QTest::newRow("sales flat rate") << int(ListingKind::ByName) << "0"
                                     << QStringList{"VM011000001", "VM011000001", "VM011000003"};
    QTest::newRow("sales value added")
        << int(ListingKind::ByName) << "1" << QStringList{"VM012000002"};
    QTest::newRow("by drug value added")
        << int(ListingKind::ByItem) << "1" << QStringList{"VM012000002"};
    QTest::newRow("purchases flat rate")
        << int(ListingKind::Purchases) << "0"
        << QStringList{"VM013000001", "VM013000001", "VM013000002", "VM013000002"};
    QTest::newRow("purchases value added")
        << int(ListingKind::Purchases) << "1" << QStringList{"VM014000003"};
}

// A fresh clinic per row keeps the rows independent; the selection has no name, so every name of
// March is listed.
void TestLineListings::seriesFollowsTaxSystem() {
    QFETCH(int, kind);
    QFETCH(QString, taxSystem);
    QFETCH(QStringList, vouchers);
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    const ListingResult r = SelectListing(clinic.db, ListingKind(kind), Selection(taxSystem));
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(Vouchers(r), vouchers);
}

// Works on the first flat-rate sale line of the seeded month: 3 at 10.00 gives 30.00 gross, 10 %
// off leaves 27.00, 7 % of that is 1.89 and net is 28.89.
void TestLineListings::computedAmountsAreExact() {
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    const ListingResult sales = SelectListing(clinic.db, ListingKind::ByName, Selection("0"));
    QVERIFY2(sales.error.isEmpty(), qPrintable(sales.error));
    const ListedLine& l = sales.lines.at(0);
    QCOMPARE(l.item, QStringLiteral("ยาฆ่าเชื้อ"));
    // Money4 units are ten-thousandths, so 300000 is 30.0000 and 270000 is 27.0000.
    QCOMPARE(l.gross, Money4::fromUnits(300000));
    QCOMPARE(l.beforeTax, Money4::fromUnits(270000));
    QCOMPARE(l.tax, Money4::fromUnits(18900)); // 28.89 - 27.00, not 1.8900000000000006
    QCOMPARE(l.net, Money4::fromUnits(288900));
    // lineDiscount holds a percent as a double, not an amount.
    QCOMPARE(l.lineDiscount, 10.0);

    // Under tax system 1 only the value-added receipt series is listed, and it holds one line;
    // 1070000 and 70000 units are 107.00 and 7.00.
    const ListingResult receipts = SelectListing(clinic.db, ListingKind::Purchases, Selection("1"));
    QCOMPARE(receipts.lines.size(), 1);
    QCOMPARE(receipts.lines[0].net, Money4::fromUnits(1070000)); // price + tax
    QCOMPARE(receipts.lines[0].tax, Money4::fromUnits(70000));
    QCOMPARE(receipts.lines[0].code, QStringLiteral("S01"));
}

// Names are compared in listed order, so the added ticket's line has to come after the seeded
// ones.
void TestLineListings::nameComesFromItsRegister() {
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    // Adds a further ticket on 9 March whose customer code X99 is in no register, so its one line
    // lists with an empty name.
    QVERIFY(InsertVisit(clinic, "VM011000009", "09/03/2567", 0, {{"cust_no", "X99"}}));
    QVERIFY(InsertSaleLine(clinic, "VM011000009", "ค่าตรวจ", 1, 100, 100, 100));
    const ListingResult r = SelectListing(clinic.db, ListingKind::ByName, Selection("0"));
    QStringList names;
    for (const ListedLine& l : r.lines)
        names << l.name;
    // The animal A01 is entered twice and still lists its two lines once each;
    // a visit looks in the animals, a sale in the customers; an unknown code is empty.
    QCOMPARE(names, (QStringList{"ข้าวปั้น", "ข้าวปั้น", "ร้านสมใจ", ""}));
}

// The rows fit after discounts = total - discounts + tax, e.g. 277.00 - 32.00 + 1.89 = 246.89, and
// under value added 100.00 - 10.00 + 7.00 = 97.00. The net total equals after discounts under flat
// rate, and total plus tax (107.00) under value added.
void TestLineListings::figuresCountTheListedTicketsDiscounts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("taxSystem");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("figures");
    // Every name: D is 5 + 20 + 7, the tickets of the period and series.
    QTest::newRow("all names") << int(ListingKind::ByName) << "0" << QString() << 3
                               << QStringList{"277.00", "32.00", "246.89", "1.89", "246.89"};
    // One name or item: only the discounts of the tickets listed, each once.
    QTest::newRow("one customer") << int(ListingKind::ByName) << "0"
                                  << "ร้านสมใจ" << 1
                                  << QStringList{"50.00", "20.00", "30.00", "0.00", "30.00"};
    // The animal's one ticket of two lines adds its 5.00 discount once, not once per line.
    QTest::newRow("one animal, a ticket of two lines")
        << int(ListingKind::ByName) << "0"
        << "ข้าวปั้น" << 2 << QStringList{"227.00", "5.00", "223.89", "1.89", "223.89"};
    // A name that matches no line gives zero figures and no error.
    QTest::newRow("a name without lines")
        << int(ListingKind::ByName) << "0"
        << "มะลิ" << 0 << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"};
    // ร้าน begins ร้านสมใจ yet lists nothing, so a one-name selection matches the whole name, not
    // a part of it.
    QTest::newRow("part of a name")
        << int(ListingKind::ByName) << "0"
        << "ร้าน" << 0 << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"};
    // ByItem with a name selects by the item text instead; the one line of อาหารแมว gives the same
    // figures as the one-customer row.
    QTest::newRow("one drug") << int(ListingKind::ByItem) << "0"
                              << "อาหารแมว" << 1
                              << QStringList{"50.00", "20.00", "30.00", "0.00", "30.00"};
    // Value added tax hides D: the net total is N.
    QTest::newRow("value added") << int(ListingKind::ByName) << "1" << QString() << 1
                                 << QStringList{"100.00", "10.00", "97.00", "7.00", "107.00"};
    // Four flat-rate receipt lines: 209.00 - 5.00 + 0.00 = 204.00, with tax at 0.00.
    QTest::newRow("purchases") << int(ListingKind::Purchases) << "0" << QString() << 4
                               << QStringList{"209.00", "5.00", "204.00", "0.00", "204.00"};
}

// Each row seeds its own clinic; the name goes through Selection, so a null name in a row means
// all names.
void TestLineListings::figuresCountTheListedTicketsDiscounts() {
    QFETCH(int, kind);
    QFETCH(QString, taxSystem);
    QFETCH(QString, name);
    QFETCH(int, lines);
    QFETCH(QStringList, figures);
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    const ListingResult r = SelectListing(clinic.db, ListingKind(kind), Selection(taxSystem, name));
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.lines.size(), lines);
    QCOMPARE(Figures(r.figures, taxSystem), figures);
}

// A voucher dated day 00 of March is expected when the period starts on 01/03/2567 and not when it
// starts on 02/03/2567; day 00 of April stays out in every row.
void TestLineListings::periodFromTheFirstTakesDayZeroRows_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("listed");
    QTest::newRow("sales from the first") << int(ListingKind::ByName) << "01/03/2567" << true;
    QTest::newRow("sales from the second") << int(ListingKind::ByName) << "02/03/2567" << false;
    QTest::newRow("receipts from the first") << int(ListingKind::Purchases) << "01/03/2567" << true;
}

void TestLineListings::periodFromTheFirstTakesDayZeroRows() {
    QFETCH(int, kind);
    QFETCH(QString, from);
    QFETCH(bool, listed);
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    // An older file's vouchers dated day 00 of March and of April.
    const QString march = QStringLiteral("00/03/2567");
    const QString april = QStringLiteral("00/04/2567");
    // Purchases need a receipt header in order0 plus its line, and sales need a visit plus its
    // sale line; each pair uses the vouchers that the checks below look for.
    if (ListingKind(kind) == ListingKind::Purchases) {
        for (const auto& [invNo, date] :
             {std::pair{"VM013000008", march}, {"VM013000009", april}}) {
            QVERIFY(InsertRow(clinic, QStringLiteral("order0"),
                              {{QStringLiteral("inv_no"), invNo},
                               {QStringLiteral("inv_date"), date},
                               {QStringLiteral("cust_no"), QStringLiteral("S01")}}));
            QVERIFY(InsertReceiptLine(clinic, invNo, QStringLiteral("สำลี"), 1, 5, 0, 5, 0));
        }
    } else {
        for (const auto& [servNo, date] :
             {std::pair{"VM011000008", march}, {"VM011000009", april}}) {
            QVERIFY(InsertVisit(clinic, servNo, date, 0));
            QVERIFY(InsertSaleLine(clinic, servNo, QStringLiteral("ค่าตรวจ"), 1, 5, 5, 5));
        }
    }
    // Only the start moves; the end stays 31/03/2567, so day 00 of April falls past the end in
    // every row.
    ListingSelection s = Selection(QStringLiteral("0"));
    s.period.from = from;
    const ListingResult r = SelectListing(clinic.db, ListingKind(kind), s);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    const QStringList vouchers = Vouchers(r);
    // A row inserts only one kind's vouchers, so whichever March day-00 number is present decides
    // the check.
    QCOMPARE(vouchers.contains(QStringLiteral("VM011000008")) ||
                 vouchers.contains(QStringLiteral("VM013000008")),
             listed);
    // Day 00 of the month after is not in the period.
    QVERIFY(!vouchers.contains(QStringLiteral("VM011000009")));
    QVERIFY(!vouchers.contains(QStringLiteral("VM013000009")));
}

// Captions are the summary texts that are not amounts. Flat rate shows the discount steps and
// value added shows the tax, on both papers alike.
void TestLineListings::figuresShownByTaxSystem_data() {
    QTest::addColumn<QString>("taxSystem");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QStringList>("captions");
    const QStringList flat{"รวม", "ส่วนลดรวม", "หลังส่วนลดรวม", "รวมสุทธิ"};
    const QStringList vat{"รวม", "ภาษี", "รวมสุทธิ"};
    QTest::newRow("flat rate, report 1") << "0" << int(ListingPaper::Portrait) << flat;
    QTest::newRow("flat rate, report 2") << "0" << int(ListingPaper::Landscape) << flat;
    QTest::newRow("value added, report 1") << "1" << int(ListingPaper::Portrait) << vat;
    QTest::newRow("value added, report 2") << "1" << int(ListingPaper::Landscape) << vat;
}

void TestLineListings::figuresShownByTaxSystem() {
    QFETCH(QString, taxSystem);
    QFETCH(int, paper);
    QFETCH(QStringList, captions);
    // For the two tested systems, FiguresShownFor shows discounts exactly when the system is 0 and
    // tax exactly when it is not.
    QCOMPARE(FiguresShownFor(taxSystem).discounts, taxSystem == QLatin1String("0"));
    QCOMPARE(FiguresShownFor(taxSystem).tax, taxSystem != QLatin1String("0"));
    // Two sample purchase lines are enough to fill the summary band; the figures come from Sample,
    // not from a database.
    const ListingResult r = Sample(2, true);
    const ReportDocument d = LineListingDocument(
        ListingKind::Purchases, r, FiguresShownFor(taxSystem), ListingPaper(paper), kPrinted);
    QVERIFY2(d.isValid(), qPrintable(d.errors().join(u'\n')));
    QStringList shown;
    const QStringList summary = AllTexts(d, BandKind::Summary);
    // A text starting with a digit or a minus is taken for an amount and dropped, leaving the
    // captions in printed order.
    for (const QString& text : summary)
        if (!text.at(0).isDigit() && !text.startsWith(u'-'))
            shown << text;
    QCOMPARE(shown, captions);
}

// Renders the seeded flat-rate sales on portrait paper, where all three lines fit on one page.
void TestLineListings::salesReportClosesWithTotalsLine() {
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    const ListingResult r = SelectListing(clinic.db, ListingKind::ByName, Selection("0"));
    const ReportDocument d = LineListingDocument(ListingKind::ByName, r, FiguresShownFor("0"),
                                                 ListingPaper::Portrait, kPrinted);
    QVERIFY2(d.isValid(), qPrintable(d.errors().join(u'\n')));
    // The first nine detail texts are date, code, item, quantity, gross, discount %, before tax,
    // tax and net. The summary opens with the totals line under รวม (with its trailing space),
    // then caption and amount pairs. The first figure, 277.00, is the lines' before-tax total, not
    // their 280.00 gross.
    QCOMPARE(d.pageCount(), 1);
    // The line's own 10 %, not its ticket's discount, prints under "ลด %".
    QCOMPARE(BandTexts(d, 0, BandKind::Detail).mid(0, 9),
             (QStringList{"05/03/2567", "A01", "ยาฆ่าเชื้อ", "3.00", "30.00", "10.00", "27.00", "1.89",
                          "28.89"}));
    // Quantity, gross, before tax, tax and net of the three lines, then the figures.
    QCOMPARE(BandTexts(d, 0, BandKind::Summary),
             (QStringList{"รวม ", "5.00", "280.00", "277.00", "1.89", "278.89", "รวม", "277.00",
                          "ส่วนลดรวม", "32.00", "หลังส่วนลดรวม", "246.89", "รวมสุทธิ", "246.89"}));
    VELMORA_VERIFY_INSIDE_BOXES(d);

    // The landscape layout drops the totals line, but its detail rows carry the customer name,
    // here ร้านสมใจ.
    const ReportDocument landscape = LineListingDocument(
        ListingKind::ByName, r, FiguresShownFor("0"), ListingPaper::Landscape, kPrinted);
    QVERIFY(!AllTexts(landscape, BandKind::Summary).contains(QStringLiteral("รวม ")));
    QVERIFY(BandTexts(landscape, 0, BandKind::Detail).contains(QStringLiteral("ร้านสมใจ")));
    VELMORA_VERIFY_INSIDE_BOXES(landscape);
}

void TestLineListings::largestTotalsKeepTheReportsSize() {
    // A year whose gross, before-tax and net totals come to 999,999,999.99.
    ListingResult r;
    // 100 lines of 9,999,999.9999 add up to exactly 999,999,999.99. The tax of 1.00 each totals
    // only 100.00, so only gross, before tax and net reach the wide text.
    for (int i = 0; i < 100; ++i) {
        ListedLine line;
        // Each line gets its own voucher, VM0110000 to VM0110099, so no two lines share a ticket.
        line.voucher = QStringLiteral("VM0110%1").arg(i, 3, 10, QChar(u'0'));
        line.date = QStringLiteral("05/03/2567");
        line.code = QStringLiteral("A01");
        line.item = QStringLiteral("ค่ารักษา");
        line.qty = 1;
        line.gross = line.beforeTax = line.net = *Money4::fromDouble(9999999.9999);
        line.tax = *Money4::fromDouble(1);
        r.lines << line;
    }
    const ReportDocument d = LineListingDocument(ListingKind::ByName, r, FiguresShownFor("0"),
                                                 ListingPaper::Portrait, kPrinted);
    QVERIFY2(d.isValid(), qPrintable(d.errors().join(u'\n')));
    int totals = 0;
    // Only the last page is searched for the totals. Each must keep its designed 12-point font
    // unshrunk and end no further right than 10 mm from the page edge, with 1e-6 mm allowed for
    // rounding.
    for (const PlacedItem& item : d.items(d.pageCount() - 1)) {
        if (item.band != BandKind::Summary || item.text != QStringLiteral("999,999,999.99"))
            continue;
        ++totals;
        QCOMPARE(item.fitted, PlacedItem::Fitted::AsDesigned);
        QCOMPARE(d.textStyle(item.index).font.pointSizeF(), 12.0);
        QVERIFY(item.rectMm.right() <= d.pageSizeMm().width() - 10 + 1e-6);
    }
    QCOMPARE(totals, 3); // gross, before tax and net
    VELMORA_VERIFY_INSIDE_BOXES(d);
}

void TestLineListings::purchaseReportsSubtotalEachReceipt_data() {
    QTest::addColumn<int>("paper");
    QTest::newRow("portrait") << int(ListingPaper::Portrait);
    QTest::newRow("landscape") << int(ListingPaper::Landscape);
}

void TestLineListings::purchaseReportsSubtotalEachReceipt() {
    QFETCH(int, paper);
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    // The flat-rate purchases are two receipts holding four lines between them.
    const ListingResult r = SelectListing(clinic.db, ListingKind::Purchases, Selection("0"));
    QCOMPARE(r.lines.size(), 4);

    const ReportDocument summary =
        PurchaseSummaryDocument(r, FiguresShownFor("0"), ListingPaper(paper), kPrinted);
    QVERIFY2(summary.isValid(), qPrintable(summary.errors().join(u'\n')));
    // Lines themselves never print in the summary document, only the receipt footers.
    QVERIFY(AllTexts(summary, BandKind::Detail).isEmpty());
    // Exactly two lines: number, date, quantity, before tax, tax and net of each receipt.
    QCOMPARE(AllTexts(summary, BandKind::GroupFooter),
             (QStringList{"เลขใบสำคัญ", "VM013000001", "วันที่", "10/03/2567", "12.00", "151.00",
                          "0.00", "151.00", "เลขใบสำคัญ", "VM013000002", "วันที่", "12/03/2567", "5.00",
                          "58.00", "0.00", "58.00"}));
    // Its column header has only the four amount captions, with no line columns.
    QCOMPARE(AllTexts(summary, BandKind::ColumnHeader),
             (QStringList{"จำนวน", "รวม", "ภาษี", "รวมสุทธิ"}));
    VELMORA_VERIFY_INSIDE_BOXES(summary);

    const ReportDocument detail = LineListingDocument(
        ListingKind::Purchases, r, FiguresShownFor("0"), ListingPaper(paper), kPrinted);
    QVERIFY2(detail.isValid(), qPrintable(detail.errors().join(u'\n')));
    const QStringList subtotals = AllTexts(detail, BandKind::GroupFooter);
    // The line document subtotals each receipt only on portrait, as quantity, gross, before tax,
    // tax and net. VM013000002's 60.00 gross falls to 58.00 before tax through its line discount.
    if (ListingPaper(paper) == ListingPaper::Portrait)
        QCOMPARE(subtotals, (QStringList{"รวม ", "12.00", "151.00", "151.00", "0.00", "151.00",
                                         "รวม ", "5.00", "60.00", "58.00", "0.00", "58.00"}));
    else
        QVERIFY(subtotals.isEmpty());
    // The line's own discount percent prints on a receipt line.
    QVERIFY(AllTexts(detail, BandKind::Detail).contains(QStringLiteral("10.00")));
}

// Name parts pick the document: the purchase prefix picks receipts, a summary part picks the
// summary document, and a last digit of 1 picks portrait while 2 picks landscape.
void TestLineListings::documentsMatchGoldenFiles_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"sales_listing_1", "sales_listing_2", "purchase_listing_1",
                             "purchase_listing_2", "purchase_summary_1", "purchase_summary_2"})
        QTest::newRow(name) << name;
}

void TestLineListings::documentsMatchGoldenFiles() {
    QFETCH(QString, name);
    const bool purchases = name.startsWith(QLatin1String("purchase"));
    // 60 sample lines make 20 vouchers of three lines each.
    const ListingResult r = Sample(60, purchases);
    const ListingPaper paper =
        name.endsWith(u'1') ? ListingPaper::Portrait : ListingPaper::Landscape;
    // Purchases are drawn under value added and sales under flat rate, so the goldens cover both
    // sets of captions.
    const FigureChoice shown = FiguresShownFor(purchases ? "1" : "0");
    const ReportDocument d =
        name.contains(QLatin1String("summary"))
            ? PurchaseSummaryDocument(r, shown, paper, kPrinted)
            : LineListingDocument(purchases ? ListingKind::Purchases : ListingKind::ByName, r,
                                  shown, paper, kPrinted);
    QVERIFY2(d.isValid(), qPrintable(d.errors().join(u'\n')));
    // The dump is compared with a text golden that sits beside this source file and is named after
    // the row.
    CompareWithGolden(d.dump(), GoldenFileBeside(__FILE__, name + QStringLiteral(".txt")));
    // The PDF goes to a temporary directory removed at the end of the test; only the success of
    // writing it with a Thai font is checked, not its bytes.
    QTemporaryDir dir;
    QString why;
    QVERIFY2(WritesPdfWithThaiFont(d, dir.filePath(name + QStringLiteral(".pdf")), &why),
             qPrintable(why));
}

// Exports the four flat-rate receipt lines and reads the file back as text lines.
void TestLineListings::exportKeepsCommaAndQuoteInsideValue() {
    TempClinic clinic;
    QVERIFY(SeedListingMonth(clinic));
    const ListingResult r = SelectListing(clinic.db, ListingKind::Purchases, Selection("0"));
    const QString path = clinic.session.dataFile(kPurchaseExportFile);
    QVERIFY(ExportPurchases(path, r.lines).ok);
    const QStringList lines = ReadExportLines(path);
    // There are ten lines: a heading block, the column line with " , " between captions, four data
    // lines and two closing lines of one space each.
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines.mid(1, 2), (QStringList{"Report_Buy ..", ""}));
    QCOMPARE(lines[3], QStringLiteral("ใบสำคัญ , วันที่ , รหัสลูกค้า , รหัสสินค้าค้า , ชื่อสินค้า , "
                                      "จำนวน , หน่วยนับ , เป็นเงิน , ลด % , รวม , มูลค่าภาษี , "
                                      "รวมสุทธิ "));
    // A value with a comma and quotes comes back whole through SplitQuoted, so the file quotes
    // such values and doubles inner quotes; amounts print without decimals.
    QCOMPARE(SplitQuoted(lines[4]),
             (QStringList{"VM013000001", "10/03/2567", "S01", "R-ยาถ", "ยาถ่าย \"พิเศษ\", ชนิดเม็ด",
                          "2", "กล่อง", "51", "0", "51", "0", "51"}));
    // The last receipt line is 20 less its 10 %, giving 18, with no tax under flat rate.
    QCOMPARE(SplitQuoted(lines[7]),
             (QStringList{"VM013000002", "12/03/2567", "S02", "R-ผ้า", "ผ้าพันแผล", "4", "กล่อง", "20",
                          "10", "18", "0", "18"}));
    QCOMPARE(lines.mid(8), (QStringList{" ", " "}));
    QCOMPARE(PurchaseExportDoneText(),
             QStringLiteral("Export ข้อมูล TO : Report_Buy.csv เรียบร้อยแล้ว..."));
}

// Binds carry dates as yyyymmdd text plus the series digit, 1 for tickets and 3 for receipts; the
// one-name and one-item statements also bind the name or the item text.
void TestLineListings::statementsUseDateIndexes_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("binds");
    QTest::addColumn<QString>("index");
    const QVariantMap tickets{
        {"serv_date_from", "25670301"}, {"serv_date_to", "25670331"}, {"series", "1"}};
    const QVariantMap receipts{
        {"inv_date_from", "25670301"}, {"inv_date_to", "25670331"}, {"series", "3"}};
    QVariantMap oneName = tickets;
    oneName.insert("cust_name", "ข้าวปั้น");
    QVariantMap oneItem = tickets;
    oneItem.insert("descrip", "ค่าตรวจ");
    const QString serviceIndex = QStringLiteral("ix_service_serv_date_key");
    const QString orderIndex = QStringLiteral("ix_order0_inv_date_key");
    QTest::newRow("sale lines") << ListingStatement(ListingKind::ByName, false) << tickets
                                << serviceIndex;
    QTest::newRow("one name") << ListingStatement(ListingKind::ByName, true) << oneName
                              << serviceIndex;
    QTest::newRow("one drug") << ListingStatement(ListingKind::ByItem, true) << oneItem
                              << serviceIndex;
    QTest::newRow("ticket discounts")
        << ListingDiscountStatement(ListingKind::ByName) << tickets << serviceIndex;
    QTest::newRow("receipt lines")
        << ListingStatement(ListingKind::Purchases, false) << receipts << orderIndex;
    QTest::newRow("receipt discounts")
        << ListingDiscountStatement(ListingKind::Purchases) << receipts << orderIndex;
}

void TestLineListings::statementsUseDateIndexes() {
    QFETCH(QString, sql);
    QFETCH(QVariantMap, binds);
    QFETCH(QString, index);
    // An unseeded clinic is enough, since only the plan is read, not any rows.
    TempClinic clinic;
    const QString plan = QueryPlan(clinic, sql, binds);
    // The plan must name the date index of the header table, service or order0, matching the
    // statement.
    QVERIFY2(plan.contains(index), qPrintable(plan));
    // The lines are found by their voucher, never by reading every line.
    QVERIFY2(!plan.contains(QStringLiteral("SCAN service1")) &&
                 !plan.contains(QStringLiteral("SCAN order1")),
             qPrintable(plan));
}

// QTEST_MAIN supplies main() and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestLineListings)
#include "test_line_listings.moc"
