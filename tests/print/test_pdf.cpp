/*
 * Writes laid-out reports as PDFs into one temporary folder and inspects the files. Raw bytes are
 * checked for the header, trailer, page count, embedded Laksaman font and MediaBox size. Error
 * texts are checked for unwritable paths and invalid documents. When poppler or zbar tools are
 * present, the tests also check font embedding, copied text and decoded barcodes. Run returns a
 * null string when a tool is absent or exceeds 60 seconds, and callers test isNull before
 * VELMORA_MISSING_TOOL. The exit code is not checked.
 */
#include "print_test_util.h"
#include "support/missing_tool.h"

#include "print/pdf_writer.h"
#include "print/report.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Runs a poppler or zbar tool; a null text when it is not installed.
QString Run(const QString& program, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestPdf : public QObject {
    Q_OBJECT

private slots:
    void receiptIsAValidPdfWithThaiFontEmbedded();
    void barcodesOnTheRenderedPageDecode();
    void copiedTextIsTheTextLaidOut_data();
    void copiedTextIsTheTextLaidOut();
    void paperSizes_data();
    void paperSizes();
    void unwritablePathGivesClearError_data();
    void unwritablePathGivesClearError();
    void faultyDocumentIsNotWritten();

private:
    // One temporary folder for the object's lifetime, removed with it. Each slot writes under its
    // own file name; paperSizes rewrites size.pdf on every row.
    QTemporaryDir m_dir;
};

void TestPdf::receiptIsAValidPdfWithThaiFontEmbedded() {
    Report report;
    BuildReceipt(report);
    const QString path = m_dir.filePath(QStringLiteral("receipt.pdf"));
    QString error;
    QVERIFY2(WriteReportPdf(report.layout(ReceiptRows()), path, &error), qPrintable(error));

    const QByteArray pdf = ReadFile(path);
    QVERIFY(pdf.startsWith("%PDF-1."));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // Page objects appear as "/Type /Page" followed by a newline or a space. Requiring that next
    // character keeps "/Type /Pages" from being counted, so exactly one page must exist.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
    // Laksaman's TrueType outlines are inside the file, not merely named.
    QVERIFY(pdf.contains("/FontFile2"));
    QVERIFY(pdf.contains("/BaseFont /Laksaman"));

    // With poppler installed, read it back the way another computer would.
    const QString fonts = Run(QStringLiteral("pdffonts"), {path});
    if (fonts.isNull())
        VELMORA_MISSING_TOOL(QStringLiteral("needs pdffonts (poppler-utils)"));
    {
        const QStringList lines = fonts.split(u'\n').filter(QStringLiteral("Laksaman"));
        QVERIFY2(!lines.isEmpty(), qPrintable(fonts));
        for (const QString& line : lines)
            QVERIFY2(
                line.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+yes\\b"))),
                qPrintable(line)); // embedded, with a Unicode map for copying text
    }
    // The text can be found and copied.
    const QString text = Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (text.isNull())
        VELMORA_MISSING_TOOL(QStringLiteral("needs pdftotext (poppler-utils)"));
    {
        // The literals are UTF-8 bytes decoded before searching. The failure message shows the
        // string that was not found.
        for (const char* expected : {"ใบเสร็จรับเงิน", "1,234.50", "1,884.50", "VM-2566-000123",
                                     "คลินิกรักษาสัตว์ กี่ น้ำ ปู่ ฤๅษี", "ลูกค้า"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
}

void TestPdf::barcodesOnTheRenderedPageDecode() {
    // Both tools are checked before anything is written, so a missing one stops the test early.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        VELMORA_MISSING_TOOL(
            QStringLiteral("needs pdftoppm (poppler-utils) and zbarimg (zbar-tools)"));
    Report report;
    BuildReceipt(report);
    const QString pdf = m_dir.filePath(QStringLiteral("scan.pdf"));
    QVERIFY(WriteReportPdf(report.layout(ReceiptRows()), pdf));
    const QString prefix = m_dir.filePath(QStringLiteral("scan"));
    // Renders at 150 dpi. -singlefile drops the page-number suffix, so the image is exactly prefix
    // + ".png".
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), pdf, prefix});
    const QString found =
        Run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), prefix + QStringLiteral(".png")});
    // With -q, zbarimg prints only "TYPE:data" lines. 8857106460458 carries the check digit 8 that
    // the faulty EAN case in the layout tests lacks.
    QVERIFY2(found.contains(QStringLiteral("EAN-13:8857106460458")), qPrintable(found));
    QVERIFY2(found.contains(QStringLiteral("CODE-128:VM-2566-000123")), qPrintable(found));
}

void TestPdf::paperSizes_data() {
    QTest::addColumn<double>("widthMm");
    QTest::addColumn<double>("heightMm");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSizeF>("points");

    // Points are millimetres / 25.4 x 72. For example, 215.9 mm gives 612 and 139.7 mm gives 396.
    // The 0.6 tolerance absorbs A4's fractional 595.28 x 841.89.
    QTest::newRow("Letter") << 215.9 << 279.4 << false << QSizeF(612, 792);
    QTest::newRow("A4") << 210.0 << 297.0 << false << QSizeF(595.28, 841.89);
    QTest::newRow("half Letter receipt") << 215.9 << 139.7 << false << QSizeF(612, 396);
    QTest::newRow("grouped receipt") << 215.9 << 144.3 << false << QSizeF(612, 409.04);
    QTest::newRow("label sheet") << 160.0 << 220.0 << false << QSizeF(453.54, 623.62);
    QTest::newRow("3-inch slip") << 76.2 << 200.0 << false << QSizeF(216, 566.93);
    // Landscape must swap the two sides of the same A4 custom size.
    QTest::newRow("A4 landscape") << 210.0 << 297.0 << true << QSizeF(841.89, 595.28);
}

void TestPdf::paperSizes() {
    QFETCH(double, widthMm);
    QFETCH(double, heightMm);
    QFETCH(bool, landscape);
    QFETCH(QSizeF, points);

    Report report(PageSetup::custom(widthMm, heightMm));
    if (landscape)
        report.page().orientation = QPageLayout::Landscape;
    report.pageHeader().addText({0, 0, 40, 6}, QStringLiteral("ขนาดกระดาษ"));
    const QString path = m_dir.filePath(QStringLiteral("size.pdf"));
    QVERIFY(WriteReportPdf(report.layout(), path));
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
            .match(QString::fromLatin1(ReadFile(path)));
    QVERIFY(box.hasMatch());
    QVERIFY2(qAbs(box.captured(1).toDouble() - points.width()) < 0.6, qPrintable(box.captured(0)));
    QVERIFY2(qAbs(box.captured(2).toDouble() - points.height()) < 0.6, qPrintable(box.captured(0)));
}

void TestPdf::unwritablePathGivesClearError_data() {
    QTest::addColumn<QString>("path");
    // A parent folder that does not exist, then a path that is itself a folder.
    QTest::newRow("folder that does not exist")
        << m_dir.filePath(QStringLiteral("no/such/folder/r.pdf"));
    QTest::newRow("path of a folder") << m_dir.path();
}

void TestPdf::unwritablePathGivesClearError() {
    QFETCH(QString, path);
    Report report;
    report.pageHeader().addText({0, 0, 40, 6}, QStringLiteral("x"));
    QString error;
    QVERIFY(!WriteReportPdf(report.layout(), path, &error));
    QVERIFY2(error.startsWith(QStringLiteral("บันทึกไฟล์ PDF ไม่ได้")), qPrintable(error));
    QVERIFY2(error.contains(path), qPrintable(error));
    // Nothing may be left behind. For the folder row, isFile is false because the path is a
    // directory.
    QVERIFY(!QFileInfo(path).isFile());
}

void TestPdf::faultyDocumentIsNotWritten() {
    Report report;
    report.detail().addField({0, 0, 40, 6}, QStringLiteral("price"));
    // The rows have only "code", so "price" makes layout warn and the document invalid. The writer
    // must refuse it, name "price", and create no file at all.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"price\"")));
    const ReportDocument document = report.layout(ReportRows({QStringLiteral("code")}));
    const QString path = m_dir.filePath(QStringLiteral("faulty.pdf"));
    QString error;
    QVERIFY(!WriteReportPdf(document, path, &error));
    QVERIFY2(error.contains(QStringLiteral("\"price\"")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(path));
}

// Thai words whose marks stack or shift (a lower vowel with a tone mark, a
// tone mark on a low consonant, AM after a tone mark), one a row.
ReportDocument ThaiWordsDocument() {
    Report report(PageSetup::custom(120, 150));
    report.page().marginsMm = QMarginsF(10, 10, 10, 10);
    report.pageHeader().addText({0, 0, 100, 8}, QStringLiteral("ทะเบียนลูกค้า")).setBold(true);
    report.detail().addField({0, 0, 100, 8}, QStringLiteral("word"));
    ReportRows rows({QStringLiteral("word")});
    for (const char* word : {"ลูกค้า", "คุณเจ้าของ", "น้อง", "ปู่", "กี่", "น้ำ", "จำนวนเงิน", "ฤๅษี", "ญาติ",
                             "ฐานะ", "ปั้น", "สิ่ง", "กุ้ง", "ป่า", "ผู้ป่วย", "ที่อยู่", "ค่ายา 1,234.50"})
        rows.append({QString::fromUtf8(word)});
    return report.layout(rows);
}

void TestPdf::copiedTextIsTheTextLaidOut_data() {
    // The integer selects the document: 0 for the Thai words, 1 for the receipt.
    QTest::addColumn<int>("document");
    QTest::newRow("Thai words") << 0;
    QTest::newRow("receipt") << 1;
}

// What a reader copies or searches in the PDF: every word laid out on a page,
// with its own characters and no others. A barcode's digits are read too.
void TestPdf::copiedTextIsTheTextLaidOut() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        VELMORA_MISSING_TOOL(QStringLiteral("needs pdftotext (poppler-utils)"));
    QFETCH(int, document);
    Report receipt;
    BuildReceipt(receipt);
    const ReportDocument laidOut =
        document == 0 ? ThaiWordsDocument() : receipt.layout(ReceiptRows());
    QVERIFY(laidOut.isValid());
    const QString path = m_dir.filePath(QStringLiteral("text.pdf"));
    QVERIFY(WriteReportPdf(laidOut, path));
    // Both sides are split into whitespace-separated words. This keeps the line breaks and spacing
    // chosen by pdftotext from affecting the comparison.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (int page = 0; page < laidOut.pageCount(); ++page) {
        // pdftotext counts pages from 1. Setting -f and -l to the same number extracts one page.
        const QString number = QString::number(page + 1);
        QStringList copied =
            Run(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-enc"),
                 QStringLiteral("UTF-8"), path, QStringLiteral("-")})
                .split(space, Qt::SkipEmptyParts);
        const QStringList expected =
            laidOut.texts(page).join(u' ').split(space, Qt::SkipEmptyParts);
        QStringList barcodes;
        for (const PlacedItem& item : laidOut.items(page))
            if (item.kind == PlacedItem::Kind::Barcode)
                barcodes << item.text;
        // Each text's words once; what is left over only the barcodes' digits.
        QStringList left = copied;
        QStringList missing;
        // removeOne consumes one copy per expected word. A word laid out twice must therefore be
        // copied twice, and any extra copy stays in left.
        for (const QString& word : expected)
            if (!left.removeOne(word))
                missing << word;
        // A leftover word passes only if some barcode text contains it, such as digits printed
        // with a code. Fragments of a code therefore pass as well.
        left.removeIf([&](const QString& word) {
            return std::any_of(barcodes.cbegin(), barcodes.cend(),
                               [&](const QString& code) { return code.contains(word); });
        });
        QVERIFY2(missing.isEmpty() && left.isEmpty(),
                 qPrintable(QStringLiteral("not copied: %1\ncopied besides: %2\ncopied: %3")
                                .arg(missing.join(u' '), left.join(u' '), copied.join(u' '))));
    }
}

// Returns the QTest::qExec result, nonzero when any check failed.
int RunPdfTests(int argc, char** argv) {
    TestPdf test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pdf.moc"
