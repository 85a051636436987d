/*
 * Runs one data-driven Qt test over eighteen layout mistakes. Each data row pairs a Mistake with a
 * text that the error must name. LayOut builds a small report holding one valid "code" field plus
 * that single mistake and lays it out. The test then demands four things: a matching warning, an
 * invalid document, zero pages, and the named text in errors(). RunLayoutErrorTests returns the
 * QTest::qExec result for this object.
 */
#include "print_test_util.h"

#include "print/report.h"

#include <QRegularExpression>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Programming errors a print form can make, and amounts no sum can hold; each
// must stop the document.
enum class Mistake {
    DetailField,
    HeaderField,
    GroupKey,
    SumField,
    UndeclaredSum,
    ValueInComputedText,
    ValueInBandStep,
    UnknownItemName,
    BarcodeField,
    MapLacksField,
    RowOfWrongWidth,
    TextUnderMask,
    SumOfText,
    BadEan13,
    ThaiInCode128,
    SumOverflows,
    AmountBeyondSums,
    NegativeSumOverflows,
};

// Two rows under the columns "code" and "total". Cases append rows after these, so messages count
// rows from 1: a third appended row is "row 3" and a fourth is "row 4".
ReportRows Rows() {
    ReportRows rows({QStringLiteral("code"), QStringLiteral("total")});
    rows.append({QStringLiteral("885710646045"), 10.5});
    rows.append({QStringLiteral("885710646045"), 2});
    return rows;
}

// Every layout starts with a detail field for the existing column "code", so only the item added
// by the mistake can fail. The box at x 50 sits beside that field. Cases either extend rows or
// replace it before layout.
ReportDocument LayOut(Mistake mistake) {
    Report report;
    report.detail().addField({0, 0, 40, 6}, QStringLiteral("code"));
    const QRectF box(50, 0, 40, 6);
    ReportRows rows = Rows();
    switch (mistake) {
    case Mistake::DetailField:
        // "totl" is not a column; the real column is "total".
        report.detail().addField(box, QStringLiteral("totl"));
        break;
    case Mistake::HeaderField:
        report.pageHeader().addField(box, QStringLiteral("clinic"));
        break;
    case Mistake::GroupKey:
        report.addGroup(QStringLiteral("group"));
        break;
    case Mistake::SumField:
        // The sum itself is named "money", but the field it reads is "amount", which the rows
        // lack. The message must name the field, not the sum.
        report.addSum(QStringLiteral("money"), QStringLiteral("amount"));
        break;
    case Mistake::UndeclaredSum:
        // The summary prints a sum "total" that no addSum declared. The message must say sum
        // "total" so it is not confused with the column of that name.
        report.summary().addSum(box, QStringLiteral("total"));
        break;
    case Mistake::ValueInComputedText:
        // The name "qty" appears only inside the lambda, so the error can only arise from the
        // lookup made while laying out.
        report.detail().addComputed(box, [](const PrintContext& c) { return c.value("qty"); });
        break;
    case Mistake::ValueInBandStep:
        report.detail().setBeforePrint(
            [](BandStep& step) { step.setHeight(step.value("rows").toDouble()); });
        break;
    case Mistake::UnknownItemName:
        // The item is named "discount", but the band step asks for "discunt".
        report.detail().addText(box, QStringLiteral("x")).setName(QStringLiteral("discount"));
        report.detail().setBeforePrint(
            [](BandStep& step) { step.setItemVisible("discunt", false); });
        break;
    case Mistake::BarcodeField:
        report.detail().addBarcodeField(box, Symbology::Code128, QStringLiteral("pro_no"));
        break;
    case Mistake::MapLacksField: {
        QVariantMap complete{{"code", "1"}, {"total", 1}};
        QVariantMap lacking{{"code", "2"}};
        // The second map has no "total" entry, so fromMaps must report "row 2", counting from 1.
        rows = ReportRows::fromMaps({"code", "total"}, {complete, lacking});
        break;
    }
    case Mistake::RowOfWrongWidth:
        // A third row with one value under two columns.
        rows.append({QStringLiteral("only one value")});
        break;
    case Mistake::TextUnderMask:
        report.detail().addField(box, QStringLiteral("code"));
        report.detail().addText(box, QStringLiteral("abc")).setMask(QStringLiteral("##0.00"));
        break;
    case Mistake::SumOfText:
        // "ten" lands in the summed column on row 3.
        rows.append({QStringLiteral("x"), QStringLiteral("ten")});
        report.addSum(QStringLiteral("total"), QStringLiteral("total"));
        break;
    case Mistake::BadEan13:
        // The check digit for 885710646045 is computed as follows. Odd places 8+5+1+6+6+4 = 30,
        // even places (8+7+0+4+0+5)x3 = 72, total 102, so the check digit is (10 − 2) mod 10 = 8.
        // The final 1 is wrong.
        report.detail().addBarcode(box, Symbology::Ean13, QStringLiteral("8857106460451"));
        break;
    case Mistake::ThaiInCode128:
        report.detail().addBarcode(box, Symbology::Code128, QStringLiteral("ยา01"));
        break;
    // 9 x 10^14 baht fits a sum on its own (9 x 10^18 units); twice it does not.
    case Mistake::SumOverflows:
        // 9 x 10^18 units is below the signed 64-bit maximum of about 9.22 x 10^18. Adding row 4
        // makes 1.8 x 10^19, so the overflow is reported there.
        rows.append({QStringLiteral("x"), 9e14});
        rows.append({QStringLiteral("x"), 9e14});
        report.addSum(QStringLiteral("total"), QStringLiteral("total"));
        break;
    case Mistake::AmountBeyondSums:
        // 1e15 baht is 10^19 units, which is already past the limit on row 1.
        report.addSum(QStringLiteral("huge"), [](const PrintContext&) { return 1e15; });
        break;
    case Mistake::NegativeSumOverflows:
        // Each row adds −9e14. Row 1 reaches −9 x 10^18, and row 2 reaches −1.8 x 10^19, below the
        // 64-bit minimum.
        report.addSum(QStringLiteral("refunds"), [](const PrintContext&) { return -9e14; });
        break;
    }
    return report.layout(rows);
}

} // namespace

// Registers Mistake as a metatype so that addColumn<Mistake> and QFETCH can carry it.
Q_DECLARE_METATYPE(Mistake)

class TestLayoutErrors : public QObject {
    Q_OBJECT

private slots:
    void mistakeStopsTheDocument_data();
    void mistakeStopsTheDocument();
};

// The quotes are part of each expected text, so a name matches only where the message quotes it.
void TestLayoutErrors::mistakeStopsTheDocument_data() {
    QTest::addColumn<Mistake>("mistake");
    QTest::addColumn<QString>("named"); // what the message must name

    QTest::newRow("detail field") << Mistake::DetailField << "\"totl\"";
    QTest::newRow("page header field") << Mistake::HeaderField << "\"clinic\"";
    QTest::newRow("group key") << Mistake::GroupKey << "\"group\"";
    QTest::newRow("summed field") << Mistake::SumField << "\"amount\"";
    QTest::newRow("sum never declared") << Mistake::UndeclaredSum << "sum \"total\"";
    QTest::newRow("value read by a computed text") << Mistake::ValueInComputedText << "\"qty\"";
    QTest::newRow("value read by a band step") << Mistake::ValueInBandStep << "\"rows\"";
    QTest::newRow("item name in a band step") << Mistake::UnknownItemName << "\"discunt\"";
    QTest::newRow("barcode field") << Mistake::BarcodeField << "\"pro_no\"";
    QTest::newRow("map that lacks a field")
        << Mistake::MapLacksField << "row 2 lacks field \"total\"";
    QTest::newRow("row of the wrong width") << Mistake::RowOfWrongWidth << "row 3 has 1 values";
    QTest::newRow("text under a number mask") << Mistake::TextUnderMask << "\"abc\"";
    QTest::newRow("sum of a text") << Mistake::SumOfText << "\"ten\"";
    QTest::newRow("EAN-13 with a wrong check digit") << Mistake::BadEan13 << "8857106460451";
    QTest::newRow("Thai in Code 128") << Mistake::ThaiInCode128 << "ยา01";
    QTest::newRow("sum beyond 64 bits") << Mistake::SumOverflows << "sum \"total\": row 4";
    QTest::newRow("amount beyond any sum") << Mistake::AmountBeyondSums << "sum \"huge\": row 1";
    QTest::newRow("negative sum beyond 64 bits")
        << Mistake::NegativeSumOverflows << "sum \"refunds\": row 2";
}

void TestLayoutErrors::mistakeStopsTheDocument() {
    QFETCH(Mistake, mistake);
    QFETCH(QString, named);

    // Loud: a warning any test can fail on, the reason in errors(), and no page
    // that could print a blank or a wrong symbol.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^velmora print: .*") +
                                                          QRegularExpression::escape(named)));
    const ReportDocument document = LayOut(mistake);
    QVERIFY(!document.isValid());
    QCOMPARE(document.pageCount(), 0);
    // On failure, every error is printed, one per line.
    QVERIFY2(document.errors().join(u'\n').contains(named),
             qPrintable(document.errors().join(u'\n')));
}

int RunLayoutErrorTests(int argc, char** argv) {
    TestLayoutErrors test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_layout_errors.moc"
