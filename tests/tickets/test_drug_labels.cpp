// The drug labels the visit and the counter sale print: the panel's choices,
// the products read for them, and the A12 sheet they print on.
#include "print/document_checks.h"
#include "support/product_rows.h"
#include "support/temp_clinic.h"
#include "support/widget_input.h"
#include "tickets/drug_label_sheet.h"
#include "tickets/ui/drug_label_panel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kClinic = QStringLiteral("คลินิกรักษาสัตว์เวลมอรา");

// A clicked line: a subject with code A001, the given name and third field "3", then the product
// code and a name built from that code.
DrugLabelLine Line(const QString& subject, const QString& code) {
    return {{QStringLiteral("A001"), subject, QStringLiteral("3")},
            code,
            code + QStringLiteral(" name")};
}

// Four products whose usage lines say which dose they are.
void SeedProducts(TempClinic& clinic) {
    // how_to_1 to how_to_3 hold the small, medium and large dose, each tagged with the code, and
    // how_to_4 holds a line both products share; sheetReadsTheDoseLine relies on this to tell
    // which field was read.
    for (const QString& code : {QStringLiteral("AMX"), QStringLiteral("VIT")}) {
        QVERIFY(InsertProduct(clinic, code, QStringLiteral("ยา ") + code,
                              {{QStringLiteral("how_to_1"), QStringLiteral("น้อย ") + code},
                               {QStringLiteral("how_to_2"), QStringLiteral("กลาง ") + code},
                               {QStringLiteral("how_to_3"), QStringLiteral("มาก ") + code},
                               {QStringLiteral("how_to_4"), QStringLiteral("หลังอาหาร เช้า-เย็น")}}));
    }
}

// The sheet's data as the golden file and the PDF print it: long texts that
// must wrap and shrink into their labels.
DrugLabelSheetData Sheet() {
    // labels index 0 to 11 stands for positions 1 to 12; entries left unset print no label.
    DrugLabelSheetData d;
    d.clinicName = kClinic;
    d.subjectName = QStringLiteral("โบ้ (คุณวิชัย ใจดี)");
    d.topMm = 2;
    d.leftMm = 6;
    d.labels[0] = DrugLabelText{QStringLiteral("อะม็อกซีซิลลิน 250 มก."), QStringLiteral("ครั้งละ 1 เม็ด"),
                                QStringLiteral("วันละ 2 ครั้ง หลังอาหารเช้า-เย็น")};
    d.labels[3] = DrugLabelText{
        QStringLiteral("วิตามินรวมสำหรับสุนัขและแมว ชนิดน้ำ รสตับ ขนาดบรรจุ 120 มิลลิลิตร"),
        QStringLiteral("ครั้งละครึ่งช้อนชา ผสมอาหารหรือป้อนโดยตรง เขย่าขวดก่อนใช้ทุกครั้ง เก็บในตู้เย็นหลังเปิดขวด"),
        QStringLiteral("วันละครั้ง หลังอาหารเช้า ติดต่อกันจนหมดขวดแล้วกลับมาพบแพทย์เพื่อตรวจซ้ำอีกครั้ง")};
    // This entry holds an empty text, not no text, so it still counts as a filled position.
    d.labels[10] = DrugLabelText{}; // a product gone from the register
    // Index 11 repeats index 0, so one product appears on two stickers.
    d.labels[11] = d.labels[0];
    return d;
}

// The text items of the document, by their box's top-left corner.
QMap<QPair<int, int>, QString> TextsAt(const ReportDocument& doc) {
    // Keys are tenths of a millimetre, rounded, so corners compare as integers: 9.5 mm becomes 95.
    // Only the first page is read, and a later text at the same corner replaces an earlier one.
    QMap<QPair<int, int>, QString> at;
    for (const PlacedItem& item : doc.items(0))
        if (item.kind == PlacedItem::Kind::Text)
            at.insert({qRound(item.rectMm.x() * 10), qRound(item.rectMm.y() * 10)}, item.text);
    return at;
}

} // namespace

class TestDrugLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkBeforeAnyLineIsRefused();
    void checksPlaceTheSelectedLine();
    void sheetReadsTheDoseLine_data();
    void sheetReadsTheDoseLine();
    void positionsLieRowByRowAtThePitch_data();
    void positionsLieRowByRowAtThePitch();
    void longTextsStayInTheirLabels();
    void marginsThatPushLabelsOffThePaper_data();
    void marginsThatPushLabelsOffThePaper();
    void sheetMatchesGoldenFile();
    void sheetPdfCarriesTheThaiFont();
    void panelTakesClickedLinesAndPrints();
};

// With no line clicked, every check is refused and the job has every code empty and no subject.
void TestDrugLabels::checkBeforeAnyLineIsRefused() {
    DrugLabelSelection s;
    QString message;
    QVERIFY(!s.check(0, &message));
    QCOMPARE(message, QStringLiteral("ยังไม่ได้เลือกรายการ..."));
    QVERIFY(!s.isChecked(0));
    const DrugLabelJob job = s.job(QStringLiteral("1"), 2, 6, DoseSize::Small);
    for (const std::optional<QString>& code : job.codes)
        QVERIFY(!code);
    QCOMPARE(job.subject.name, QString());
    // Clearing forgets the line clicked before.
    s.select(Line(QStringLiteral("โบ้"), QStringLiteral("AMX")));
    s.clear();
    // After clear(), index 5 is refused for the same reason as before any selection.
    QVERIFY(!s.check(5, &message));
}

void TestDrugLabels::checksPlaceTheSelectedLine() {
    DrugLabelSelection s;
    QString message;
    s.select(Line(QStringLiteral("โบ้"), QStringLiteral("AMX")));
    QVERIFY(s.check(0, &message));
    // Two positions may hold the same product.
    QVERIFY(s.check(1, &message));
    s.select(Line(QStringLiteral("มะลิ"), QStringLiteral("VIT")));
    QVERIFY(s.check(4, &message));
    s.uncheck(1);
    // Index 12 is past the last position, 0 to 11, so it is refused even with a line selected.
    QVERIFY(!s.check(12, &message));
    // job() takes the source, margins and dose as given and places the code of each checked
    // position; index 1, unchecked, is empty.
    const DrugLabelJob job = s.job(QStringLiteral("2"), 3.5, 7, DoseSize::Large);
    QCOMPARE(job.source, QStringLiteral("2"));
    QCOMPARE(job.topMm, 3.5);
    QCOMPARE(job.leftMm, 7.0);
    QCOMPARE(job.dose, DoseSize::Large);
    // The latest check's subject is the sheet's.
    QCOMPARE(job.subject.name, QStringLiteral("มะลิ"));
    QCOMPARE(job.codes[0], std::optional<QString>(QStringLiteral("AMX")));
    QCOMPARE(job.codes[1], std::optional<QString>());
    QCOMPARE(job.codes[4], std::optional<QString>(QStringLiteral("VIT")));
    QCOMPARE(s.code(4), QStringLiteral("VIT"));
    QCOMPARE(s.code(1), QString());
}

void TestDrugLabels::sheetReadsTheDoseLine_data() {
    QTest::addColumn<int>("dose");
    QTest::addColumn<QString>("usage");
    QTest::newRow("small") << 0 << "น้อย AMX";
    QTest::newRow("medium") << 1 << "กลาง AMX";
    QTest::newRow("large") << 2 << "มาก AMX";
}

// Index 2 holds a seeded product and index 7 an unknown code. The dose chooses the usage field:
// medium reads how_to_2, and how_to_4 always follows it.
void TestDrugLabels::sheetReadsTheDoseLine() {
    QFETCH(int, dose);
    QFETCH(QString, usage);
    TempClinic clinic;
    SeedProducts(clinic);
    DrugLabelJob job;
    job.dose = DoseSize(dose);
    job.subject = {QStringLiteral("A001"), QStringLiteral("โบ้"), QStringLiteral("2")};
    job.topMm = 2;
    job.leftMm = 6;
    job.codes[2] = QStringLiteral("AMX");
    job.codes[7] = QStringLiteral("GONE");
    DrugLabelSheetData data;
    QString error;
    QVERIFY2(ReadDrugLabelSheet(clinic.db, kClinic, job, &data, &error), qPrintable(error));
    QVERIFY(data.labels[2]);
    QCOMPARE(data.labels[2]->productName, QStringLiteral("ยา AMX"));
    QCOMPARE(data.labels[2]->usage, usage);
    QCOMPARE(data.labels[2]->usageMore, QStringLiteral("หลังอาหาร เช้า-เย็น"));
    const ReportDocument doc = DrugLabelSheetDocument(data);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // A known product prints two texts, the clinic and then subject, name, usage and the further
    // line joined by newlines.
    QCOMPARE(doc.texts(), (QStringList{kClinic, "โบ้\nยา AMX\n" + usage + "\nหลังอาหาร เช้า-เย็น",
                                       // An unknown code: the clinic and the animal only.
                                       kClinic, "โบ้"}));
}

// Position p lies in row (p - 1) / 2 and column (p - 1) % 2, at x = left + column × 82.0 and y =
// top + row × 36.8. Example: position 8 is row 3, column 1, so x = 6 + 82 = 88 and y = 2 + 3 ×
// 36.8 = 112.4.
void TestDrugLabels::positionsLieRowByRowAtThePitch_data() {
    QTest::addColumn<int>("position"); // 1..12
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // Left 6, top 2: 82.0 mm between the columns, 36.8 mm between the rows.
    QTest::newRow("1") << 1 << 6.0 << 2.0;
    QTest::newRow("2") << 2 << 88.0 << 2.0;
    QTest::newRow("3: left column, second row") << 3 << 6.0 << 38.8;
    QTest::newRow("8") << 8 << 88.0 << 112.4;
    QTest::newRow("12") << 12 << 88.0 << 186.0;
}

void TestDrugLabels::positionsLieRowByRowAtThePitch() {
    QFETCH(int, position);
    QFETCH(double, x);
    QFETCH(double, y);
    DrugLabelSheetData data;
    data.clinicName = kClinic;
    data.subjectName = QStringLiteral("โบ้");
    data.topMm = 2;
    data.leftMm = 6;
    data.labels[position - 1] = DrugLabelText{QStringLiteral("ยา"), QStringLiteral("ครั้งละ 1"), {}};
    const ReportDocument doc = DrugLabelSheetDocument(data);
    QVERIFY(doc.isValid());
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.pageSizeMm(), QSizeF(160, 220));
    const QList<PlacedItem>& items = doc.items(0);
    // Only the filled position prints, as two items; the other positions print nothing.
    QCOMPARE(items.size(), 2);
    const QRectF clinic = items[0].rectMm;
    QCOMPARE(clinic.topLeft(), QPointF(x, y));
    // Every sticker is 61 mm wide, whichever column it is in.
    QCOMPARE(clinic.width(), 61.0);
    QCOMPARE(items[0].text, kClinic);
    QVERIFY(doc.textStyle(items[0].index).font.bold());
    QCOMPARE(doc.textStyle(items[0].index).font.pointSizeF(), 12.0);
    QVERIFY(doc.textStyle(items[0].index).flags & Qt::AlignHCenter);
    // The other lines under it, in the same column.
    QCOMPARE(items[1].rectMm.left(), x);
    // The second text starts where the clinic's box ends. The empty further-usage line adds no
    // line of its own.
    QCOMPARE(items[1].rectMm.top(), clinic.bottom());
    QCOMPARE(items[1].text, QStringLiteral("โบ้\nยา\nครั้งละ 1"));
    QCOMPARE(doc.textStyle(items[1].index).font.pointSizeF(), 12.0);
}

void TestDrugLabels::longTextsStayInTheirLabels() {
    DrugLabelSheetData data = Sheet();
    // Every unset position gets the long label of index 3. Index 10 already holds its empty text
    // and keeps it.
    for (auto& label : data.labels)
        if (!label)
            label = data.labels[3];
    const ReportDocument doc = DrugLabelSheetDocument(data);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(doc.pageCount(), 1);
    VELMORA_VERIFY_INSIDE_BOXES(doc);
    // Each label keeps to its own sticker: 61 mm wide, and 34 mm of its row
    // high, the rest being the gap to the next row.
    for (const PlacedItem& item : doc.items(0)) {
        QVERIFY(item.rectMm.width() <= 61.0);
        // inRow is the item's offset inside its 36.8 mm row, measured from the 2 mm top margin.
        // Example: an item at top 40.8 is 38.8 from the margin, which is 2.0 into the second row.
        // The 0.01 keeps an item that starts exactly on a row boundary from being counted in the
        // row above.
        const double fromTop = item.rectMm.top() - 2;
        const double inRow = fromTop - 36.8 * std::floor((fromTop + 0.01) / 36.8);
        QVERIFY2(inRow + item.rectMm.height() <= 34 + 0.01, qPrintable(item.text));
    }
    // The long usage lines wrapped and shrank, but nothing was cut.
    for (const QString& text : doc.texts())
        QVERIFY2(!text.contains(u'…'), qPrintable(text));
}

void TestDrugLabels::marginsThatPushLabelsOffThePaper_data() {
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("left");
    QTest::addColumn<QList<int>>("offPaper");
    // Each row gives the top and left margins and the positions, numbered from 1, that should be
    // reported off the paper, in ascending order.
    QTest::newRow("the usual margins") << 2.0 << 6.0 << QList<int>{};
    QTest::newRow("no margins") << 0.0 << 0.0 << QList<int>{};
    QTest::newRow("negative ones count as none") << -5.0 << -5.0 << QList<int>{};
    // The sixth row shrinks into the 20 mm left under it.
    QTest::newRow("top 15") << 15.0 << 6.0 << QList<int>{};
    // With top 30, the sixth row starts at 30 + 5 × 36.8 = 214, only 5 mm above the 219 mm limit,
    // so positions 11 and 12 are dropped.
    QTest::newRow("top 30: no room for the sixth row") << 30.0 << 6.0 << QList<int>{11, 12};
    // With left 60, the right column starts at 60 + 82 = 142, and 142 + 61 = 203 passes the 159 mm
    // limit, so every even position is dropped.
    QTest::newRow("left 60: no room for the right column")
        << 2.0 << 60.0 << QList<int>{2, 4, 6, 8, 10, 12};
}

void TestDrugLabels::marginsThatPushLabelsOffThePaper() {
    QFETCH(double, top);
    QFETCH(double, left);
    QFETCH(QList<int>, offPaper);
    DrugLabelSheetData data = Sheet();
    // Without a test for empty entries, every index here gets the long text, index 10 included, so
    // all twelve positions could print.
    for (auto& label : data.labels)
        label = data.labels[3];
    data.topMm = top;
    data.leftMm = left;
    QList<int> off;
    const ReportDocument doc = DrugLabelSheetDocument(data, &off);
    QCOMPARE(off, offPaper);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // Each printed label carries the clinic name once, so the count is 12 less the positions
    // dropped.
    QCOMPARE(doc.texts().count(kClinic), 12 - int(offPaper.size()));
    // What prints stays on the paper, inside the right and bottom margins of 1 mm.
    const QRectF paper(0, 0, 159.01, 219.01);
    for (const PlacedItem& item : doc.items(0))
        QVERIFY2(paper.contains(item.rectMm), qPrintable(item.text));
    VELMORA_VERIFY_INSIDE_BOXES(doc);
    if (!offPaper.isEmpty()) {
        QStringList numbers;
        for (int p : offPaper)
            numbers << QString::number(p);
        // The message starts by listing the dropped positions joined by a comma and a space, for
        // example "11, 12".
        QVERIFY(DrugLabelsOffPaperMessage(off).startsWith(
            QStringLiteral("ดวงที่ %1 เลยขอบกระดาษ").arg(numbers.join(QStringLiteral(", ")))));
    }
}

void TestDrugLabels::sheetMatchesGoldenFile() {
    const ReportDocument doc = DrugLabelSheetDocument(Sheet());
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // The dump is compared with the golden file drug_labels.txt next to this source, so any change
    // to the sheet's placed items shows up here.
    CompareWithGolden(doc.dump(), GoldenFileBeside(__FILE__, QStringLiteral("drug_labels.txt")));
}

void TestDrugLabels::sheetPdfCarriesTheThaiFont() {
    QTemporaryDir dir;
    QString why;
    QVERIFY2(WritesPdfWithThaiFont(DrugLabelSheetDocument(Sheet()),
                                   dir.filePath(QStringLiteral("labels.pdf")), &why),
             qPrintable(why));
}

// The panel is built with source "2". start() fills the margin boxes from the strings passed in,
// and setPreview catches the document the panel prints.
void TestDrugLabels::panelTakesClickedLinesAndPrints() {
    TempClinic clinic;
    SeedProducts(clinic);
    clinic.session.clinic_name = kClinic;
    DrugLabelPanel panel(clinic.ctx, QStringLiteral("2"));
    std::optional<ReportDocument> printed;
    panel.setPreview([&printed](const ReportDocument& doc) { printed = doc; });
    QSignalSpy closed(&panel, &DrugLabelPanel::closeRequested);
    panel.show();
    panel.start(QStringLiteral("4"), QStringLiteral("9.5"));
    QCOMPARE(Child<QLineEdit>(&panel, "labelTopEdit")->text(), QStringLiteral("4"));
    QCOMPARE(Child<QLineEdit>(&panel, "labelLeftEdit")->text(), QStringLiteral("9.5"));
    // The margins come from start() and cannot be edited on the panel.
    QVERIFY(Child<QLineEdit>(&panel, "labelTopEdit")->isReadOnly());

    auto* first = Child<QCheckBox>(&panel, "position1Check");
    // Before any line is selected a click on a check box is refused: one message, the box stays
    // unchecked and its code box stays empty.
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("ยังไม่ได้เลือกรายการ...")});
    QVERIFY(!first->isChecked());
    QCOMPARE(Child<QLineEdit>(&panel, "position1Edit")->text(), QString());

    // The line as a click on the grid gives it: a subject with an empty third field and the
    // product VIT.
    panel.selectLine({{QStringLiteral("C01"), QStringLiteral("ร้านเพ็ทช็อป"), QString()},
                      QStringLiteral("VIT"),
                      QStringLiteral("ยา VIT")});
    for (const char* name : {"position1Check", "position6Check", "position12Check"})
        QTest::mouseClick(Child<QCheckBox>(&panel, name), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(&panel, "position6Edit")->text(), QStringLiteral("VIT"));
    // Unchecked again: empty.
    QTest::mouseClick(Child<QCheckBox>(&panel, "position12Check"), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(&panel, "position12Edit")->text(), QString());
    // The medium dose makes the labels read the how_to_2 field.
    Child<QRadioButton>(&panel, "doseMediumRadio")->click();

    const DrugLabelJob job = panel.job();
    QCOMPARE(job.source, QStringLiteral("2"));
    QCOMPARE(job.topMm, 4.0);
    QCOMPARE(job.leftMm, 9.5);
    QCOMPARE(job.dose, DoseSize::Medium);
    QVERIFY(ClickButton(&panel, QStringLiteral("printLabelsButton")));
    // Printing asks for the panel to close and hands the preview one document: positions 1 and 6
    // only, each printed as the clinic name and then the label text.
    QCOMPARE(closed.size(), 1);
    QVERIFY(printed);
    QVERIFY2(printed->isValid(), qPrintable(printed->errors().join(u'\n')));
    const QString label = QStringLiteral("ร้านเพ็ทช็อป\nยา VIT\nกลาง VIT\nหลังอาหาร เช้า-เย็น");
    QCOMPARE(printed->texts(), (QStringList{kClinic, label, kClinic, label}));
    // Positions 1 and 6: the first row's left label, the third row's right one.
    const auto at = TextsAt(*printed);
    // Position 1 sits at left 9.5 and top 4, key (95, 40). Position 6 is the right column of the
    // third row: 9.5 + 82 = 91.5 gives 915, and 4 + 2 × 36.8 gives 40 + 736.
    QCOMPARE(at.value({95, 40}), kClinic);
    QCOMPARE(at.value({915, 40 + 2 * 368}), kClinic);
    // Still only the message from the first refused check: printing adds no dialog.
    QCOMPARE(clinic.dialogs.shown.size(), 1);

    // Opened again: nothing left of the earlier choices.
    panel.start(QStringLiteral("2"), QStringLiteral("6"));
    QVERIFY(!Child<QCheckBox>(&panel, "position6Check")->isChecked());
    QCOMPARE(Child<QLineEdit>(&panel, "position6Edit")->text(), QString());
    // Position 2 is refused again, which shows start() also forgot the selected line.
    QTest::mouseClick(Child<QCheckBox>(&panel, "position2Check"), Qt::LeftButton);
    QCOMPARE(clinic.dialogs.shown.size(), 2);
    QCOMPARE(clinic.dialogs.lastText(), QStringLiteral("ยังไม่ได้เลือกรายการ..."));
}

QTEST_MAIN(TestDrugLabels)
#include "test_drug_labels.moc"
