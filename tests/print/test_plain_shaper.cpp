/*
 * Checks the plain shaper against Qt's full text layout. For texts the shaper accepts, its glyph
 * run must match the one QTextLayout builds, glyph for glyph and position for position, and its
 * width must equal QFontMetricsF's advance. For texts it must refuse, canShape has to answer
 * false. The first test runs each number-like text in three font setups: two on the print
 * measuring device and one on a 96 dpi image. For the kerned rows, the second test also shows that
 * adding up per-character advances misses the whole text's advance by more than one unit.
 */
#include "print/plain_shaper.h"
#include "print/report_fonts.h"
#include "print/text_fitter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>
#include <QTextLayout>

using namespace velmora;
using velmora::detail::PlainShaper;

namespace {

// Lays the whole text out as a single line with a practically unbounded width of 1e9, so nothing
// wraps and every glyph run belongs to that one line. The const_cast is there because
// QTextLayout's constructor takes a non-const device.
QList<QGlyphRun> FullyShaped(const QFont& font, const QPaintDevice* device, const QString& text) {
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(device));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    return layout.glyphRuns();
}

// A 1x1 image set to 96 dots per inch: 96 / 0.0254 ≈ 3779.5 dots per metre, rounded to 3780. It
// gives the third data row a device other than the print measuring device.
QImage Screen() {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    return image;
}

} // namespace

class TestPlainShaper : public QObject {
    Q_OBJECT

private slots:
    void numbersShapeAsTheFullShapingDoes_data();
    void numbersShapeAsTheFullShapingDoes();
    void otherTextsAreLeftToTheFullShaping_data();
    void otherTextsAreLeftToTheFullShaping();
};

// Each of the seven texts gets three rows: 12 pt and 18 pt bold on the measuring device (print =
// true), and 9.5 pt on the 96 dpi image, so 21 rows in all. The texts mix digits, separators,
// leading spaces, inner blanks, a letter prefix and a percent sign.
void TestPlainShaper::numbersShapeAsTheFullShapingDoes_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("text");
    const QStringList texts{QStringLiteral("12,345,678.90"),
                            QStringLiteral("31/12/2568"),
                            QStringLiteral("-0.75"),
                            QStringLiteral("  08:30"),
                            QStringLiteral("1 2 3 / 4"),
                            QStringLiteral("A09912"),
                            QStringLiteral("7%")};
    for (const QString& text : texts) {
        QTest::addRow("12 pt, print: %s", qPrintable(text)) << DocumentFont(12) << true << text;
        QTest::addRow("18 pt bold, print: %s", qPrintable(text))
            << DocumentFont(18, true) << true << text;
        QTest::addRow("9.5 pt, screen: %s", qPrintable(text)) << DocumentFont(9.5) << false << text;
    }
}

// The same glyphs at the same places, and the same width, as a text layout
// gives; and the report font's numbers are shaped this way at all.
void TestPlainShaper::numbersShapeAsTheFullShapingDoes() {
    QFETCH(QFont, font);
    QFETCH(bool, print);
    QFETCH(QString, text);
    const QImage screen = Screen();
    // Only the image's address is passed on, so the image has to outlive every use of the device
    // below.
    const QPaintDevice* device = print ? detail::MeasuringDevice() : &screen;
    PlainShaper shaper(font, device);
    // Both gates must pass before the glyphs are compared. allPlain is static and looks at the
    // text alone, while canShape is asked of this shaper, built for this font and device.
    QVERIFY(PlainShaper::allPlain(text));
    QVERIFY2(shaper.canShape(text), "the report font shapes numbers, dates and codes on its own");

    const QList<QGlyphRun> full = FullyShaped(font, device, text);
    // A single run is required, and only full[0] is compared; a second run would mean the layout
    // had split the text.
    QCOMPARE(full.size(), 1);
    const QGlyphRun plain = shaper.run(text);
    QVERIFY(plain.rawFont() == full[0].rawFont());
    QCOMPARE(plain.glyphIndexes(), full[0].glyphIndexes());
    const QList<QPointF> expected = full[0].positions();
    const QList<QPointF> actual = plain.positions();
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        // Positions must agree to within 1e-6 on both axes; the message prints the shaper's
        // position first and the layout's second.
        QVERIFY2(qAbs(actual[i].x() - expected[i].x()) < 1e-6 &&
                     qAbs(actual[i].y() - expected[i].y()) < 1e-6,
                 qPrintable(QStringLiteral("glyph %1 at (%2, %3), shaped at (%4, %5)")
                                .arg(i)
                                .arg(actual[i].x())
                                .arg(actual[i].y())
                                .arg(expected[i].x())
                                .arg(expected[i].y())));
    }
    // Exact equality, with no tolerance, between the shaper's width and the font metrics' advance
    // on the same device.
    QCOMPARE(shaper.width(text), QFontMetricsF(font, device).horizontalAdvance(text));
}

// allPlain records whether the static character check passes. The kerned rows pass that check and
// must still be refused, and the empty text does not count as all plain.
void TestPlainShaper::otherTextsAreLeftToTheFullShaping_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allPlain");
    QTest::addColumn<bool>("kerned");
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("Thai digits") << QStringLiteral("๑๒๓") << false << false;
    QTest::newRow("Thai after a number") << QStringLiteral("12 บาท") << false << false;
    QTest::newRow("accented Latin") << QStringLiteral("Café 2") << false << false;
    QTest::newRow("tab") << QStringLiteral("1\t2") << false << false;
    // The report font kerns these pairs: built from its parts the text
    // would stand wider than it prints.
    QTest::newRow("kerned AV") << QStringLiteral("AV") << true << true;
    QTest::newRow("voucher with LV") << QStringLiteral("CLV02000001") << true << true;
    QTest::newRow("kerned To") << QStringLiteral("To 5") << true << true;
}

void TestPlainShaper::otherTextsAreLeftToTheFullShaping() {
    QFETCH(QString, text);
    QFETCH(bool, allPlain);
    PlainShaper shaper(DocumentFont(12), detail::MeasuringDevice());
    QFETCH(bool, kerned);
    QCOMPARE(PlainShaper::allPlain(text), allPlain);
    QVERIFY(!shaper.canShape(text));
    // The sum of one-character advances is compared with the whole text's advance. A difference
    // above 1 device unit shows the font kerns a pair in this text, so placing glyphs character by
    // character would put them in the wrong place.
    if (kerned) {
        const QFontMetricsF metrics(DocumentFont(12), detail::MeasuringDevice());
        double parts = 0;
        for (QChar c : text)
            parts += metrics.horizontalAdvance(QString(c));
        QVERIFY(qAbs(parts - metrics.horizontalAdvance(text)) > 1);
    }
}

// Called from the combined print test main; returns QTest::qExec's result, which is non-zero when
// any test fails.
int RunPlainShaperTests(int argc, char** argv) {
    TestPlainShaper test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_plain_shaper.moc"
