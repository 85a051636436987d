/*
 * Exercises Report::layout on a small list report: how bands stack on a page, where pages break,
 * how group, page and report sums add up, and how before-print steps, masks, margins, orientation,
 * wrapping and pictures change the placed items. BuildList makes a 100 mm square page with page
 * header, column header, detail, optional summary and page footer. Numbered supplies rows that
 * each carry their own number, so a test can follow every row by its printed text. Checks read the
 * ReportDocument through items, texts, BandTexts and TextItems, and the receipt tests use
 * BuildReceipt and ReceiptRows and compare against a golden dump.
 */
#include "document_checks.h"
#include "print_test_util.h"

#include "print/report.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// A 100 x 100 mm page with 10 mm margins: header 10, column header 5 and
// footer 10 leave a body from y 25 to y 80, room for eleven 5 mm rows.
constexpr double kBodyTop = 25;
constexpr double kBodyBottom = 80;

// The detail height is a parameter so page-break cases can vary row size; a summary band is added
// only when summaryHeight is positive, so 0 means no summary.
void BuildList(Report& report, double detailHeight, double summaryHeight = 0) {
    report.setPage(PageSetup::custom(100, 100));
    report.page().marginsMm = QMarginsF(10, 10, 10, 10);
    report.pageHeader().setHeight(10).addText({0, 0, 80, 10}, QStringLiteral("PH"));
    report.columnHeader().setHeight(5).addText({0, 0, 80, 5}, QStringLiteral("CH"));
    // The detail prints field n, the row's number.
    report.detail().setHeight(detailHeight).addField({0, 0, 80, detailHeight}, QStringLiteral("n"));
    if (summaryHeight > 0)
        report.summary()
            .setHeight(summaryHeight)
            .addText({0, 0, 80, summaryHeight}, QStringLiteral("S"));
    report.pageFooter().setHeight(10).addText({0, 0, 80, 10}, QStringLiteral("PF"));
}

// Rows n = 1..count, each with the amount 1 and the key "k".
ReportRows Numbered(int count) {
    ReportRows rows({QStringLiteral("n"), QStringLiteral("amount"), QStringLiteral("k")});
    for (int i = 1; i <= count; ++i)
        rows.append({i, 1.0, QStringLiteral("k")});
    return rows;
}

// Returns pointers into the document's own item list, in the order items(page) gives them, so they
// stay usable only while that document lives.
QList<const PlacedItem*> TextItems(const ReportDocument& document, int page, BandKind band) {
    QList<const PlacedItem*> out;
    for (const PlacedItem& item : document.items(page))
        if (item.kind == PlacedItem::Kind::Text && item.band == band)
            out.append(&item);
    return out;
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void bandOrderOnAPage();
    void pageBreaks_data();
    void pageBreaks();
    void detailTallerThanTheBodyIsCut();
    void groupFooterSums_data();
    void groupFooterSums();
    void nestedGroups();
    void groupHeaderKeepsWithItsFirstRow();
    void footerNeverStartsAPageAlone_data();
    void footerNeverStartsAPageAlone();
    void pageAndReportSums();
    void pageNumbers();
    void masksOnEverySource_data();
    void masksOnEverySource();
    void beforePrintSteps();
    void runTimeMarginsShiftEveryItem();
    void landscapeTurnsThePage();
    void emptyRowsPrintFramesWithZeroSums();
    void wrappedTextGrowsItsBand();
    void pictures_data();
    void pictures();
    void receiptMatchesGoldenFile();
};

void TestLayout::bandOrderOnAPage() {
    Report report;
    BuildList(report, 5, 5);
    // Grouping on g with rows a, a, b gives two groups: header a, rows 1 and 2, footer, then
    // header b, row 3, footer.
    Group& group = report.addGroup(QStringLiteral("g"));
    group.header().addField({0, 0, 80, 5}, QStringLiteral("g"));
    group.footer().addText({0, 0, 80, 5}, QStringLiteral("GF"));
    ReportRows rows({QStringLiteral("n"), QStringLiteral("g")});
    rows.append({1, QStringLiteral("a")});
    rows.append({2, QStringLiteral("a")});
    rows.append({3, QStringLiteral("b")});

    const ReportDocument document = report.layout(rows);
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    QCOMPARE(document.pageCount(), 1);
    QCOMPARE(document.texts(0),
             QStringList({"PH", "CH", "a", "1", "2", "GF", "b", "3", "GF", "S", "PF"}));
    QCOMPARE(
        BandSequence(document, 0),
        QStringList({"PageHeader", "ColumnHeader", "GroupHeader", "Detail", "Detail", "GroupFooter",
                     "GroupHeader", "Detail", "GroupFooter", "Summary", "PageFooter"}));
    // Bands follow each other without gaps or overlaps; the footer sits on the bottom margin.
    const auto& items = document.items(0);
    // The last item, the page footer, is left out here because it stands on the bottom margin
    // rather than after the summary.
    for (int i = 1; i < items.size() - 1; ++i)
        QCOMPARE(items[i].rectMm.top(), items[i - 1].rectMm.bottom());
    // The 100 mm page minus the 10 mm bottom margin.
    QCOMPARE(items.last().rectMm.bottom(), 90.0);
}

void TestLayout::pageBreaks_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("detailHeight");
    QTest::addColumn<double>("summaryHeight");
    QTest::addColumn<QList<int>>("rowsPerPage");
    QTest::addColumn<int>("summaryPage"); // 0-based, -1 for none

    // With no rows the frame still prints one page, and the summary goes on it.
    QTest::newRow("no rows") << 0 << 5.0 << 5.0 << QList<int>{0} << 0;
    QTest::newRow("body exactly full") << 11 << 5.0 << 0.0 << QList<int>{11} << -1;
    // Eleven rows fill 25 to 80, leaving no room for the 5 mm summary; the summary may not start a
    // page alone, so row 11 moves with it.
    QTest::newRow("summary takes the last row to the next page")
        << 11 << 5.0 << 5.0 << QList<int>{10, 1} << 1;
    QTest::newRow("one row over") << 12 << 5.0 << 5.0 << QList<int>{11, 1} << 1;
    QTest::newRow("three pages") << 30 << 5.0 << 0.0 << QList<int>{11, 11, 8} << -1;
    // Of 8 mm rows, six take 48 mm of the 55 mm body; a seventh would end at 81, past 80.
    QTest::newRow("rows that do not divide the body") << 7 << 8.0 << 0.0 << QList<int>{6, 1} << -1;
}

void TestLayout::pageBreaks() {
    QFETCH(int, rows);
    QFETCH(double, detailHeight);
    QFETCH(double, summaryHeight);
    QFETCH(QList<int>, rowsPerPage);
    QFETCH(int, summaryPage);

    Report report;
    BuildList(report, detailHeight, summaryHeight);
    const ReportDocument document = report.layout(Numbered(rows));
    QVERIFY(document.isValid());
    QCOMPARE(document.pageCount(), rowsPerPage.size());

    // next is the number the following detail row must print, so order is checked across pages.
    int next = 1;
    for (int page = 0; page < document.pageCount(); ++page) {
        // Headers and footer repeat on every page.
        QCOMPARE(BandTexts(document, page, BandKind::PageHeader), QStringList{"PH"});
        QCOMPARE(BandTexts(document, page, BandKind::ColumnHeader), QStringList{"CH"});
        QCOMPARE(BandTexts(document, page, BandKind::PageFooter), QStringList{"PF"});
        const auto details = TextItems(document, page, BandKind::Detail);
        QCOMPARE(details.size(), rowsPerPage[page]);
        for (const PlacedItem* item : details) {
            QCOMPARE(item->text, QString::number(next++)); // no row lost or repeated
            // 1e-9 allows for rounding in sums of floating heights.
            QVERIFY(item->rectMm.top() >= kBodyTop - 1e-9);
            QVERIFY(item->rectMm.bottom() <= kBodyBottom + 1e-9);
        }
        if (!details.isEmpty())
            QCOMPARE(details.first()->rectMm.top(), kBodyTop);
        // The summary prints once, on the expected page, or nowhere when summaryPage is -1.
        QCOMPARE(BandTexts(document, page, BandKind::Summary).size(), page == summaryPage ? 1 : 0);
    }
    // Every row has printed exactly once.
    QCOMPARE(next, rows + 1);
}

void TestLayout::detailTallerThanTheBodyIsCut() {
    // Heights from the row through the band's step. A 20 mm row that does not
    // fit moves whole to the next page; the 70 mm row exceeds the 55 mm body, so
    // it starts where it is and its blank rest is dropped rather than loop for ever.
    Report report;
    BuildList(report, 5);
    // The band's step sets each row's height from that row's h value before the row is placed.
    report.detail().setBeforePrint(
        [](BandStep& step) { step.setHeight(step.value("h").toDouble()); });
    ReportRows rows({QStringLiteral("n"), QStringLiteral("h")});
    const QList<double> heights = {20, 20, 20, 70, 5};
    for (int i = 0; i < heights.size(); ++i)
        rows.append({i + 1, heights[i]});

    const ReportDocument document = report.layout(rows);
    QVERIFY(document.isValid());
    struct Where {
        int page;
        double top;
    };
    // Rows 1 and 2 take 25 to 65; row 3 would end at 85, so it moves to page 2; row 4 starts at 45
    // on page 2 although 70 mm fits nowhere; row 5 opens page 3.
    const QList<Where> expected = {{0, 25}, {0, 45}, {1, 25}, {1, 45}, {2, 25}};
    QCOMPARE(document.pageCount(), 3);
    for (int i = 0; i < expected.size(); ++i) {
        const auto details = TextItems(document, expected[i].page, BandKind::Detail);
        const auto found =
            std::find_if(details.begin(), details.end(), [&](const PlacedItem* item) {
                return item->text == QString::number(i + 1);
            });
        // Each row must appear on its expected page at its expected top.
        QVERIFY2(found != details.end(), qPrintable(QStringLiteral("row %1").arg(i + 1)));
        QCOMPARE((*found)->rectMm.top(), expected[i].top);
    }
}

void TestLayout::groupFooterSums_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVariantList>("amounts");
    QTest::addColumn<QStringList>("footers");

    // 1.5 + 2.25 + 3 = 6.75, so one footer.
    QTest::newRow("one group") << QStringList{"A", "A", "A"} << QVariantList{1.5, 2.25, 3}
                               << QStringList{"A 6.75"};
    QTest::newRow("sum resets for the next group")
        << QStringList{"A", "A", "B"} << QVariantList{1, 2, 4} << QStringList{"A 3.00", "B 4.00"};
    // Groups follow runs of consecutive keys, not distinct key values.
    QTest::newRow("a key that comes back starts a new group")
        << QStringList{"A", "B", "A"} << QVariantList{1, 2, 3}
        << QStringList{"A 1.00", "B 2.00", "A 3.00"};
    QStringList thirty;
    QVariantList dimes;
    for (int i = 0; i < 30; ++i) {
        thirty << "A";
        dimes << 0.10;
    }
    QTest::newRow("thirty dimes are exactly three baht")
        << thirty << dimes << QStringList{"A 3.00"};
    // A null value and an empty text both count as 0, leaving 2.5.
    QTest::newRow("empty amount counts as zero")
        << QStringList{"A", "A", "A"} << QVariantList{QVariant(), QString(), 2.5}
        << QStringList{"A 2.50"};
    // The text 1000.25 is read as a number; with −0.25 the group sums to 1,000.00.
    QTest::newRow("amounts as text and negatives")
        << QStringList{"A", "A"} << QVariantList{QStringLiteral("1000.25"), -0.25}
        << QStringList{"A 1,000.00"};
}

void TestLayout::groupFooterSums() {
    QFETCH(QStringList, keys);
    QFETCH(QVariantList, amounts);
    QFETCH(QStringList, footers);

    Report report;
    BuildList(report, 5);
    // The sum named amount totals the amount field; the footer's sum item shows it for the current
    // group.
    report.addSum(QStringLiteral("amount"), QStringLiteral("amount"));
    Group& group = report.addGroup(QStringLiteral("k"));
    group.footer().addField({0, 0, 20, 5}, QStringLiteral("k"));
    group.footer()
        .addSum({20, 0, 60, 5}, QStringLiteral("amount"))
        .setMask(QStringLiteral("##,###,##0.00"));
    ReportRows rows({QStringLiteral("n"), QStringLiteral("amount"), QStringLiteral("k")});
    for (int i = 0; i < keys.size(); ++i)
        rows.append({i + 1, amounts[i], keys[i]});

    const ReportDocument document = report.layout(rows);
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    QStringList printed;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QStringList texts = BandTexts(document, page, BandKind::GroupFooter);
        // Footer texts come in pairs, the key and then the masked sum, joined here with a space.
        for (int i = 0; i + 1 < texts.size(); i += 2)
            printed << texts[i] + u' ' + texts[i + 1];
    }
    QCOMPARE(printed, footers);
}

void TestLayout::nestedGroups() {
    Report report;
    BuildList(report, 5);
    // 400 mm of page keeps every row on page 0.
    report.page().sizeMm = QSizeF(100, 400); // everything on one page
    report.addSum(QStringLiteral("amount"), QStringLiteral("amount"));
    // Groups nest in the order they are added: month outside, doctor inside.
    Group& month = report.addGroup(QStringLiteral("month"));
    Group& doctor = report.addGroup(QStringLiteral("doctor"));
    month.header().addComputed({0, 0, 80, 5}, [](const PrintContext& c) {
        // A header opens before its rows are added: its group sum is zero.
        return QStringLiteral("M%1 %2")
            .arg(c.value(QStringLiteral("month")).toString())
            .arg(c.sum(QStringLiteral("amount")).units());
    });
    doctor.header().addComputed({0, 0, 80, 5}, [](const PrintContext& c) {
        return QStringLiteral("D%1").arg(c.value(QStringLiteral("doctor")).toString());
    });
    // Inner footer: the doctor group's sum, counted since its header.
    doctor.footer().addComputed({0, 0, 80, 5}, [](const PrintContext& c) {
        return QStringLiteral("/D%1=%2")
            .arg(c.value(QStringLiteral("doctor")).toString())
            .arg(c.sum(QStringLiteral("amount")).toDouble());
    });
    // Outer footer: month 1 gives 10 + 20 + 5 = 35, and month 2 adds 1 to the report sum, making
    // 36.
    month.footer().addComputed({0, 0, 80, 5}, [](const PrintContext& c) {
        return QStringLiteral("/M%1=%2 report=%3")
            .arg(c.value(QStringLiteral("month")).toString())
            .arg(c.sum(QStringLiteral("amount")).toDouble())
            .arg(c.sum(QStringLiteral("amount"), SumScope::Report).toDouble());
    });
    // lineNumber counts rows within the innermost group, so row 3 is #1 under doctor b.
    report.detail().addComputed({20, 0, 60, 5}, [](const PrintContext& c) {
        return QStringLiteral("#%1").arg(c.lineNumber());
    });
    ReportRows rows({QStringLiteral("n"), QStringLiteral("month"), QStringLiteral("doctor"),
                     QStringLiteral("amount")});
    rows.append({1, 1, QStringLiteral("a"), 10});
    rows.append({2, 1, QStringLiteral("a"), 20});
    rows.append({3, 1, QStringLiteral("b"), 5});
    // Same doctor as the last row, but a new month: the inner group must reopen.
    rows.append({4, 2, QStringLiteral("b"), 1});

    const ReportDocument document = report.layout(rows);
    QVERIFY(document.isValid());
    // Row 3 opens doctor b inside month 1 and prints #1; row 4 opens both a new month and a new
    // doctor group.
    QCOMPARE(document.texts(0), QStringList({"PH",     "CH",
                                             "M1 0",   "Da",
                                             "1",      "#1",
                                             "2",      "#2",
                                             "/Da=30", "Db",
                                             "3",      "#1",
                                             "/Db=5",  "/M1=35 report=35",
                                             "M2 0",   "Db",
                                             "4",      "#1",
                                             "/Db=1",  "/M2=1 report=36",
                                             "PF"}));
}

void TestLayout::groupHeaderKeepsWithItsFirstRow() {
    // Ten 5 mm rows fill the body to 75; a 5 mm group header would fit at 75
    // but its first row would not, so both go to the next page.
    Report report;
    BuildList(report, 5);
    Group& group = report.addGroup(QStringLiteral("g"));
    group.header().setHeight(5).addField({0, 0, 80, 5}, QStringLiteral("g"));
    ReportRows rows({QStringLiteral("n"), QStringLiteral("g")});
    for (int i = 1; i <= 10; ++i)
        rows.append({i, QStringLiteral("first")});
    rows.append({11, QStringLiteral("second")});

    const ReportDocument document = report.layout(rows);
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(BandTexts(document, 0, BandKind::GroupHeader), QStringList{"first"});
    QCOMPARE(BandTexts(document, 1, BandKind::GroupHeader), QStringList{"second"});
    // The second group's header starts page 2 at the body's top.
    QCOMPARE(TextItems(document, 1, BandKind::GroupHeader).first()->rectMm.top(), kBodyTop);
}

void TestLayout::footerNeverStartsAPageAlone_data() {
    QTest::addColumn<QStringList>("keys"); // one a row
    QTest::addColumn<bool>("groupHeader");
    QTest::addColumn<bool>("summary");
    QTest::addColumn<QStringList>("page2"); // the body's texts

    // Eleven rows fill the body from 25 to 80; the group footer would stand
    // alone on page 2.
    QTest::newRow("group footer after a full page")
        << QStringList(11, QStringLiteral("a")) << false << false << QStringList{"11", "GF a"};
    // Group a takes 25 to 70; b's header and only row fill the body to 80.
    QTest::newRow("the header of a one-row group goes too")
        << (QStringList(7, QStringLiteral("a")) << QStringLiteral("b")) << true << false
        << QStringList{"b", "8", "GF b"};
    // The group's footer ends page 1; the summary takes it and the last row along.
    QTest::newRow("summary after a full page")
        << QStringList(10, QStringLiteral("a")) << false << true << QStringList{"10", "GF a", "S"};
}

void TestLayout::footerNeverStartsAPageAlone() {
    QFETCH(QStringList, keys);
    QFETCH(bool, groupHeader);
    QFETCH(bool, summary);
    QFETCH(QStringList, page2);

    Report report;
    BuildList(report, 5, summary ? 5 : 0);
    report.addSum(QStringLiteral("amount"), QStringLiteral("amount"));
    // A page-scope sum in the footer shows which page each moved row counts on.
    report.pageFooter()
        .addSum({40, 0, 40, 10}, QStringLiteral("amount"), SumScope::Page)
        .setMask(QStringLiteral("##0.00"));
    Group& group = report.addGroup(QStringLiteral("k"));
    if (groupHeader)
        group.header().setHeight(5).addField({0, 0, 80, 5}, QStringLiteral("k"));
    // The footer's text names its group key, such as GF a.
    group.footer().setHeight(5).addComputed({0, 0, 80, 5}, [](const PrintContext& c) {
        return QStringLiteral("GF ") + c.value(QStringLiteral("k")).toString();
    });
    ReportRows rows({QStringLiteral("n"), QStringLiteral("amount"), QStringLiteral("k")});
    for (int i = 0; i < keys.size(); ++i)
        rows.append({i + 1, 1.0, keys[i]});

    const ReportDocument document = report.layout(rows);
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    QCOMPARE(document.pageCount(), 2);
    QStringList body;
    const PlacedItem* first = nullptr;
    // Page 2's body is its text items outside the page header, column header and page footer;
    // first keeps the earliest of them.
    for (const PlacedItem& item : document.items(1))
        if (item.kind == PlacedItem::Kind::Text && item.band != BandKind::PageHeader &&
            item.band != BandKind::ColumnHeader && item.band != BandKind::PageFooter) {
            body << item.text;
            first = first ? first : &item;
        }
    QCOMPARE(body, page2);
    // Whatever moved must start at the body's top, with no gap above it.
    QCOMPARE(first->rectMm.top(), kBodyTop);
    // The page sums count each row on the page it prints on.
    const qsizetype moved = TextItems(document, 1, BandKind::Detail).size();
    // Footer texts are PF and then the sum, so last() is the page sum; in the first case 11 rows
    // with 1 moved give 10.00 and 1.00.
    QCOMPARE(BandTexts(document, 0, BandKind::PageFooter).last(),
             QStringLiteral("%1.00").arg(keys.size() - moved));
    QCOMPARE(BandTexts(document, 1, BandKind::PageFooter).last(),
             QStringLiteral("%1.00").arg(moved));
}

void TestLayout::pageAndReportSums() {
    Report report;
    BuildList(report, 5);
    report.addSum(QStringLiteral("amount"), QStringLiteral("amount"));
    // Both footer sums read the same declared sum; only the scope decides whether it restarts each
    // page.
    report.pageFooter()
        .addSum({0, 0, 40, 10}, QStringLiteral("amount"), SumScope::Page)
        .setMask(QStringLiteral("##0.00"));
    report.pageFooter()
        .addSum({40, 0, 40, 10}, QStringLiteral("amount"), SumScope::Report)
        .setMask(QStringLiteral("##0.00"));
    // Row 12 is summed before it is found not to fit page 1: it must count on page 2 only.
    const ReportDocument document = report.layout(Numbered(12));
    QCOMPARE(document.pageCount(), 2);
    // Page 1 shows a page sum of 11 and a report sum of 11; page 2 shows 1 and 12.
    QCOMPARE(BandTexts(document, 0, BandKind::PageFooter), QStringList({"PF", "11.00", "11.00"}));
    QCOMPARE(BandTexts(document, 1, BandKind::PageFooter), QStringList({"PF", "1.00", "12.00"}));
}

void TestLayout::pageNumbers() {
    Report report;
    BuildList(report, 5);
    // %1 and %2 receive the page number and the page count.
    report.pageHeader().addPageNumber({40, 0, 40, 10}, QStringLiteral("หน้า %1 / %2"));
    // A computed item gets the same numbers from its PrintContext; page 1 already needs the total
    // of 3.
    report.pageFooter().addComputed({40, 0, 40, 10}, [](const PrintContext& c) {
        return QStringLiteral("%1 of %2").arg(c.pageNumber()).arg(c.pageCount());
    });
    const ReportDocument document = report.layout(Numbered(30));
    // 30 rows at 11 a page take three pages.
    QCOMPARE(document.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        QCOMPARE(BandTexts(document, page, BandKind::PageHeader),
                 QStringList({"PH", QStringLiteral("หน้า %1 / 3").arg(page + 1)}));
        QCOMPARE(BandTexts(document, page, BandKind::PageFooter),
                 QStringList({"PF", QStringLiteral("%1 of 3").arg(page + 1)}));
    }
}

void TestLayout::masksOnEverySource_data() {
    QTest::addColumn<int>("source"); // 0 field, 1 computed, 2 sum, 3 value set by the item's step
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    const QString money = QStringLiteral("###,###,##0.00");
    const char* names[] = {"field", "computed", "sum", "step value"};
    // Every source is tried with a money mask and with none.
    for (int source = 0; source < 4; ++source) {
        QTest::addRow("%s amount", names[source])
            << source << QVariant(1234.5) << money << "1,234.50";
        QTest::addRow("%s without mask", names[source])
            << source << QVariant(7) << QString() << "7";
    }
    // A numeric text takes the mask as a number; a null field prints nothing even with a mask.
    QTest::newRow("field text number") << 0 << QVariant(QStringLiteral("2")) << money << "2.00";
    QTest::newRow("field null prints blank") << 0 << QVariant() << money << "";
}

void TestLayout::masksOnEverySource() {
    QFETCH(int, source);
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);

    Report report;
    // The sum serves source 2; with one row the report sum equals the row's value, so all four
    // sources print the same number.
    report.addSum(QStringLiteral("v"), QStringLiteral("v"));
    const QRectF box(0, 0, 50, 6);
    // Each source adds its item to a different band, so the item is kept by pointer and masked
    // after the switch.
    TextItem* item = nullptr;
    switch (source) {
    case 0:
        item = &report.detail().addField(box, QStringLiteral("v"));
        break;
    case 1:
        item =
            &report.detail().addComputed(box, [](const PrintContext& c) { return c.value("v"); });
        break;
    case 2:
        item = &report.summary().addSum(box, QStringLiteral("v"), SumScope::Report);
        break;
    case 3:
        item = &report.detail().addText(box, QStringLiteral("placeholder"));
        // The placeholder text is replaced by the step's value, which then takes the mask.
        item->setBeforePrint(
            [](ItemStep& step) { step.setValue(step.value(QStringLiteral("v"))); });
        break;
    }
    item->setMask(mask);
    ReportRows rows({QStringLiteral("v")});
    rows.append({value});
    const ReportDocument document = report.layout(rows);
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    // This item is the document's only text, so texts() is compared whole.
    QCOMPARE(document.texts(), QStringList{expected});
}

void TestLayout::beforePrintSteps() {
    Report report;
    BuildList(report, 5);
    // The discount shows only when there is one (receipts hide the empty row).
    report.detail()
        .addField({40, 0, 20, 5}, QStringLiteral("discount"))
        .setName(QStringLiteral("discount"))
        .setBeforePrint([](ItemStep& step) { step.setVisible(step.itemValue().toDouble() > 0); });
    // The note's text is replaced only on note rows, where the band's step also makes it visible.
    report.detail().addText({60, 0, 20, 5}, QStringLiteral("note")).setName(QStringLiteral("note"));
    // An item hidden when built stays hidden on every row.
    report.detail().addText({0, 0, 5, 5}, QStringLiteral("never")).setVisible(false);
    // The band's step runs for each row: skip hides the whole row, tall makes it 12 mm, and note
    // shows the note with *** and the row number.
    report.detail().setBeforePrint([](BandStep& step) {
        const QString kind = step.value(QStringLiteral("kind")).toString();
        if (kind == u"skip")
            step.setVisible(false);
        if (kind == u"tall")
            step.setHeight(12);
        step.setItemVisible(QStringLiteral("note"), kind == u"note");
        if (kind == u"note")
            step.setItemText(QStringLiteral("note"),
                             QStringLiteral("*** ") + step.value("n").toString());
    });
    // A hidden summary prints nothing, even with an item in it.
    report.summary().setVisible(false).addText({0, 0, 10, 5}, QStringLiteral("S"));

    ReportRows rows({QStringLiteral("n"), QStringLiteral("discount"), QStringLiteral("kind")});
    rows.append({1, 0, QString()});
    rows.append({2, 10, QStringLiteral("note")});
    rows.append({3, 0, QStringLiteral("skip")});
    rows.append({4, 0, QStringLiteral("tall")});
    rows.append({5, 0, QString()});
    const ReportDocument document = report.layout(rows);
    QVERIFY(document.isValid());
    // Row 1 hides its zero discount and its note; row 2 shows discount 10 and the note; row 3
    // prints nothing.
    QCOMPARE(BandTexts(document, 0, BandKind::Detail),
             QStringList({"1", "2", "10", "*** 2", "4", "5"}));
    QCOMPARE(BandTexts(document, 0, BandKind::Summary), QStringList());
    // A hidden band takes no room; a taller one pushes the next row down.
    const auto details = TextItems(document, 0, BandKind::Detail);
    // details[4] is row 4's number; rows 1 and 2 take 5 mm each and row 3 none, so it starts at
    // 35.
    QCOMPARE(details[4]->rectMm.top(), kBodyTop + 10); // row 4 right after rows 1 and 2
    // Row 4 is 12 mm tall, so row 5 starts at 47.
    QCOMPARE(details[5]->rectMm.top(), kBodyTop + 10 + 12);
}

void TestLayout::runTimeMarginsShiftEveryItem() {
    Report narrow;
    BuildReceipt(narrow);
    Report wide;
    BuildReceipt(wide);
    // PRN_LEFT 20 and PRN_TOP 15 instead of 8 and 6; the bottom margin is unchanged.
    wide.page().marginsMm = QMarginsF(20, 15, 8, 6);
    const ReportDocument a = narrow.layout(ReceiptRows());
    const ReportDocument b = wide.layout(ReceiptRows());
    // The 9 mm lower top must not change how the rows paginate.
    QCOMPARE(b.pageCount(), a.pageCount());
    for (int page = 0; page < a.pageCount(); ++page) {
        // Items correspond one to one in the same order, so they are compared by index.
        QCOMPARE(b.items(page).size(), a.items(page).size());
        for (int i = 0; i < a.items(page).size(); ++i) {
            const PlacedItem& before = a.items(page)[i];
            const PlacedItem& after = b.items(page)[i];
            QCOMPARE(after.text, before.text);
            QCOMPARE(after.rectMm.size(), before.rectMm.size());
            // The footer stands on the bottom margin; everything else follows the top.
            const double dy = before.band == BandKind::PageFooter ? 0 : 9;
            // 20 − 8 = 12 mm to the right and 15 − 6 = 9 mm down.
            QCOMPARE(after.rectMm.topLeft(), before.rectMm.topLeft() + QPointF(12, dy));
        }
    }
}

void TestLayout::landscapeTurnsThePage() {
    Report report;
    // A4 is 210 × 297 mm in portrait.
    report.setPage(PageSetup::a4());
    report.page().orientation = QPageLayout::Landscape;
    report.pageFooter().addText({0, 0, 50, 5}, QStringLiteral("PF"));
    const ReportDocument document = report.layout();
    QCOMPARE(document.pageSizeMm(), QSizeF(297, 210));
    // The footer's 5 mm item stands on the 10 mm bottom margin: top 210 − 10 − 5 = 195, left at
    // the 10 mm margin.
    QCOMPARE(document.items(0).first().rectMm, QRectF(10, 210 - 10 - 5, 50, 5));
}

void TestLayout::emptyRowsPrintFramesWithZeroSums() {
    Report report;
    BuildReceipt(report);
    // Rows with the receipt's fields but no data.
    const ReportDocument document = report.layout(ReportRows(ReceiptRows().fields()));
    QVERIFY(document.isValid());
    QCOMPARE(document.pageCount(), 1);
    // No rows means no detail, group header or group footer texts, while the page header, column
    // headers, summary and footer still print.
    QCOMPARE(BandTexts(document, 0, BandKind::Detail), QStringList());
    QCOMPARE(BandTexts(document, 0, BandKind::GroupHeader), QStringList());
    QCOMPARE(BandTexts(document, 0, BandKind::GroupFooter), QStringList());
    QCOMPARE(BandTexts(document, 0, BandKind::PageHeader).first(), QStringLiteral("ใบเสร็จรับเงิน"));
    QCOMPARE(BandTexts(document, 0, BandKind::ColumnHeader).size(), 3);
    // The total sums no rows and prints 0.00.
    QCOMPARE(BandTexts(document, 0, BandKind::Summary), QStringList({"รวมทั้งสิ้น", "0.00"}));
    QCOMPARE(BandTexts(document, 0, BandKind::PageFooter).size(), 2);
}

void TestLayout::wrappedTextGrowsItsBand() {
    const QString longText = QStringLiteral(
        "สุนัขมีอาการซึม ไม่กินอาหารมาสองวัน ตรวจพบไข้สูงและเหงือกซีด ให้น้ำเกลือและยาปฏิชีวนะ นัดตรวจเลือดซ้ำ");
    Report report;
    BuildList(report, 5);
    // 300 mm of page keeps both rows on page 0.
    report.page().sizeMm = QSizeF(100, 300);
    // 9 mm holds one line of 14 pt Laksaman, whose line spacing leaves room for Thai marks.
    report.detail().setHeight(9);
    // The first note box may grow; the second, at 50 mm, wraps but keeps its 9 mm.
    report.detail()
        .addField({20, 0, 30, 9}, QStringLiteral("note"))
        .setWordWrap(true)
        .setCanGrow(true);
    report.detail().addField({50, 0, 30, 9}, QStringLiteral("note")).setWordWrap(true); // fixed box
    ReportRows rows({QStringLiteral("n"), QStringLiteral("note")});
    rows.append({1, longText});
    rows.append({2, QStringLiteral("สั้น")});
    const ReportDocument document = report.layout(rows);
    const auto details = TextItems(document, 0, BandKind::Detail);
    // Three texts a row: n, the growing note and the fixed note.
    QCOMPARE(details.size(), 6);
    const double grown = details[1]->rectMm.height();
    // A height over 24 mm means the long note took several lines.
    QVERIFY2(grown > 3 * 8, qPrintable(QString::number(grown))); // several lines of 14 pt
    QCOMPARE(details[2]->rectMm.height(), 9.0);
    // The band grows with its tallest item, so row 2 starts below the grown note.
    QCOMPARE(details[3]->rectMm.top(), kBodyTop + grown); // row 2 starts below the grown text
    QCOMPARE(details[4]->rectMm.height(), 9.0);           // a short text keeps its box
}

void TestLayout::pictures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("keepAspect");
    QTest::addColumn<QRectF>("placed"); // null: nothing printed

    // The box is 40 x 40 mm at 10,10: a picture keeps to it, centred, undistorted.
    QTest::newRow("bmp") << "logo.bmp" << QSize(200, 100) << true << QRectF(10, 20, 40, 20);
    // Both formats: 200 × 100 pixels in the 40 × 40 mm box scale to 40 × 20 mm, centred, so the
    // top is 10 + 10 = 20.
    QTest::newRow("jpeg") << "logo.jpg" << QSize(200, 100) << true << QRectF(10, 20, 40, 20);
    // 100 × 300 pixels scale to 13.33 × 40 mm, centred across the box: left 10 + 20 − 6.67.
    QTest::newRow("portrait") << "logo.bmp" << QSize(100, 300) << true
                              << QRectF(30 - 40.0 / 6, 10, 40.0 / 3, 40);
    // Keeping the aspect ratio scales up as well as down.
    QTest::newRow("small picture grows to its box")
        << "logo.jpg" << QSize(8, 8) << true << QRectF(10, 10, 40, 40);
    QTest::newRow("stretched when asked")
        << "logo.bmp" << QSize(200, 100) << false << QRectF(10, 10, 40, 40);
    // A file that cannot be loaded gives no picture item; only the text prints.
    QTest::newRow("missing file prints nothing")
        << "absent.bmp" << QSize(200, 100) << true << QRectF();
}

void TestLayout::pictures() {
    QFETCH(QString, file);
    QFETCH(QSize, pixels);
    QFETCH(bool, keepAspect);
    QFETCH(QRectF, placed);
    QTemporaryDir dir;
    // The same red image is saved in both formats, and the row names which file to load.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.filePath(QStringLiteral("logo.bmp"))));
    QVERIFY(image.save(dir.filePath(QStringLiteral("logo.jpg"))));

    Report report;
    report.pageHeader()
        .addPicture({0, 0, 40, 40}, dir.filePath(file))
        .setKeepAspectRatio(keepAspect);
    report.pageHeader().addText({45, 0, 40, 6}, QStringLiteral("clinic"));
    const ReportDocument document = report.layout();
    QVERIFY(document.isValid());
    const auto& items = document.items(0);
    // Only the text item remains when the picture is missing.
    QCOMPARE(items.size(), placed.isNull() ? 1 : 2);
    if (!placed.isNull()) {
        QCOMPARE(items[0].kind, PlacedItem::Kind::Picture);
        QCOMPARE(items[0].rectMm, placed);
        // The document keeps the loaded picture at its own pixel size, not scaled to the box;
        // index points to it.
        QCOMPARE(document.picture(items[0].index).size(), image.size());
    }
}

void TestLayout::receiptMatchesGoldenFile() {
    Report report;
    BuildReceipt(report);
    const ReportDocument document = report.layout(ReceiptRows());
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    // The whole dump must match the stored receipt.txt; the path is built by joining the
    // VELMORA_PRINT_TEST_DIR literal with the file name.
    CompareWithGolden(document.dump(),
                      QStringLiteral(VELMORA_PRINT_TEST_DIR "/golden/receipt.txt"));
}

// Runs every TestLayout slot with the given arguments and returns QTest's status.
int RunLayoutTests(int argc, char** argv) {
    TestLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_layout.moc"
