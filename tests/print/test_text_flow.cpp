/*
 * Lays out small reports and checks where their texts land. It covers Thai line breaks between
 * words, can-grow texts and the items they push down, a band continued across pages, fixed boxes
 * that shrink or elide, page numbers fitted once the page count is known, and margin handling.
 * Each test builds a Report, calls layout, and inspects the ReportDocument's placed items per
 * page: their rectangles in millimetres, their text, lineStarts and fitted state. Most tests end
 * with VELMORA_VERIFY_INSIDE_BOXES. The helpers split a placed text into its lines, collect one
 * band's texts over all pages, and build a one-text page.
 */
#include "document_checks.h"
#include "print_test_util.h"

#include "print/report.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBoundaryFinder>

#include <functional>

using namespace velmora;
using namespace velmora::test;

namespace {

// The lines of a placed text as layout broke them, line breaks left out.
QStringList LinesOf(const PlacedItem& item) {
    // Treats each entry of lineStarts as the start of a line after the first. For the text
    // "abcdef" with lineStarts {2, 4}, the lines are "ab", "cd" and "ef"; a trailing newline is
    // chopped from each.
    QStringList lines;
    qsizetype start = 0;
    for (qint32 next : item.lineStarts) {
        lines << item.text.mid(start, next - start);
        start = next;
    }
    lines << item.text.mid(start);
    for (QString& line : lines)
        if (line.endsWith(u'\n'))
            line.chop(1);
    return lines;
}

QList<const PlacedItem*> TextsOf(const ReportDocument& document, BandKind band) {
    // Collects items in page order, then item order. The pointers point into the document's item
    // lists and are valid only while the document lives.
    QList<const PlacedItem*> out;
    for (int page = 0; page < document.pageCount(); ++page)
        for (const PlacedItem& item : document.items(page))
            if (item.kind == PlacedItem::Kind::Text && item.band == band)
                out << &item;
    return out;
}

// A report with one page of 100 x 120 mm (10 mm margins) whose page header
// holds one text in `box`, set up by `setUp`.
ReportDocument OneText(const QRectF& box, const QString& text,
                       const std::function<void(TextItem&)>& setUp = {}) {
    Report report(PageSetup::custom(100, 120));
    TextItem& item = report.pageHeader().addText(box, text);
    // setUp defaults to empty, and then the item keeps its default settings.
    if (setUp)
        setUp(item);
    // Laid out without rows, so only what the page bands hold is placed.
    return report.layout();
}

} // namespace

// Registers the enum so that fixedBoxes_data can use it as a data column.
Q_DECLARE_METATYPE(velmora::PlacedItem::Fitted)

class TestTextFlow : public QObject {
    Q_OBJECT

private slots:
    void thaiBreaksBetweenWords_data();
    void thaiBreaksBetweenWords();
    void wordWiderThanItsBoxBreaksBetweenCharacters();
    void grownTextPushesItemsBelow();
    void bandTallerThanThePageContinues();
    void fixedBoxes_data();
    void fixedBoxes();
    void pageNumbersFitTheirBoxes();
    void lowRowKeepsItsTextsSize_data();
    void lowRowKeepsItsTextsSize();
    void margins_data();
    void margins();
    void headerAndFooterNeverGrowPastThePage();
};

void TestTextFlow::thaiBreaksBetweenWords_data() {
    // Each row is a list of Thai words plus a box width in mm narrow enough to need at least two
    // lines. The test joins the words with no blank between them.
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<double>("width");
    QTest::newRow("the dog eats at grandma's")
        << QStringList{"สุนัข", "กิน", "ข้าว", "ที่", "บ้าน", "ของ", "คุณ", "ยาย", "ทุก", "วัน"} << 22.0;
    QTest::newRow("a cat with fever")
        << QStringList{"แมว", "มี",     "ไข้", "สูง",  "และ", "ไม่", "ยอม",
                       "กิน",  "อาหาร", "มา", "สอง", "วัน",  "แล้ว"}
        << 18.0;
    QTest::newRow("a usage text") << QStringList{"ให้",  "ยา",  "ลด",    "ไข้",  "วัน",  "ละ", "สอง",
                                                 "ครั้ง", "หลัง", "อาหาร", "เช้า", "และ", "เย็น"}
                                  << 30.0;
}

void TestTextFlow::thaiBreaksBetweenWords() {
    QFETCH(QStringList, words);
    QFETCH(double, width);
    // Thai writes no blanks between words: the lines must still break between
    // them (Qt asks libthai), never inside one.
    const QString sentence = words.join(QString());
    const ReportDocument document = OneText({0, 0, width, 9}, sentence, [](TextItem& item) {
        item.setWordWrap(true).setCanGrow(true);
    });
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    const PlacedItem& item = document.items(0).first();
    // wordStarts holds where each word ends, which is where the next word begins. For words of 5,
    // 3 and 4 characters, it holds 5, 8 and 12.
    QList<qint32> wordStarts;
    qint32 at = 0;
    for (const QString& word : words)
        wordStarts << (at += qint32(word.size()));
    // At least one break is required, every break must fall on a word start, and the text must
    // stay AsDesigned because the box grew rather than shrinking the font.
    QVERIFY2(item.lineStarts.size() >= 2, qPrintable(LinesOf(item).join(u'|')));
    for (qint32 start : item.lineStarts)
        QVERIFY2(wordStarts.contains(start), qPrintable(LinesOf(item).join(u'|')));
    QCOMPARE(item.text, sentence);
    QCOMPARE(item.fitted, PlacedItem::Fitted::AsDesigned);
    VELMORA_VERIFY_INSIDE_BOXES(document);
}

void TestTextFlow::wordWiderThanItsBoxBreaksBetweenCharacters() {
    // Honey, grandparents: words full of marks in a box narrower than a word.
    const QString text = QStringLiteral("น้ำผึ้งปู่ย่าตายาย");
    const ReportDocument document = OneText(
        {0, 0, 5, 9}, text, [](TextItem& item) { item.setWordWrap(true).setCanGrow(true); });
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    const PlacedItem& item = document.items(0).first();
    QCOMPARE(item.text, text);
    // A 5 mm box is narrower than a word, so at least four lines are expected.
    QVERIFY(item.lineStarts.size() >= 4);
    // Each break must fall on a grapheme boundary and never before a mark, so no vowel sign or
    // tone mark is parted from its base character.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qint32 start : item.lineStarts) {
        graphemes.setPosition(start);
        QVERIFY2(graphemes.isAtBoundary(), qPrintable(LinesOf(item).join(u'|')));
        QVERIFY2(!text.at(start).isMark(), qPrintable(LinesOf(item).join(u'|')));
    }
    VELMORA_VERIFY_INSIDE_BOXES(document);
}

void TestTextFlow::grownTextPushesItemsBelow() {
    Report report(PageSetup::custom(120, 400));
    report.page().marginsMm = QMarginsF(10, 10, 10, 10);
    Band& detail = report.detail();
    detail.setHeight(25);
    detail.addText({0, 0, 18, 9}, QStringLiteral("อาการ"));
    detail.addField({20, 0, 50, 9}, QStringLiteral("note")).setWordWrap(true).setCanGrow(true);
    detail.addText({75, 0, 25, 9}, QStringLiteral("ข้างๆ"));                 // beside: stays
    detail.addText({0, 12, 60, 9}, QStringLiteral("ใต้"));                   // below: moves
    detail.addLine(QLineF(0, 23, 100, 23)).setName(QStringLiteral("rule")); // lower still
    ReportRows rows({QStringLiteral("note")});
    rows.append({ThaiNotes(300)});
    rows.append({QStringLiteral("สั้น")});
    const ReportDocument document = report.layout(rows);
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));

    // Items come per row in the order they were added: label, note, beside, below, rule. Indexes 0
    // to 4 belong to the first row and 5 to 9 to the second.
    const auto& items = document.items(0);
    QCOMPARE(items.size(), 10);
    // grown is how much the note's 9 mm box gained for the long note text.
    const double grown = items[1].rectMm.height() - 9;
    QVERIFY2(grown > 20, qPrintable(QString::number(grown)));
    QCOMPARE(items[0].rectMm.top(), 10.0);
    QCOMPARE(items[2].rectMm.top(), 10.0);
    QCOMPARE(items[3].rectMm.top(), 22 + grown); // the 3 mm gap under the note kept
    // The rule at design y 23 moves by the same amount: 10 mm margin + 23 + grown.
    QCOMPARE(items[4].rectMm.top(), 33 + grown);
    // The band grew by as much: the next row starts 25 mm + growth lower.
    QCOMPARE(items[5].rectMm.top(), 35 + grown);
    QCOMPARE(items[6].rectMm.height(), 9.0); // a short note keeps its box
    // The second row's "below" text sits at the row top, 35 + grown, plus its design offset of 12,
    // which gives 47 + grown.
    QCOMPARE(items[8].rectMm.top(), 47 + grown);
    VELMORA_VERIFY_INSIDE_BOXES(document);
}

void TestTextFlow::bandTallerThanThePageContinues() {
    // Page 100 x 100, 10 mm margins: header 10, column header 6, footer 8
    // leave a 56 mm body; the summary's memo needs several bodies.
    Report report(PageSetup::custom(100, 100));
    report.page().marginsMm = QMarginsF(10, 10, 10, 10);
    report.pageHeader().addText({0, 0, 80, 10}, QStringLiteral("ผลตรวจแลบ"));
    report.columnHeader().addText({0, 0, 80, 6}, QStringLiteral("หัวคอลัมน์")).setPointSize(10);
    report.pageFooter().addPageNumber({0, 0, 80, 8}, QStringLiteral("หน้า %1 / %2"));
    report.detail().addField({0, 0, 80, 8}, QStringLiteral("n"));
    const QString memo = ThaiNotes(1500);
    report.summary().addText({0, 0, 20, 8}, QStringLiteral("ผล"));
    report.summary().addText({20, 0, 60, 8}, memo).setWordWrap(true).setCanGrow(true);
    report.summary().addText({0, 10, 80, 8}, QStringLiteral("ผู้ตรวจ สมหญิง"));
    ReportRows rows({QStringLiteral("n")});
    rows.append({QStringLiteral("แถวเดียว")});
    const ReportDocument document = report.layout(rows);
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    // The memo needs several 56 mm bodies, so the page count must be at least three.
    QVERIFY2(document.pageCount() >= 3, qPrintable(QString::number(document.pageCount())));

    QString printed;
    for (int page = 0; page < document.pageCount(); ++page) {
        // Page bands repeat on every page, the continued ones included, and the footer carries the
        // final page count.
        QCOMPARE(BandTexts(document, page, BandKind::PageHeader), QStringList{"ผลตรวจแลบ"});
        QCOMPARE(BandTexts(document, page, BandKind::ColumnHeader), QStringList{"หัวคอลัมน์"});
        QCOMPARE(
            BandTexts(document, page, BandKind::PageFooter),
            QStringList{QStringLiteral("หน้า %1 / %2").arg(page + 1).arg(document.pageCount())});
        for (const PlacedItem& item : document.items(page)) {
            if (item.band != BandKind::Summary)
                continue;
            // Inside the body: below the headers, above the footer.
            QVERIFY(item.rectMm.top() >= 26 - 1e-6);
            QVERIFY2(item.rectMm.bottom() <= 82 + 1e-6, qPrintable(item.text.left(20)));
            // The memo box starts at x 20 inside a 10 mm margin, so the pieces at left 30 are the
            // memo's, and joining them page after page rebuilds it.
            if (item.rectMm.left() == 30)
                printed += item.text;
        }
    }
    QCOMPARE(printed, memo); // every character, in order, across the pages
    // The examiner follows the memo's last line, on the last page.
    const QStringList last = BandTexts(document, document.pageCount() - 1, BandKind::Summary);
    QCOMPARE(last.last(), QStringLiteral("ผู้ตรวจ สมหญิง"));
    VELMORA_VERIFY_INSIDE_BOXES(document);
}

void TestTextFlow::fixedBoxes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<bool>("wrap");
    // minPoints 0 means the item sets no floor of its own.
    QTest::addColumn<int>("fit"); // -1: the default
    QTest::addColumn<double>("minPoints");
    QTest::addColumn<PlacedItem::Fitted>("fitted");
    QTest::addColumn<bool>("valid");

    const QString clinic = QStringLiteral("คลินิกรักษาสัตว์เวลมอราสาขาเชียงใหม่ใกล้ตลาด"); // 40
    const QString address = QStringLiteral(
        "เลขที่ 123/45 หมู่บ้านสวนสวรรค์ ซอยพหลโยธิน 48 แยก 12 ถนนพหลโยธิน แขวงอนุสาวรีย์"); // 80
    // -1 leaves the fit at the item's default. The rows expect that default to shrink first and to
    // elide only when shrinking is not enough.
    const int preset = -1;
    const auto as = PlacedItem::Fitted::AsDesigned;
    const auto shrunk = PlacedItem::Fitted::Shrunk;
    const auto cut = PlacedItem::Fitted::Elided;
    QTest::newRow("fits as designed")
        << "คลินิก" << QSizeF(40, 9) << false << preset << 0.0 << as << true;
    QTest::newRow("shrinks to fit")
        << clinic << QSizeF(80, 9) << false << preset << 0.0 << shrunk << true;
    QTest::newRow("cut after shrinking")
        << address << QSizeF(60, 9) << false << preset << 0.0 << cut << true;
    QTest::newRow("cut without shrinking")
        << clinic << QSizeF(80, 9) << false << int(TextFit::Elide) << 0.0 << cut << true;
    // An item floor of 13 pt stops shrinking just below 14 pt, so the clinic name that shrank in
    // its 80 mm box must now be elided instead.
    QTest::newRow("floor of the item's own")
        << clinic << QSizeF(80, 9) << false << preset << 13.0 << cut << true;
    QTest::newRow("wrapped box shrinks")
        << address << QSizeF(60, 20) << true << preset << 0.0 << shrunk << true;
    QTest::newRow("wrapped box cuts its last line")
        << address + address + address << QSizeF(60, 15) << true << preset << 0.0 << cut << true;
    // With shrink only, a text still too long at the smallest size makes the document invalid
    // rather than being cut.
    QTest::newRow("shrink only: too long is an error")
        << address << QSizeF(60, 9) << false << int(TextFit::Shrink) << 0.0 << shrunk << false;
}

void TestTextFlow::fixedBoxes() {
    QFETCH(QString, text);
    QFETCH(QSizeF, box);
    QFETCH(bool, wrap);
    QFETCH(int, fit);
    QFETCH(double, minPoints);
    QFETCH(PlacedItem::Fitted, fitted);
    QFETCH(bool, valid);

    // The warning gives the box size to one decimal, as in "box of 60.0 x 9.0 mm". It is ignored
    // before layout emits it.
    if (!valid)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("does not fit its box of %1 x %2 mm")
                                                    .arg(box.width(), 0, 'f', 1)
                                                    .arg(box.height(), 0, 'f', 1)));
    const ReportDocument document = OneText(QRectF(QPointF(0, 0), box), text, [&](TextItem& item) {
        item.setWordWrap(wrap);
        if (fit >= 0)
            item.setFit(TextFit(fit));
        if (minPoints > 0)
            item.setMinPointSize(minPoints);
    });
    QCOMPARE(document.isValid(), valid);
    if (!valid)
        return;
    const PlacedItem& item = document.items(0).first();
    QCOMPARE(item.fitted, fitted);
    QCOMPARE(item.rectMm.size(), box); // a fixed box never grows
    const double points = document.textStyle(item.index).font.pointSizeF();
    // The size never drops below the floor: the item's own minPoints when set, otherwise 70% of 14
    // pt, which is 9.8 pt.
    QVERIFY(points >= (minPoints > 0 ? minPoints : 14 * 0.7) - 1e-9);
    // The size is below 14 pt exactly when the text was shrunk, or elided under a fit other than
    // Elide; TextFit::Elide cuts at full size.
    QCOMPARE(points < 14, fitted == PlacedItem::Fitted::Shrunk ||
                              (fitted == PlacedItem::Fitted::Elided && fit != int(TextFit::Elide)));
    if (fitted == PlacedItem::Fitted::Elided) {
        // An elided text is a prefix of the original followed by the ellipsis character.
        QVERIFY2(item.text.endsWith(u'…'), qPrintable(item.text));
        QVERIFY(text.startsWith(item.text.chopped(1)));
    } else {
        QCOMPARE(item.text, text);
    }
    VELMORA_VERIFY_INSIDE_BOXES(document);
}

void TestTextFlow::pageNumbersFitTheirBoxes() {
    // The number is known only after the last page: it is fitted then.
    Report report(PageSetup::custom(100, 60));
    report.page().marginsMm = QMarginsF(10, 10, 10, 10);
    report.pageFooter().addPageNumber({49, 0, 31, 8}, QStringLiteral("หน้า %1 จาก %2"));
    report.detail().addField({0, 0, 80, 8}, QStringLiteral("n"));
    ReportRows rows({QStringLiteral("n")});
    for (int i = 0; i < 40; ++i)
        rows.append({i});
    const ReportDocument document = report.layout(rows);
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    // 60 mm page - 20 mm margins - 8 mm footer leaves 32 mm, which holds four 8 mm rows, so 40
    // rows take 10 pages.
    QCOMPARE(document.pageCount(), 10);
    const QList<const PlacedItem*> numbers = TextsOf(document, BandKind::PageFooter);
    QCOMPARE(numbers.first()->text, QStringLiteral("หน้า 1 จาก 10"));
    QCOMPARE(numbers.first()->fitted, PlacedItem::Fitted::AsDesigned);
    QCOMPARE(numbers.last()->text, QStringLiteral("หน้า 10 จาก 10"));
    // The first page's text keeps its size in the 31 mm box, while the last page's text, one digit
    // longer, has to be shrunk.
    QCOMPARE(numbers.last()->fitted, PlacedItem::Fitted::Shrunk);
    VELMORA_VERIFY_INSIDE_BOXES(document);
}

void TestTextFlow::lowRowKeepsItsTextsSize_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("wrap");
    // Lower vowels under upper marks: their ink reaches past a 7 mm row of 14 pt.
    QTest::newRow("customer") << QStringLiteral("ลูกค้า") << false;
    QTest::newRow("the owner") << QStringLiteral("คุณเจ้าของ") << false;
    QTest::newRow("patient") << QStringLiteral("ผู้ป่วย") << false;
    QTest::newRow("wrapped, on one line") << QStringLiteral("ลูกค้า") << true;
}

void TestTextFlow::lowRowKeepsItsTextsSize() {
    QFETCH(QString, word);
    QFETCH(bool, wrap);
    // A row lower than the font's line: the word prints at its neighbour's
    // size, on its neighbour's baseline; only a text wider than its box shrinks.
    Report report(PageSetup::custom(100, 60));
    report.pageHeader().addText({0, 10, 30, 7}, QStringLiteral("ราคา"));
    report.pageHeader().addText({30, 10, 50, 7}, word).setWordWrap(wrap);
    const ReportDocument document = report.layout();
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    const QList<PlacedItem>& items = document.items(0);
    QCOMPARE(items.size(), 2);
    for (const PlacedItem& item : items) {
        QCOMPARE(item.fitted, PlacedItem::Fitted::AsDesigned);
        QCOMPARE(document.textStyle(item.index).font.pointSizeF(), 14.0);
    }
    // Both texts of the row share a baseline, even though the word's marks reach past the 7 mm
    // row.
    QCOMPARE(document.textStyle(items[1].index).firstBaselineMm(items[1]),
             document.textStyle(items[0].index).firstBaselineMm(items[0]));
}

void TestTextFlow::margins_data() {
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QPointF>("headerAt");
    QTest::addColumn<double>("footerBottom");

    // Half a Letter sheet, 139.7 mm tall; the bottom margin of the receipts is
    // 22 - PRN_TOP.
    QTest::newRow("as designed") << QMarginsF(8, 6, 8, 16) << QString() << QPointF(8, 6)
                                 << 139.7 - 16;
    // A negative margin becomes 0: the bottom margin 22 - 30 = -8 turns into 0, so the footer ends
    // at the paper's bottom, 139.7 mm.
    QTest::newRow("negative bottom margin becomes 0")
        << QMarginsF(8, 30, 8, 22 - 30) << QString() << QPointF(8, 30) << 139.7;
    // Left -5 and top -3 become 0, so the header starts at the paper's corner.
    QTest::newRow("negative left and top margins become 0")
        << QMarginsF(-5, -3, 8, 6) << QString() << QPointF(0, 0) << 139.7 - 6;
    // 100 + 60 = 160 mm exceeds 139.7 mm, so layout fails with a message giving each number to one
    // decimal. headerAt and footerBottom are not used in error rows.
    QTest::newRow("bottom margin past what the top leaves")
        << QMarginsF(8, 100, 8, 60)
        << QStringLiteral(
               "ระยะกั้นบน 100.0 มม. และระยะกั้นล่าง 60.0 มม. รวมกันเกินความสูงของกระดาษ 139.7 มม.")
        << QPointF() << 0.0;
    QTest::newRow("top margin larger than the paper")
        << QMarginsF(8, 150, 8, 0)
        << QStringLiteral("ระยะกั้นบน 150.0 มม. เกินความสูงของกระดาษ 139.7 มม.") << QPointF() << 0.0;
    // 216 mm is past the half-Letter width of 215.9 mm.
    QTest::newRow("left margin wider than the paper")
        << QMarginsF(216, 6, 0, 6)
        << QStringLiteral("ระยะกั้นซ้าย 216.0 มม. เกินความกว้างของกระดาษ 215.9 มม.") << QPointF() << 0.0;
}

void TestTextFlow::margins() {
    QFETCH(QMarginsF, margins);
    QFETCH(QString, error);
    QFETCH(QPointF, headerAt);
    QFETCH(double, footerBottom);

    Report report(PageSetup::halfLetter());
    report.page().marginsMm = margins;
    report.pageHeader().addText({0, 0, 100, 9}, QStringLiteral("หัว"));
    report.detail().addField({0, 0, 100, 7}, QStringLiteral("n"));
    report.pageFooter().addText({0, 0, 100, 9}, QStringLiteral("ท้าย"));
    ReportRows rows({QStringLiteral("n")});
    for (int i = 0; i < 30; ++i)
        rows.append({i});
    if (!error.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(error)));
    const ReportDocument document = report.layout(rows);
    if (!error.isEmpty()) {
        QVERIFY(!document.isValid());
        QVERIFY2(document.errors().join(u'\n').contains(error),
                 qPrintable(document.errors().join(u'\n')));
        return;
    }
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    int rowsPrinted = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        const auto& items = document.items(page);
        // On every page the first item is the header at the margin corner, and the last is the
        // footer, which ends at the paper height minus the bottom margin.
        QCOMPARE(items.first().rectMm.topLeft(), headerAt);
        QCOMPARE(items.last().text, QStringLiteral("ท้าย"));
        QCOMPARE(items.last().rectMm.bottom(), footerBottom);
        for (const PlacedItem& item : items)
            if (item.band == BandKind::Detail) {
                ++rowsPrinted;
                // No detail row may reach into the footer.
                QVERIFY(item.rectMm.bottom() <= items.last().rectMm.top() + 1e-6);
            }
    }
    // Every one of the 30 rows is printed, none lost at a page break.
    QCOMPARE(rowsPrinted, 30);
    VELMORA_VERIFY_INSIDE_BOXES(document);
}

void TestTextFlow::headerAndFooterNeverGrowPastThePage() {
    Report report(PageSetup::custom(100, 100));
    report.page().marginsMm = QMarginsF(10, 10, 10, 10);
    // The page header's memo would need pages: it is fitted to its box instead.
    report.pageHeader().addText({0, 0, 80, 10}, ThaiNotes(3000)).setWordWrap(true).setCanGrow(true);
    // The column header's three lines have room to grow.
    report.columnHeader().addText({0, 0, 80, 8}, ThaiNotes(120)).setWordWrap(true).setCanGrow(true);
    report.pageFooter().addText({0, 0, 80, 8}, ThaiNotes(2000)).setWordWrap(true).setCanGrow(true);
    report.detail().addField({0, 0, 80, 8}, QStringLiteral("n"));
    ReportRows rows({QStringLiteral("n")});
    for (int i = 0; i < 6; ++i)
        rows.append({i});
    const ReportDocument document = report.layout(rows);
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));

    const PlacedItem* header = TextsOf(document, BandKind::PageHeader).first();
    // The header keeps its designed box, offset by the 10 mm margins, and is elided rather than
    // grown.
    QCOMPARE(header->rectMm, QRectF(10, 10, 80, 10));
    QCOMPARE(header->fitted, PlacedItem::Fitted::Elided);
    const PlacedItem* columns = TextsOf(document, BandKind::ColumnHeader).first();
    // The column header has room, so it grows past its designed 8 mm and keeps its text whole.
    QVERIFY(columns->rectMm.height() > 8);
    QCOMPARE(columns->fitted, PlacedItem::Fitted::AsDesigned);
    for (const PlacedItem* footer : TextsOf(document, BandKind::PageFooter)) {
        // The footer sits at 100 - 10 - 8 = 82 mm on every page and is elided the same way.
        QCOMPARE(footer->rectMm, QRectF(10, 82, 80, 8));
        QCOMPARE(footer->fitted, PlacedItem::Fitted::Elided);
    }
    // With both page bands held to their boxes, all six detail rows still print.
    QCOMPARE(TextsOf(document, BandKind::Detail).size(), 6);
    VELMORA_VERIFY_INSIDE_BOXES(document);
}

// Called from the combined print test main; returns QTest::qExec's result.
int RunTextFlowTests(int argc, char** argv) {
    TestTextFlow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_text_flow.moc"
