// The six barcode sticker sheets: where their stickers lie, what each sticker
// prints, and that every printed label scans.
#include "label_scan.h"
#include "labels/barcode_sheet.h"
#include "labels/label_products.h"
#include "print/document_checks.h"
#include "support/table_rows.h"
#include "support/temp_clinic.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// Registering these enums lets QTest data columns hold LabelSheetSize, Symbology and LabelText
// values, which QFETCH needs in order to read them back with their own types.
Q_DECLARE_METATYPE(LabelSheetSize)
Q_DECLARE_METATYPE(Symbology)
Q_DECLARE_METATYPE(LabelText)

namespace {

// kEan is the 13-digit code the EAN-13 sheets print; everyLabelScans and
// productTakesItsCodeNameAndPrice both expect CompleteEan13 or the automatic digit to turn its
// first 12 digits into exactly this code.
const QString kEan = QStringLiteral("8857106460458");
// The name is cut to kLabelNameChars before any job uses it, so textChoicePlacesNameAndPrice can
// expect the printed name to equal kName exactly.
const QString kName = QStringLiteral("แชมพูกำจัดเห็บหมัดสุนัขขนยาวพิเศษ").left(kLabelNameChars);
// kPrice is the price text a label shows; productTakesItsCodeNameAndPrice expects a stored sale
// price of 1250.0 to come out in this same form.
const QString kPrice = QStringLiteral("1,250.00");

// Job builds a job for the given layout with the shared name and price, the given code, text
// choice and rules flag, and one print flag per position; margins keep LabelJob's own values.
LabelJob Job(const LabelSheetLayout& layout, const QString& code,
             LabelText text = LabelText::NameAndPrice, bool rules = false) {
    LabelJob job;
    job.code = code;
    job.name = kName;
    job.price = kPrice;
    job.text = text;
    job.rules = rules;
    // Every flag starts set, so every sticker prints; tests clear single flags afterwards to blank
    // chosen stickers.
    job.positions = QList<bool>(layout.positions(), true);
    return job;
}

// A code each sheet can carry: the EAN-13 sheets the completed code.
QString CodeFor(const LabelSheetLayout& layout) {
    // The Code128 sheets get a six-character code, and codeLengthRules shows that six characters
    // is an accepted length.
    return layout.symbology == Symbology::Ean13 ? kEan : QStringLiteral("VM2566");
}

// Near treats millimetre values within 0.005 of each other as equal, so positions reached by
// floating-point sums still match expectations written to one or two decimals.
bool Near(double a, double b) {
    return qAbs(a - b) < 0.005;
}

// Mm formats a rectangle as "x,y wxh" with two decimals, for failure messages that show the
// rectangle that did not match.
QString Mm(const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x(), 0, 'f', 2)
        .arg(r.y(), 0, 'f', 2)
        .arg(r.width(), 0, 'f', 2)
        .arg(r.height(), 0, 'f', 2);
}

// The sticker an item belongs to: the barcode box it stands over, beside or
// under in the same column, nearest by the tops.
int StickerOf(const QList<PlacedItem>& barcodes, const PlacedItem& item) {
    // best stays -1 when no barcode shares the item's left edge, and the ink test then groups all
    // such items under sticker -1.
    int best = -1;
    double distance = 1e9;
    for (int i = 0; i < barcodes.size(); ++i) {
        const QRectF bars = barcodes[i].rectMm;
        // Only barcodes whose left edge matches the item's are in the item's column; text boxes
        // share their barcode's left edge and width, as textChoicePlacesNameAndPrice checks.
        if (!Near(bars.left(), item.rectMm.left()))
            continue;
        // Among those, the barcode whose vertical centre is nearest wins; because the comparison
        // is strict, a tie keeps the earlier barcode.
        const double d = qAbs(item.rectMm.center().y() - bars.center().y());
        if (d < distance) {
            distance = d;
            best = i;
        }
    }
    return best;
}

// AddSheetRows adds one data row per entry of LabelSheetLayouts, named after the layout, carrying
// its size and symbology.
void AddSheetRows() {
    QTest::addColumn<LabelSheetSize>("size");
    QTest::addColumn<Symbology>("symbology");
    for (const LabelSheetLayout& l : LabelSheetLayouts())
        QTest::newRow(qPrintable(l.name)) << l.size << l.symbology;
}

} // namespace

// TestBarcodeSheets is the QtTest suite; QTest runs each slot ending in _data first and then runs
// the slot of the same name once for each row it added.
class TestBarcodeSheets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stickersLieOnTheSheetsGrid_data();
    void stickersLieOnTheSheetsGrid();
    void marginsMoveOnlyTheStickerSheets_data();
    void marginsMoveOnlyTheStickerSheets();
    void rulesLieBetweenTheRows_data();
    void rulesLieBetweenTheRows();
    void textChoicePlacesNameAndPrice_data();
    void textChoicePlacesNameAndPrice();
    void clearedPositionsPrintNothing();
    void inkStaysInItsSticker_data();
    void inkStaysInItsSticker();
    void barcodesOffThePaperAreNamed_data();
    void barcodesOffThePaperAreNamed();
    void linesWithoutRoomAtThePaperEdgeAreLeftOut_data();
    void linesWithoutRoomAtThePaperEdgeAreLeftOut();
    void everyLabelScans_data();
    void everyLabelScans();
    void sheetMatchesGoldenFile();
    void codeLengthRules_data();
    void codeLengthRules();
    void marginBoxes_data();
    void marginBoxes();
    void productTakesItsCodeNameAndPrice_data();
    void productTakesItsCodeNameAndPrice();
    void productListSearchesAndOrdersByTheChoice_data();
    void productListSearchesAndOrdersByTheChoice();
};

// Each row gives the paper size, the first and last barcode rectangles in millimetres, the column
// and row pitch and the barcode count; the last box follows from the first, e.g. A4 EAN13: 16.9 +
// 2 × 59.8 = 136.5 across and 20.6 + 9 × 21.5 = 214.1 down, for 3 columns by 10 rows.
void TestBarcodeSheets::stickersLieOnTheSheetsGrid_data() {
    QTest::addColumn<LabelSheetSize>("size");
    QTest::addColumn<Symbology>("symbology");
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<QRectF>("first");
    QTest::addColumn<QRectF>("last");
    QTest::addColumn<double>("columnPitch");
    QTest::addColumn<double>("rowPitch");
    QTest::addColumn<int>("count");
    // On paper, at the default margins (top 2, left 6); the A4 sheets keep 10.
    QTest::newRow("A4 EAN13") << LabelSheetSize::A4 << Symbology::Ean13 << QSizeF(215.9, 279.4)
                              << QRectF(16.9, 20.6, 29.9, 15.1) << QRectF(136.5, 214.1, 29.9, 15.1)
                              << 59.8 << 21.5 << 30;
    // The A4 Code128 sheet has paper of 210 × 297, unlike the A4 EAN13 sheet; its last box is 11.3
    // + 2 × 59.8 = 130.9 across and 11.1 + 9 × 21.4 = 203.7 down.
    QTest::newRow("A4 Code128") << LabelSheetSize::A4 << Symbology::Code128 << QSizeF(210, 297)
                                << QRectF(11.3, 11.1, 31.8, 13.2)
                                << QRectF(130.9, 203.7, 31.8, 13.2) << 59.8 << 21.4 << 30;
    // Both A9 sheets start at 10.8, 4.4, but the Code128 boxes are wider (31.8 against 29.9) and
    // its pitch narrower, so the last column is at 10.8 + 2 × 53.8 = 118.4 instead of 10.8 + 2 ×
    // 54.2 = 119.2.
    QTest::newRow("A9 EAN13") << LabelSheetSize::A9 << Symbology::Ean13 << QSizeF(160, 220)
                              << QRectF(10.8, 4.4, 29.9, 14.6) << QRectF(119.2, 203.3, 29.9, 14.6)
                              << 54.2 << 22.1 << 30;
    QTest::newRow("A9 Code128") << LabelSheetSize::A9 << Symbology::Code128 << QSizeF(160, 220)
                                << QRectF(10.8, 4.4, 31.8, 14.6) << QRectF(118.4, 203.3, 31.8, 14.6)
                                << 53.8 << 22.1 << 30;
    // The A10 sheets hold 3 columns by 8 rows, so 24 stickers; the EAN13 last row is at 9.7 + 7 ×
    // 27.9 = 205.0 and ends at 219.3, 0.7 mm short of the 220 mm paper.
    QTest::newRow("A10 EAN13") << LabelSheetSize::A10 << Symbology::Ean13 << QSizeF(160, 220)
                               << QRectF(12.1, 9.7, 29.9, 14.3) << QRectF(119.1, 205.0, 29.9, 14.3)
                               << 53.5 << 27.9 << 24;
    // The A10 Code128 boxes are taller and start higher than the EAN13 ones: 7.3 + 7 × 27.8 =
    // 201.9 for the last row.
    QTest::newRow("A10 Code128") << LabelSheetSize::A10 << Symbology::Code128 << QSizeF(160, 220)
                                 << QRectF(12.1, 7.3, 31.8, 15.1)
                                 << QRectF(118.7, 201.9, 31.8, 15.1) << 53.3 << 27.8 << 24;
}

void TestBarcodeSheets::stickersLieOnTheSheetsGrid() {
    QFETCH(LabelSheetSize, size);
    QFETCH(Symbology, symbology);
    QFETCH(QSizeF, paper);
    QFETCH(QRectF, first);
    QFETCH(QRectF, last);
    QFETCH(double, columnPitch);
    QFETCH(double, rowPitch);
    QFETCH(int, count);
    // SheetLayout returns the layout for this size and symbology, and the test holds it by
    // reference.
    const LabelSheetLayout& layout = SheetLayout(size, symbology);
    QList<int> leftOut;
    // leftOut is passed only so the call can report positions whose lines had no room; this test
    // does not inspect it.
    const ReportDocument doc = BarcodeSheetDocument(layout, Job(layout, CodeFor(layout)), &leftOut);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.pageSizeMm(), paper);
    // ItemsOf keeps the document's order, and the first/last and index checks below rely on
    // barcodes listed row by row from the top left.
    const QList<PlacedItem> bars = ItemsOf(doc, PlacedItem::Kind::Barcode);
    QCOMPARE(bars.size(), count);
    // QRectF's operator== compares with Qt's fuzzy comparison, so an exact rectangle check still
    // holds for values computed from sums.
    QVERIFY2(bars.first().rectMm == first, qPrintable(Mm(bars.first().rectMm)));
    QVERIFY2(bars.last().rectMm == last, qPrintable(Mm(bars.last().rectMm)));
    // Row by row: the next position is one column pitch to the right, the
    // fourth one row pitch down.
    QVERIFY(Near(bars[1].rectMm.left() - bars[0].rectMm.left(), columnPitch));
    QVERIFY(Near(bars[1].rectMm.top(), bars[0].rectMm.top()));
    QVERIFY(Near(bars[3].rectMm.top() - bars[0].rectMm.top(), rowPitch));
    QVERIFY(Near(bars[3].rectMm.left(), bars[0].rectMm.left()));
    // Every sticker on the sheet carries the same code.
    for (const PlacedItem& item : bars)
        QCOMPARE(item.text, CodeFor(layout));
}

// Each layout gets two rows; for the A4 sheets the expected shift is zero, because they keep their
// own margin of 10.
void TestBarcodeSheets::marginsMoveOnlyTheStickerSheets_data() {
    QTest::addColumn<LabelSheetSize>("size");
    QTest::addColumn<Symbology>("symbology");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("left");
    QTest::addColumn<QPointF>("moved");
    for (const LabelSheetLayout& l : LabelSheetLayouts()) {
        const bool follows = l.size != LabelSheetSize::A4;
        // Top 10 against the default top 2 moves the other sheets 8 mm down and leaves them in
        // place across.
        QTest::addRow("%s top 10", qPrintable(l.name))
            << l.size << l.symbology << 10.0 << 6.0 << QPointF(0, follows ? 8 : 0);
        // Left 9.5 and top 0 against the defaults of 6 and 2 move the other sheets 3.5 mm right
        // and 2 mm up.
        QTest::addRow("%s left 9.5 top 0", qPrintable(l.name))
            << l.size << l.symbology << 0.0 << 9.5 << QPointF(follows ? 3.5 : 0, follows ? -2 : 0);
    }
}

void TestBarcodeSheets::marginsMoveOnlyTheStickerSheets() {
    QFETCH(LabelSheetSize, size);
    QFETCH(Symbology, symbology);
    QFETCH(double, top);
    QFETCH(double, left);
    QFETCH(QPointF, moved);
    const LabelSheetLayout& layout = SheetLayout(size, symbology);
    // One sticker of the second row, away from the paper's edges, with its
    // name, price and the rules: all of it moves together.
    LabelJob job = Job(layout, CodeFor(layout), LabelText::NameAndPrice, true);
    // Only index 4, the middle sticker of the second row, prints, so every item in the document
    // belongs to that one sticker.
    job.positions = QList<bool>(layout.positions(), false);
    job.positions[4] = true;
    // before uses the job's starting margins; after changes only top and left, so any difference
    // comes from the margins alone.
    const ReportDocument before = BarcodeSheetDocument(layout, job);
    job.topMm = top;
    job.leftMm = left;
    const ReportDocument after = BarcodeSheetDocument(layout, job);
    QVERIFY(before.isValid() && after.isValid());
    // Items are compared index by index, so both documents must hold the same number of items in
    // the same order.
    QCOMPARE(after.items(0).size(), before.items(0).size());
    QCOMPARE(ItemsOf(after, PlacedItem::Kind::Barcode).size(), 1);
    // Two texts: the name above the bars and the price below them.
    QCOMPARE(ItemsOf(after, PlacedItem::Kind::Text).size(), 2);
    for (int i = 0; i < after.items(0).size(); ++i) {
        const QRectF was = before.items(0)[i].rectMm;
        const QRectF is = after.items(0)[i].rectMm;
        // A rule runs from the left margin to the right one: its start moves.
        const bool rule = after.items(0)[i].kind == PlacedItem::Kind::Line;
        // Height is kept for every item, rules included, whose height is zero.
        QVERIFY2(Near(is.left() - was.left(), moved.x()) && Near(is.top() - was.top(), moved.y()) &&
                     (rule || Near(is.width(), was.width())) && Near(is.height(), was.height()),
                 qPrintable(Mm(was) + QStringLiteral(" -> ") + Mm(is)));
    }
}

// Each row gives the expected rule count and whether a rule lies above the first row or below the
// last; A4 EAN13 has 9 rules between its 10 rows plus one above and one below, so 11, and the A10
// sheets have 7 between 8 rows.
void TestBarcodeSheets::rulesLieBetweenTheRows_data() {
    QTest::addColumn<LabelSheetSize>("size");
    QTest::addColumn<Symbology>("symbology");
    QTest::addColumn<int>("rules");
    QTest::addColumn<bool>("aboveFirstRow");
    QTest::addColumn<bool>("belowLastRow");
    QTest::newRow("A4 EAN13") << LabelSheetSize::A4 << Symbology::Ean13 << 11 << true << true;
    QTest::newRow("A4 Code128") << LabelSheetSize::A4 << Symbology::Code128 << 10 << false << true;
    QTest::newRow("A9 EAN13") << LabelSheetSize::A9 << Symbology::Ean13 << 9 << false << false;
    QTest::newRow("A9 Code128") << LabelSheetSize::A9 << Symbology::Code128 << 9 << false << false;
    QTest::newRow("A10 EAN13") << LabelSheetSize::A10 << Symbology::Ean13 << 7 << false << false;
    QTest::newRow("A10 Code128") << LabelSheetSize::A10 << Symbology::Code128 << 7 << false
                                 << false;
}

void TestBarcodeSheets::rulesLieBetweenTheRows() {
    QFETCH(LabelSheetSize, size);
    QFETCH(Symbology, symbology);
    QFETCH(int, rules);
    QFETCH(bool, aboveFirstRow);
    QFETCH(bool, belowLastRow);
    const LabelSheetLayout& layout = SheetLayout(size, symbology);
    // With rules off, the sheet has no lines at all; text is turned off so that only barcodes and
    // rules are placed.
    LabelJob job = Job(layout, CodeFor(layout), LabelText::None, false);
    QCOMPARE(ItemsOf(BarcodeSheetDocument(layout, job), PlacedItem::Kind::Line).size(), 0);

    job.rules = true;
    const ReportDocument doc = BarcodeSheetDocument(layout, job);
    const QList<PlacedItem> lines = ItemsOf(doc, PlacedItem::Kind::Line);
    const QList<PlacedItem> bars = ItemsOf(doc, PlacedItem::Kind::Barcode);
    QCOMPARE(lines.size(), rules);
    // The paper rectangle starts at the origin, and both ends of every rule must lie on it.
    const QRectF paper(QPointF(0, 0), doc.pageSizeMm());
    const double firstBars = bars.first().rectMm.top();
    const double lastBars = bars.last().rectMm.bottom();
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF rule = lines[i].rectMm;
        // A zero height means the rule is a horizontal line.
        QCOMPARE(rule.height(), 0.0); // horizontal
        QVERIFY(paper.contains(rule.topLeft()) && paper.contains(rule.bottomRight()));
        // Across the columns of stickers.
        QVERIFY(rule.left() <= bars.first().rectMm.left());
        QVERIFY(rule.right() >= bars.last().rectMm.right());
        // Consecutive rules are one row pitch apart, taken from layout.rowPitchMm.
        if (i > 0)
            QVERIFY(Near(rule.top() - lines[i - 1].rectMm.top(), layout.rowPitchMm));
        // Never through a row's bars.
        for (const PlacedItem& b : bars)
            QVERIFY(rule.top() <= b.rectMm.top() || rule.top() >= b.rectMm.bottom());
    }
    // A rule counts as above the first row only if it lies above the first barcode's top, and as
    // below the last row only if it lies below the last barcode's bottom.
    QCOMPARE(lines.first().rectMm.top() < firstBars, aboveFirstRow);
    QCOMPARE(lines.last().rectMm.top() > lastBars, belowLastRow);
}

// Each row gives the text expected above the bars, whether that upper text is right-aligned, and
// the text expected below: a price alone goes above and to the right, and name with price puts the
// name above and the price below.
void TestBarcodeSheets::textChoicePlacesNameAndPrice_data() {
    QTest::addColumn<LabelText>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<bool>("upperRight");
    QTest::addColumn<QString>("lower");
    QTest::newRow("0 none") << LabelText::None << QString() << false << QString();
    QTest::newRow("1 name") << LabelText::Name << kName << false << QString();
    QTest::newRow("2 price above") << LabelText::Price << kPrice << true << QString();
    QTest::newRow("3 name above, price below")
        << LabelText::NameAndPrice << kName << false << kPrice;
}

// One data row covers all six sheets, looping over LabelSheetLayouts inside the test.
void TestBarcodeSheets::textChoicePlacesNameAndPrice() {
    QFETCH(LabelText, text);
    QFETCH(QString, upper);
    QFETCH(bool, upperRight);
    QFETCH(QString, lower);
    for (const LabelSheetLayout& layout : LabelSheetLayouts()) {
        const QString sheet = layout.name;
        // A middle sticker, whose lines have their full room.
        QList<int> leftOut; // the A10 EAN-13 has no room for the last row's price
        const ReportDocument doc =
            BarcodeSheetDocument(layout, Job(layout, CodeFor(layout), text), &leftOut);
        QVERIFY2(doc.isValid(), qPrintable(sheet));
        const QList<PlacedItem> bars = ItemsOf(doc, PlacedItem::Kind::Barcode);
        // bars[4] is the middle sticker of the second row, and only its texts are read.
        const QRectF box = bars[4].rectMm;
        QString above, below;
        int aboveFlags = 0, belowFlags = 0;
        int texts = 0;
        // Every text item counts toward the total, but only those that StickerOf assigns to
        // sticker 4 fill above and below.
        for (const PlacedItem& item : ItemsOf(doc, PlacedItem::Kind::Text)) {
            ++texts;
            if (StickerOf(bars, item) != 4)
                continue;
            const int flags = doc.textStyle(item.index).flags;
            // A text whose centre lies above the bars' top is the upper line; any other must lie
            // wholly below the bottom, so no text may sit level with the bars.
            if (item.rectMm.center().y() < box.top()) {
                above = item.text;
                aboveFlags = flags;
            } else {
                QVERIFY2(item.rectMm.center().y() > box.bottom(), qPrintable(sheet));
                below = item.text;
                belowFlags = flags;
            }
            // Text boxes share their barcode's left edge and width, which is what lets StickerOf
            // find their sticker by left edge.
            QVERIFY2(Near(item.rectMm.left(), box.left()) && Near(item.rectMm.width(), box.width()),
                     qPrintable(sheet));
        }
        QCOMPARE(above, upper);
        QCOMPARE(below, lower);
        // Expected count is stickers times lines per sticker, minus one line for each left-out
        // position; e.g. A10 EAN13 with name and price gives 24 × 2 − 3 = 45.
        QCOMPARE(texts, bars.size() * (int(!upper.isEmpty()) + int(!lower.isEmpty())) -
                            int(leftOut.size()));
        // Alignment is checked only where a line is expected; the lower line, the price, is always
        // right-aligned.
        if (!upper.isEmpty())
            QCOMPARE(bool(aboveFlags & Qt::AlignRight), upperRight);
        if (!lower.isEmpty())
            QVERIFY(belowFlags & Qt::AlignRight);
    }
}

void TestBarcodeSheets::clearedPositionsPrintNothing() {
    const LabelSheetLayout& layout = SheetLayout(LabelSheetSize::A4, Symbology::Ean13);
    // A4 EAN13 has 30 positions, and the job prints name and price on each.
    LabelJob job = Job(layout, kEan, LabelText::NameAndPrice);
    job.positions[1] = false;
    job.positions[4] = false;
    const ReportDocument doc = BarcodeSheetDocument(layout, job);
    const QList<PlacedItem> bars = ItemsOf(doc, PlacedItem::Kind::Barcode);
    // Clearing two flags leaves 28 barcodes and 28 × 2 = 56 texts.
    QCOMPARE(bars.size(), 28);
    QCOMPARE(ItemsOf(doc, PlacedItem::Kind::Text).size(), 56);
    // The middle sticker of the first two rows is blank: nothing lies where
    // its bars, its name right above them or its price right below would.
    const QPointF origin(10, 10);
    for (int blank : {1, 4}) {
        const QRectF box = layout.barcodeRectMm(blank).translated(origin);
        // The sticker area reaches 1 mm past each side, 2 mm above and 1 mm below the bars, so it
        // covers where that sticker's name and price would lie.
        const QRectF sticker = box.adjusted(-1, -2, 1, 1);
        // Rules are skipped because they run across every column and would cross a blank sticker
        // anyway.
        for (const PlacedItem& item : doc.items(0))
            if (item.kind != PlacedItem::Kind::Line)
                QVERIFY2(!sticker.intersects(item.rectMm), qPrintable(item.text));
    }
    // A position counts as printed only if some barcode lies exactly on its box; positions 1 and 4
    // must not.
    for (int p = 0; p < layout.positions(); ++p) {
        const QRectF expected = layout.barcodeRectMm(p).translated(origin);
        const bool printed = std::any_of(bars.cbegin(), bars.cend(),
                                         [&](const PlacedItem& b) { return b.rectMm == expected; });
        QCOMPARE(printed, p != 1 && p != 4);
    }

    // A flag list shorter than the sheet leaves the rest blank.
    job.positions = {true, true};
    // Two set flags on a 30-position sheet give exactly two barcodes.
    QCOMPARE(ItemsOf(BarcodeSheetDocument(layout, job), PlacedItem::Kind::Barcode).size(), 2);
}

void TestBarcodeSheets::inkStaysInItsSticker_data() {
    // One row per sheet layout.
    AddSheetRows();
}

void TestBarcodeSheets::inkStaysInItsSticker() {
    QFETCH(LabelSheetSize, size);
    QFETCH(Symbology, symbology);
    const LabelSheetLayout& layout = SheetLayout(size, symbology);
    // The longest name the box holds, with marks above and below its letters.
    LabelJob job = Job(layout, CodeFor(layout), LabelText::NameAndPrice, true);
    job.name = QStringLiteral("ปั้นฟื้นนี้ฎุญูปั้นฟื้นนี้ฎุญูปั้นฟื้นนี้ฎุญู").left(kLabelNameChars);
    // A long price gives the widest price line the boxes must hold.
    job.price = QStringLiteral("123,456,789.00");
    const ReportDocument doc = BarcodeSheetDocument(layout, job);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    VELMORA_VERIFY_INSIDE_BOXES(doc);

    // No sticker's ink touches another's, and no rule crosses any ink.
    const QList<PlacedItem> bars = ItemsOf(doc, PlacedItem::Kind::Barcode);
    // Ink pairs each printed item's ink rectangle with the sticker StickerOf assigns it, and keeps
    // its text for failure messages.
    struct Ink {
        int sticker;
        QRectF rect;
        QString text;
    };
    QList<Ink> inks;
    for (const PlacedItem& item : doc.items(0)) {
        // Rules are left out of the ink list and are checked against it separately below.
        if (item.kind == PlacedItem::Kind::Line)
            continue;
        inks.append({StickerOf(bars, item), InkRectMm(doc, item), item.text});
    }
    // Every pair from two different stickers is checked; items of the same sticker may touch each
    // other.
    for (const Ink& a : inks) {
        for (const Ink& b : inks)
            if (a.sticker != b.sticker)
                QVERIFY2(!a.rect.intersects(b.rect),
                         qPrintable(QStringLiteral("%1 at %2 touches %3 at %4")
                                        .arg(a.text, Mm(a.rect), b.text, Mm(b.rect))));
        // A rule must lie strictly above or strictly below each ink rectangle.
        for (const PlacedItem& rule : ItemsOf(doc, PlacedItem::Kind::Line))
            QVERIFY2(rule.rectMm.top() < a.rect.top() || rule.rectMm.top() > a.rect.bottom(),
                     qPrintable(a.text + QStringLiteral(" at ") + Mm(a.rect)));
    }
}

// Each row gives the margins and the positions, numbered from 1, expected to end past the paper;
// e.g. A10 EAN13 at top 3 moves its last row from ending at 219.3 to 220.3, past the 220 mm paper,
// so positions 22 to 24 are named.
void TestBarcodeSheets::barcodesOffThePaperAreNamed_data() {
    QTest::addColumn<LabelSheetSize>("size");
    QTest::addColumn<Symbology>("symbology");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("left");
    QTest::addColumn<QList<int>>("off");
    QTest::newRow("A10 EAN13 at the usual margins")
        << LabelSheetSize::A10 << Symbology::Ean13 << 2.0 << 6.0 << QList<int>();
    QTest::newRow("A10 EAN13 top 3: the last row ends past the paper")
        << LabelSheetSize::A10 << Symbology::Ean13 << 3.0 << 6.0 << QList<int>{22, 23, 24};
    QTest::newRow("A9 Code128 left 14: the third column ends at the right margin")
        << LabelSheetSize::A9 << Symbology::Code128 << 2.0 << 14.0 << QList<int>();
    // Positions 3, 6, …, 30 are every third position, the third column of the A9 sheet.
    QTest::newRow("A9 Code128 left 15") << LabelSheetSize::A9 << Symbology::Code128 << 2.0 << 15.0
                                        << QList<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30};
    // Even margins of 150 leave nothing off the A4 paper, because the A4 sheets do not take the
    // job's margins.
    QTest::newRow("A4 ignores the job's margins")
        << LabelSheetSize::A4 << Symbology::Ean13 << 150.0 << 150.0 << QList<int>();
    // all lists positions 1 to 24, every sticker of an A10 sheet.
    QList<int> all;
    for (int p = 1; p <= 24; ++p)
        all << p;
    QTest::newRow("A10 Code128 top past the paper")
        << LabelSheetSize::A10 << Symbology::Code128 << 250.0 << 6.0 << all;
}

void TestBarcodeSheets::barcodesOffThePaperAreNamed() {
    QFETCH(LabelSheetSize, size);
    QFETCH(Symbology, symbology);
    QFETCH(double, top);
    QFETCH(double, left);
    QFETCH(QList<int>, off);
    const LabelSheetLayout& layout = SheetLayout(size, symbology);
    // Text is turned off, so only the barcodes themselves decide what lies off the paper.
    LabelJob job = Job(layout, CodeFor(layout), LabelText::None);
    job.topMm = top;
    job.leftMm = left;
    QCOMPARE(BarcodesOffPaper(layout, job), off);
    // Cleared positions are not in the way.
    for (int p : off)
        job.positions[p - 1] = false;
    QCOMPARE(BarcodesOffPaper(layout, job), QList<int>());
    if (!off.isEmpty())
        QCOMPARE(BarcodesOffPaperMessage({22, 23, 24}),
                 QStringLiteral("บาร์โค๊ดดวงที่ 22, 23, 24 เลยขอบกระดาษ ไม่ได้พิมพ์ "
                                "ลดระยะกั้นบน (Top) หรือระยะกั้นซ้าย (Left) ถ้าต้องการพิมพ์ด้วย ..."));
}

void TestBarcodeSheets::linesWithoutRoomAtThePaperEdgeAreLeftOut_data() {
    QTest::addColumn<LabelSheetSize>("size");
    QTest::addColumn<Symbology>("symbology");
    QTest::addColumn<double>("top");
    QTest::addColumn<LabelText>("text");
    QTest::addColumn<QList<int>>("leftOut");
    const QList<int> none;
    // The A10 EAN-13 bars end 0.7 mm above the paper's edge: no room for a price.
    QTest::newRow("A10 EAN13 price below the last row")
        << LabelSheetSize::A10 << Symbology::Ean13 << 2.0 << LabelText::NameAndPrice
        << QList<int>{22, 23, 24};
    // A price alone goes above the bars, so the last row loses nothing.
    QTest::newRow("A10 EAN13 price above")
        << LabelSheetSize::A10 << Symbology::Ean13 << 2.0 << LabelText::Price << none;
    // Top 0 moves the A10 EAN13 rows 2 mm up, which gives the last row's price room.
    QTest::newRow("A10 EAN13 top 0")
        << LabelSheetSize::A10 << Symbology::Ean13 << 0.0 << LabelText::NameAndPrice << none;
    QTest::newRow("A9 EAN13 names at top 2")
        << LabelSheetSize::A9 << Symbology::Ean13 << 2.0 << LabelText::Name << none;
    // At top 0 the first A9 EAN13 row has no room for names above its bars, so positions 1 to 3
    // lose them.
    QTest::newRow("A9 EAN13 names at top 0")
        << LabelSheetSize::A9 << Symbology::Ean13 << 0.0 << LabelText::Name << QList<int>{1, 2, 3};
    QTest::newRow("A9 Code128 nothing to leave out")
        << LabelSheetSize::A9 << Symbology::Code128 << 0.0 << LabelText::None << none;
}

void TestBarcodeSheets::linesWithoutRoomAtThePaperEdgeAreLeftOut() {
    QFETCH(LabelSheetSize, size);
    QFETCH(Symbology, symbology);
    QFETCH(double, top);
    QFETCH(LabelText, text);
    QFETCH(QList<int>, leftOut);
    const LabelSheetLayout& layout = SheetLayout(size, symbology);
    LabelJob job = Job(layout, CodeFor(layout), text);
    job.topMm = top;
    QList<int> got;
    // got receives the positions, numbered from 1, whose lines were left out.
    const ReportDocument doc = BarcodeSheetDocument(layout, job, &got);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(got, leftOut);
    // Their barcodes print all the same, and what prints stays on the paper.
    QCOMPARE(ItemsOf(doc, PlacedItem::Kind::Barcode).size(), layout.positions());
    // Lines per sticker are 2 for name and price, 1 for name alone or price alone, and 0 for none;
    // e.g. A10 EAN13 with name and price gives 24 × 2 − 3 = 45 texts.
    const int lines = int(text == LabelText::NameAndPrice) + int(text != LabelText::None);
    QCOMPARE(ItemsOf(doc, PlacedItem::Kind::Text).size(),
             layout.positions() * lines - int(leftOut.size()));
    VELMORA_VERIFY_INSIDE_BOXES(doc);
    // The message text is checked with a fixed list, independent of the row's data.
    QCOMPARE(LabelTextLeftOutMessage({22, 23, 24}),
             QStringLiteral("ดวงที่ 22, 23, 24 ไม่มีที่บนกระดาษพอสำหรับชื่อ / ราคา จึงพิมพ์เพียงบาร์โค๊ด "
                            "ปรับระยะกั้นบน (Top) ถ้าต้องการพิมพ์ด้วย ..."));
}

// Each row gives the code printed and the text the scanner must report, written as symbology,
// colon, code.
void TestBarcodeSheets::everyLabelScans_data() {
    QTest::addColumn<LabelSheetSize>("size");
    QTest::addColumn<Symbology>("symbology");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("scanned");
    // The EAN-13 sheets print the code the automatic digit completed.
    const QString completed = CompleteEan13(QStringLiteral("885710646045"));
    QTest::newRow("A4 EAN13") << LabelSheetSize::A4 << Symbology::Ean13 << completed
                              << "EAN-13:8857106460458";
    QTest::newRow("A4 Code128") << LabelSheetSize::A4 << Symbology::Code128 << "VM-2566-0001"
                                << "CODE-128:VM-2566-0001";
    QTest::newRow("A9 EAN13") << LabelSheetSize::A9 << Symbology::Ean13 << "4006381333931"
                              << "EAN-13:4006381333931";
    // Two characters is the shortest Code128 length codeLengthRules accepts.
    QTest::newRow("A9 Code128") << LabelSheetSize::A9 << Symbology::Code128 << "88"
                                << "CODE-128:88";
    QTest::newRow("A10 EAN13") << LabelSheetSize::A10 << Symbology::Ean13 << completed
                               << "EAN-13:8857106460458";
    QTest::newRow("A10 Code128") << LabelSheetSize::A10 << Symbology::Code128 << "ab12CD"
                                 << "CODE-128:ab12CD";
}

void TestBarcodeSheets::everyLabelScans() {
    QFETCH(LabelSheetSize, size);
    QFETCH(Symbology, symbology);
    QFETCH(QString, code);
    QFETCH(QString, scanned);
    VELMORA_REQUIRE_SCANNER();
    const LabelSheetLayout& layout = SheetLayout(size, symbology);
    // Names, prices and rules printed: none of them may spoil a scan.
    const ReportDocument doc =
        BarcodeSheetDocument(layout, Job(layout, code, LabelText::NameAndPrice, true));
    QVERIFY(doc.isValid());
    // ScanBarcodes returns one string per barcode found; the count must equal the number of
    // positions, and failure messages number positions from 1.
    const QStringList found = ScanBarcodes(doc);
    QCOMPARE(found.size(), layout.positions());
    for (int p = 0; p < found.size(); ++p)
        QVERIFY2(found[p] == scanned,
                 qPrintable(QStringLiteral("position %1 read \"%2\"").arg(p + 1).arg(found[p])));
}

void TestBarcodeSheets::sheetMatchesGoldenFile() {
    const LabelSheetLayout& layout = SheetLayout(LabelSheetSize::A10, Symbology::Code128);
    LabelJob job = Job(layout, QStringLiteral("VM2566"), LabelText::NameAndPrice, true);
    job.positions = QList<bool>(layout.positions(), false);
    // Indices 0, 4, 8 and 23 print the first sticker, one in each of the next two rows, and the
    // last, so the golden dump covers both sheet ends.
    for (int p : {0, 4, 8, 23})
        job.positions[p] = true;
    // The document's dump is compared with the stored file for A10 Code128.
    CompareWithGolden(BarcodeSheetDocument(layout, job).dump(),
                      QStringLiteral(VELMORA_LABELS_TEST_DIR "/golden/a10_code128.txt"));
}

// An empty message means the code is accepted; EAN-13 accepts only 13 digits, and Code128 only
// even lengths from 2 to 12, so 11, 13 and 14 fail.
void TestBarcodeSheets::codeLengthRules_data() {
    QTest::addColumn<Symbology>("symbology");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message"); // "bars": the barcode's own refusal
    const QString ean = kEan13LengthMessage;
    const QString even = kCode128LengthMessage;
    QTest::newRow("EAN empty") << Symbology::Ean13 << "" << ean;
    QTest::newRow("EAN 12 digits") << Symbology::Ean13 << "885710646045" << ean;
    QTest::newRow("EAN 13 digits") << Symbology::Ean13 << "8857106460458"
                                   << "";
    QTest::newRow("EAN 14 digits") << Symbology::Ean13 << "88571064604581" << ean;
    // A right-length code the bars cannot carry is marked "bars", checked by its properties
    // instead of by exact text.
    QTest::newRow("EAN wrong check digit") << Symbology::Ean13 << "8857106460451"
                                           << "bars";
    QTest::newRow("EAN 13 letters") << Symbology::Ean13 << "ABCDEFGHIJKLM"
                                    << "bars";
    QTest::newRow("128 empty") << Symbology::Code128 << "" << even;
    QTest::newRow("128 1") << Symbology::Code128 << "A" << even;
    QTest::newRow("128 2") << Symbology::Code128 << "A1"
                           << "";
    QTest::newRow("128 3") << Symbology::Code128 << "A1B" << even;
    QTest::newRow("128 4") << Symbology::Code128 << "1234"
                           << "";
    QTest::newRow("128 6") << Symbology::Code128 << "VM-256"
                           << "";
    QTest::newRow("128 8") << Symbology::Code128 << "12345678"
                           << "";
    QTest::newRow("128 10") << Symbology::Code128 << "A234567890"
                            << "";
    QTest::newRow("128 11") << Symbology::Code128 << "A2345678901" << even;
    QTest::newRow("128 12") << Symbology::Code128 << "885710646045"
                            << "";
    QTest::newRow("128 13") << Symbology::Code128 << "8857106460458" << even;
    QTest::newRow("128 14") << Symbology::Code128 << "88571064604581" << even;
    QTest::newRow("128 Thai") << Symbology::Code128 << "ยาถ่าย"
                              << "bars";
}

void TestBarcodeSheets::codeLengthRules() {
    QFETCH(Symbology, symbology);
    QFETCH(QString, code);
    QFETCH(QString, message);
    const QString got = LabelCodeMessage(symbology, code);
    // Rows with a length message or an empty one are compared exactly and end here.
    if (message != QLatin1String("bars")) {
        QCOMPARE(got, message);
        return;
    }
    // A code of the right length the bars cannot carry says why, in Thai.
    QVERIFY(!got.isEmpty());
    // A "bars" message is non-empty, differs from both length messages and quotes the code.
    QVERIFY(got != kEan13LengthMessage && got != kCode128LengthMessage);
    QVERIFY2(got.contains(code), qPrintable(got));
}

// Each row gives the two box texts, the expected message and the resulting margins; failing rows
// expect the job's starting 4 and 7, so nothing is written when either box fails, even when top
// alone is valid.
void TestBarcodeSheets::marginBoxes_data() {
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("topMm");
    QTest::addColumn<double>("leftMm");
    QTest::newRow("usual") << "2"
                           << "6"
                           << "" << 2.0 << 6.0;
    // Leading and trailing blanks are ignored, and decimals are read.
    QTest::newRow("decimals and blanks") << " 1.5"
                                         << "0 "
                                         << "" << 1.5 << 0.0;
    QTest::newRow("top not a number") << "2a"
                                      << "6" << kTopMarginMessage << 4.0 << 7.0;
    QTest::newRow("top empty") << ""
                               << "6" << kTopMarginMessage << 4.0 << 7.0;
    QTest::newRow("top negative") << "-1"
                                  << "6" << kTopMarginMessage << 4.0 << 7.0;
    QTest::newRow("left not a number") << "2"
                                       << "ซ้าย" << kLeftMarginMessage << 4.0 << 7.0;
}

void TestBarcodeSheets::marginBoxes() {
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QString, message);
    QFETCH(double, topMm);
    QFETCH(double, leftMm);
    LabelJob job;
    job.topMm = 4;
    job.leftMm = 7;
    QString got;
    // ReadLabelMargins returns true exactly when it leaves no message.
    QCOMPARE(ReadLabelMargins(top, left, &job, &got), message.isEmpty());
    QCOMPARE(got, message);
    QCOMPARE(job.topMm, topMm);
    QCOMPARE(job.leftMm, leftMm);
}

// With the automatic digit, 12 digits get their check digit and a 13-digit code gets its last
// digit replaced; other lengths and codes with letters pass unchanged, and without it the code is
// taken as typed.
void TestBarcodeSheets::productTakesItsCodeNameAndPrice_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("autoDigit");
    QTest::addColumn<QString>("taken");
    QTest::newRow("12 digits as they are") << "885710646045" << false << "885710646045";
    QTest::newRow("12 digits completed") << "885710646045" << true << "8857106460458";
    QTest::newRow("13 digits put right") << "8857106460451" << true << "8857106460458";
    QTest::newRow("13 digits kept") << "8857106460451" << false << "8857106460451";
    QTest::newRow("letters untouched") << "VM2566" << true << "VM2566";
    QTest::newRow("11 digits untouched") << "88571064604" << true << "88571064604";
}

void TestBarcodeSheets::productTakesItsCodeNameAndPrice() {
    QFETCH(QString, code);
    QFETCH(bool, autoDigit);
    QFETCH(QString, taken);
    // TempClinic gives each run its own database, so rows from other tests do not appear.
    TempClinic clinic;
    const QString longName = QStringLiteral("แชมพูกำจัดเห็บหมัดสุนัขขนยาวพิเศษ ขวดใหญ่");
    // One product row with a code, a name longer than a label takes and a sale price of 1250.0.
    QVERIFY(InsertRow(clinic, QStringLiteral("product"),
                      {{QStringLiteral("pro_no"), code},
                       {QStringLiteral("pro_name"), longName},
                       {QStringLiteral("pro_sprice"), 1250.0}}));
    LookupList products(clinic.db, LabelProductsConfig());
    QString error;
    // An empty search text selects every product.
    QVERIFY2(products.select(QString(), &error), qPrintable(error));
    QCOMPARE(products.rowCount(), 1);
    const LabelProduct p = LabelProductAt(products, 0, autoDigit);
    QCOMPARE(p.code, taken);
    // The name is taken cut to its first 25 characters.
    QCOMPARE(p.name, longName.left(25));
    QCOMPARE(p.price, kPrice);
    // No row, no product.
    QCOMPARE(LabelProductAt(products, 1, autoDigit).code, QString());
}

void TestBarcodeSheets::productListSearchesAndOrdersByTheChoice_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    // Names: B1 "ยาถ่าย", A2 "แชมพู", C3 "ยาหยอดตา", a4 "ยาถ่าย" again.
    // "แชมพู" sorts by its ช, before the names in ย.
    QTest::newRow("by name, everything") << 1 << "" << QStringList{"A2", "B1", "a4", "C3"};
    QTest::newRow("by name, begins with") << 1 << "ยา" << QStringList{"B1", "a4", "C3"};
    // Searching matches only the start of a name, so text found later in "ยาถ่าย" finds nothing.
    QTest::newRow("by name, only its start") << 1 << "ถ่าย" << QStringList();
    // By code, "a4" sorts after the capital codes, while the search below matches "b" to "B1"
    // regardless of case.
    QTest::newRow("by code, everything") << 0 << "" << QStringList{"A2", "B1", "C3", "a4"};
    QTest::newRow("by code, begins with") << 0 << "b" << QStringList{"B1"};
}

void TestBarcodeSheets::productListSearchesAndOrdersByTheChoice() {
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    TempClinic clinic;
    const QList<QPair<QString, QString>> products = {
        {"B1", "ยาถ่าย"}, {"A2", "แชมพู"}, {"C3", "ยาหยอดตา"}, {"a4", "ยาถ่าย"}};
    for (const auto& [code, name] : products)
        QVERIFY(InsertRow(clinic, QStringLiteral("product"),
                          {{QStringLiteral("pro_no"), code}, {QStringLiteral("pro_name"), name}}));
    LookupList list(clinic.db, LabelProductsConfig());
    // A fresh list starts by name, choice 1, before the row's choice replaces it.
    QCOMPARE(list.choice(), 1); // by name, the first time
    list.setChoice(choice);
    QString error;
    QVERIFY2(list.select(text, &error), qPrintable(error));
    QStringList got;
    for (int row = 0; row < list.rowCount(); ++row)
        got << list.value(row, QStringLiteral("pro_no")).toString();
    QCOMPARE(got, codes);
}

// QTEST_MAIN supplies main, which runs every slot of the suite.
QTEST_MAIN(TestBarcodeSheets)
#include "test_barcode_sheets.moc"
