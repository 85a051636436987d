/*
 * Checks EAN-13 check-digit arithmetic, the completion of codes to thirteen digits, and
 * Barcode::encode on EAN-13 and Code 128 inputs, then paints an EAN-13 and reads it back. The
 * drawn test goes through Render, which paints a Barcode into a white image at a chosen
 * resolution, and DecodeEan13, which turns one pixel row of that image back into digits without
 * the encoder's help. Each slot pair follows QTest's data-driven scheme: the _data method adds
 * columns and rows, and the test method fetches one row per run.
 */
#include "print/barcode.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace velmora;

namespace {

// An EAN-13 reader written from the published symbology, independent of zint:
// reads one scan line of a picture and returns the 13 digits, or an empty text.
QString DecodeEan13(const QImage& image, int y) {
    // Runs are pixel counts. Index 0 is always dark because leading light pixels are skipped, so
    // even indices are bars and odd ones are gaps.
    QList<int> runs; // alternating dark, light, dark... from the first dark pixel
    bool dark = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool d = qGray(image.pixel(x, y)) < 128;
        if (runs.isEmpty() && !d)
            continue;
        // A new run starts on the first dark pixel and at every change between dark and light;
        // dark holds the previous pixel's state.
        if (runs.isEmpty() || d != dark)
            runs.append(0);
        dark = d;
        ++runs.last();
    }
    // An odd count ends on a bar. An even, nonempty count ends on the light margin, which would
    // otherwise add to the width. An empty list leaves the total at 0 and bits empty, so the size
    // check below rejects it.
    if (runs.size() % 2 == 0 && !runs.isEmpty())
        runs.removeLast(); // trailing quiet zone
    int total = 0;
    for (int r : runs)
        total += r;
    // EAN-13 spans 95 modules from the first bar to the last, so the module is the total width
    // over 95; bars spanning 285 pixels give 3 pixels a module.
    const double module = total / 95.0;
    QString bits;
    for (int i = 0; i < runs.size(); ++i)
        bits += QString(qMax(1, qRound(runs[i] / module)), i % 2 == 0 ? u'1' : u'0');
    // Anything but 95 modules with the start, centre and end guards in place means the row did not
    // cross a whole symbol, so it reads as empty.
    if (bits.size() != 95 || !bits.startsWith(u"101") || bits.mid(45, 5) != u"01010" ||
        !bits.endsWith(u"101"))
        return {};

    // A code's position in this list is the digit it stands for on the left half.
    static const QStringList l = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
    // A pattern's position in this list is the first digit that the left half's L/G sequence
    // stands for.
    static const QStringList parity = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                       "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    auto invert = [](QString s) {
        for (QChar& c : s)
            c = c == u'1' ? u'0' : u'1';
        return s;
    };
    QString digits;
    QString pattern;
    // Left-half codes start after the 3-module start guard, 7 modules each; each one records in
    // pattern whether it matched as L or as G.
    for (int i = 0; i < 6; ++i) {
        const QString code = bits.mid(3 + 7 * i, 7);
        int d = int(l.indexOf(code));
        if (d >= 0) {
            pattern += u'L';
        } else {
            // G codes are L codes inverted and reversed.
            QString reversed = code;
            std::reverse(reversed.begin(), reversed.end());
            d = int(l.indexOf(invert(reversed)));
            if (d < 0)
                return {};
            pattern += u'G';
        }
        digits += QString::number(d);
    }
    // Right-half codes start at module 50, after the centre guard, and are the L codes with bars
    // and gaps swapped.
    for (int i = 0; i < 6; ++i) {
        const int d = int(l.indexOf(invert(bits.mid(50 + 7 * i, 7))));
        if (d < 0)
            return {};
        digits += QString::number(d);
    }
    // The first digit has no bars of its own; it comes from the L/G sequence of the left half, and
    // an unknown sequence rejects the row.
    const int first = int(parity.indexOf(pattern));
    return first < 0 ? QString() : QString::number(first) + digits;
}

QImage Render(const Barcode& barcode, const QSizeF& boxMm, double dpi) {
    // Pixels per millimetre: about 11.81 at 300 dpi, so a 29.9 mm box is about 353 pixels wide.
    const double px = dpi / 25.4;
    // The image is the box plus a 10-pixel white border on each side, which gives the decoder
    // light on both ends of the symbol.
    QImage image(qRound(boxMm.width() * px) + 20, qRound(boxMm.height() * px) + 20,
                 QImage::Format_RGB32);
    // The resolution is stored in dots per metre: 300 dpi becomes 300 / 0.0254, about 11811.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    barcode.paint(&painter, QRectF(10, 10, boxMm.width() * px, boxMm.height() * px));
    return image;
}

} // namespace

// A registered metatype lets Symbology travel in a QTest data column.
Q_DECLARE_METATYPE(velmora::Symbology)

class TestBarcode : public QObject {
    Q_OBJECT

private slots:
    void ean13CheckDigit_data();
    void ean13CheckDigit();
    void completeEan13_data();
    void completeEan13();
    void encode_data();
    void encode();
    void drawnEan13Reads_data();
    void drawnEan13Reads();
};

void TestBarcode::ean13CheckDigit_data() {
    QTest::addColumn<QString>("twelve");
    QTest::addColumn<QString>("check");
    // The expected digits follow EAN-13 weighting: for 885710646045 the odd places sum to 30 and
    // the even ones to 24, weighted by 3 that makes 72, 102 in all, and 10 − 2 gives 8.
    QTest::newRow("clinic product") << "885710646045"
                                    << "8";
    QTest::newRow("check digit 1") << "400638133393"
                                   << "1";
    QTest::newRow("check digit 7") << "590123412345"
                                   << "7";
    QTest::newRow("sum already a multiple of ten") << "000000000000"
                                                   << "0";
    // Input that is not exactly twelve digits gives an empty check digit.
    QTest::newRow("eleven digits") << "88571064604"
                                   << "";
    QTest::newRow("a letter") << "88571064604a"
                              << "";
}

void TestBarcode::ean13CheckDigit() {
    QFETCH(QString, twelve);
    QFETCH(QString, check);
    QCOMPARE(Ean13CheckDigit(twelve), check);
}

void TestBarcode::completeEan13_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("completed");
    QTest::newRow("twelve digits gain the check digit") << "885710646045"
                                                        << "8857106460458";
    // A thirteenth digit is recomputed from the first twelve rather than kept.
    QTest::newRow("a wrong check digit is corrected") << "8857106460451"
                                                      << "8857106460458";
    QTest::newRow("a right one stays") << "8857106460458"
                                       << "8857106460458";
    // Codes that are not all digits of a usable length come back unchanged.
    QTest::newRow("too short stays") << "12345"
                                     << "12345";
    QTest::newRow("letters stay") << "ABCDEFGHIJKL"
                                  << "ABCDEFGHIJKL";
}

void TestBarcode::completeEan13() {
    QFETCH(QString, code);
    QFETCH(QString, completed);
    QCOMPARE(CompleteEan13(code), completed);
}

void TestBarcode::encode_data() {
    QTest::addColumn<Symbology>("symbology");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("carried"); // empty: must fail

    QTest::newRow("EAN-13 from twelve digits") << Symbology::Ean13 << "885710646045"
                                               << "8857106460458";
    QTest::newRow("EAN-13 with its check digit") << Symbology::Ean13 << "4006381333931"
                                                 << "4006381333931";
    // Unlike CompleteEan13, encoding rejects a wrong thirteenth digit instead of replacing it.
    QTest::newRow("EAN-13 wrong check digit") << Symbology::Ean13 << "4006381333932"
                                              << "";
    QTest::newRow("EAN-13 too short") << Symbology::Ean13 << "12345678"
                                      << "";
    QTest::newRow("EAN-13 with a letter") << Symbology::Ean13 << "40063813339A"
                                          << "";
    QTest::newRow("Code 128 even digits") << Symbology::Code128 << "1234567890"
                                          << "1234567890";
    QTest::newRow("Code 128 letters and signs") << Symbology::Code128 << "VM-2566/01"
                                                << "VM-2566/01";
    // Thai letters and an empty code must both fail for Code 128.
    QTest::newRow("Code 128 Thai") << Symbology::Code128 << "ยา"
                                   << "";
    QTest::newRow("Code 128 empty") << Symbology::Code128 << ""
                                    << "";
}

void TestBarcode::encode() {
    QFETCH(Symbology, symbology);
    QFETCH(QString, code);
    QFETCH(QString, carried);
    const Barcode barcode = Barcode::encode(symbology, code);
    // A barcode is valid exactly when the row expects carried text.
    QCOMPARE(barcode.isValid(), !carried.isEmpty());
    if (carried.isEmpty()) {
        QVERIFY(!barcode.error().isEmpty());
        // The error must quote the rejected code; QVERIFY2 prints the error when it does not.
        QVERIFY2(barcode.error().contains(code), qPrintable(barcode.error()));
    } else {
        // From twelve EAN-13 digits the carried code includes the computed check digit.
        QCOMPARE(barcode.code(), carried);
        QVERIFY(barcode.error().isEmpty());
    }
}

void TestBarcode::drawnEan13Reads_data() {
    QTest::addColumn<QSizeF>("boxMm");
    QTest::addColumn<double>("dpi");
    // Boxes and resolutions vary the pixels per module, so bars snapped to whole pixels are tried
    // at several scales.
    QTest::newRow("label sheet box on a 300 dpi printer") << QSizeF(29.9, 15.1) << 300.0;
    QTest::newRow("label sheet box on a 600 dpi printer") << QSizeF(29.9, 15.1) << 600.0;
    QTest::newRow("receipt box in a 100 dpi preview") << QSizeF(50, 16) << 100.0;
    QTest::newRow("wide low box") << QSizeF(60, 8) << 200.0;
}

void TestBarcode::drawnEan13Reads() {
    QFETCH(QSizeF, boxMm);
    QFETCH(double, dpi);
    const Barcode barcode = Barcode::encode(Symbology::Ean13, QStringLiteral("885710646045"));
    const QImage image = Render(barcode, boxMm, dpi);
    // A scan line through the upper part of the bars, where no digits stand.
    const int y = 10 + qRound(boxMm.height() * dpi / 25.4 * 0.3);
    // For a 15.1 mm box at 300 dpi the scan row is 10 + qRound(178.3 × 0.3) = 64.
    QCOMPARE(DecodeEan13(image, y), QStringLiteral("8857106460458"));
    // Bars are snapped to whole pixels: nothing grey on the scan line.
    for (int x = 0; x < image.width(); ++x) {
        const int gray = qGray(image.pixel(x, y));
        QVERIFY2(gray == 0 || gray == 255, qPrintable(QStringLiteral("grey at x %1").arg(x)));
    }
}

// Runs every TestBarcode slot with the given arguments and returns QTest's status, zero when all
// pass.
int RunBarcodeTests(int argc, char** argv) {
    TestBarcode test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_barcode.moc"
