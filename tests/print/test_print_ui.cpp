/*
 * Drives the report preview widget, PDF saving, printing and the barcode view through their public
 * calls and through child widgets looked up by object name. Most tests build on ThreePages, a
 * five-row report that lays out to three pages. They check the page label, which buttons are
 * enabled, the rendered page image, or the page count and paper size of PDF files written into a
 * temporary directory owned by the test object. Error dialogs go to ScriptedDialogs, whose shown
 * list the tests inspect.
 */
#include "print_test_util.h"

#include "print/report.h"
#include "print/ui/barcode_view.h"
#include "print/ui/report_preview.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace velmora;
using namespace velmora::test;

namespace {

// Three half-Letter pages, each showing its number in the header.
ReportDocument ThreePages() {
    Report report(PageSetup::halfLetter());
    report.pageHeader().addPageNumber({0, 0, 100, 8}, QStringLiteral("หน้า %1"));
    // Each detail row is 50 mm high, so at most two fit on a 139.7 mm page and the five rows take
    // three pages. The header's format puts the page number in place of %1.
    report.detail().setHeight(50).addField({0, 0, 100, 8}, QStringLiteral("n"));
    ReportRows rows({QStringLiteral("n")});
    for (int i = 1; i <= 5; ++i)
        rows.append({i});
    return report.layout(rows);
}

// Counts page objects in the raw PDF bytes: "/Type /Page" followed by a newline or a space. "/Type
// /Pages" is not counted because the next character there is 's'.
int PdfPages(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "));
}

} // namespace

class TestPrintUi : public QObject {
    Q_OBJECT

private slots:
    void pageNavigation();
    void zoomToWidthAndToPage();
    void savePdf();
    void faultyDocumentShowsTheMistake();
    void printerGetsTheChosenPages_data();
    void printerGetsTheChosenPages();
    void barcodeViewCompletesAndRefuses();

private:
    QTemporaryDir m_dir;
};

void TestPrintUi::pageNavigation() {
    ReportPreview preview(ThreePages());
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* label = preview.findChild<QLabel*>(QStringLiteral("pageLabel"));
    auto* first = preview.findChild<QToolButton*>(QStringLiteral("firstPageButton"));
    auto* previous = preview.findChild<QToolButton*>(QStringLiteral("previousPageButton"));
    auto* next = preview.findChild<QToolButton*>(QStringLiteral("nextPageButton"));
    auto* last = preview.findChild<QToolButton*>(QStringLiteral("lastPageButton"));
    QVERIFY(label && first && previous && next && last);

    // The label reads "page N / total". On the first page, first and previous are disabled and
    // next is enabled.
    QCOMPARE(label->text(), QStringLiteral("หน้า 1 / 3"));
    QVERIFY(!first->isEnabled() && !previous->isEnabled() && next->isEnabled());
    const QImage page1 = preview.pageImage();

    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 1);
    QCOMPARE(label->text(), QStringLiteral("หน้า 2 / 3"));
    QVERIFY(preview.pageImage() != page1); // the new page is drawn, not the old one

    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(label->text(), QStringLiteral("หน้า 3 / 3"));
    QVERIFY(!next->isEnabled() && !last->isEnabled() && previous->isEnabled());

    // currentPage is zero-based while the label is one-based. PageUp from the last page (index 2)
    // goes to index 1, and Home goes to index 0.
    QTest::keyClick(&preview, Qt::Key_PageUp);
    QCOMPARE(preview.currentPage(), 1);
    QTest::keyClick(&preview, Qt::Key_Home);
    QCOMPARE(preview.currentPage(), 0);
    // Going back to the first page must redraw exactly the pixels it showed at the start.
    QCOMPARE(preview.pageImage(), page1);
    QTest::mouseClick(previous, Qt::LeftButton); // disabled: stays on page 1
    QCOMPARE(preview.currentPage(), 0);
}

void TestPrintUi::zoomToWidthAndToPage() {
    ReportPreview preview(ThreePages());
    preview.resize(800, 900);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const QSize viewport =
        preview.findChild<QScrollArea*>(QStringLiteral("pageScroll"))->viewport()->size();
    // Half-Letter height over width, 139.7 / 215.9 ≈ 0.647. The rendered image must keep this
    // ratio to within one pixel.
    const double aspect = 139.7 / 215.9;

    QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("zoomPageButton")),
                      Qt::LeftButton);
    QCOMPARE(preview.zoom(), ReportPreview::Zoom::WholePage);
    QImage image = preview.pageImage();
    QVERIFY(image.width() <= viewport.width() && image.height() <= viewport.height());
    QVERIFY(qAbs(image.height() - image.width() * aspect) <= 1.0);
    const int wholeWidth = image.width();

    preview.resize(800, 300); // a low window: the whole page must shrink to fit
    // QTRY_VERIFY polls, because the new window size reaches the preview through events before the
    // page is drawn smaller.
    QTRY_VERIFY(preview.pageImage().width() < wholeWidth);
    const QSize lowViewport =
        preview.findChild<QScrollArea*>(QStringLiteral("pageScroll"))->viewport()->size();
    QVERIFY(preview.pageImage().height() <= lowViewport.height());

    QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("zoomWidthButton")),
                      Qt::LeftButton);
    image = preview.pageImage();
    // Fit to width: the image is no wider than the viewport and at most 40 pixels narrower than
    // it.
    QVERIFY2(image.width() > lowViewport.width() - 40 && image.width() <= lowViewport.width(),
             qPrintable(QStringLiteral("%1 in %2").arg(image.width()).arg(lowViewport.width())));
    QVERIFY(qAbs(image.height() - image.width() * aspect) <= 1.0);
}

void TestPrintUi::savePdf() {
    ScriptedDialogs dialogs;
    ReportPreview preview(ThreePages(), nullptr, &dialogs);
    const QString good = m_dir.filePath(QStringLiteral("preview.pdf"));
    QVERIFY(preview.savePdf(good));
    QCOMPARE(PdfPages(ReadFile(good)), 3);
    // A successful save shows no dialog.
    QVERIFY(dialogs.shown.isEmpty());

    // These folders do not exist in the temporary directory, so the save fails and exactly one
    // error dialog must name the path.
    const QString bad = m_dir.filePath(QStringLiteral("missing/folder/x.pdf"));
    QVERIFY(!preview.savePdf(bad));
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, QStringLiteral("error"));
    QVERIFY(dialogs.shown[0].text.contains(bad));
}

void TestPrintUi::faultyDocumentShowsTheMistake() {
    Report report;
    report.detail().addField({0, 0, 40, 6}, QStringLiteral("cust_nme"));
    // The field name "cust_nme" is not among the rows' columns ("cust_name"), so layout fails with
    // a warning naming the field. ignoreMessage has to be registered before the layout emits it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cust_nme")));
    ReportPreview preview(report.layout(ReportRows({QStringLiteral("cust_name")})));
    // A faulty document disables printing and saving, and the page view shows the error text,
    // which quotes the field name.
    QVERIFY(!preview.findChild<QToolButton*>(QStringLiteral("printButton"))->isEnabled());
    QVERIFY(!preview.findChild<QToolButton*>(QStringLiteral("savePdfButton"))->isEnabled());
    QVERIFY(preview.findChild<QLabel*>(QStringLiteral("pageView"))
                ->text()
                .contains(QStringLiteral("\"cust_nme\"")));
}

void TestPrintUi::printerGetsTheChosenPages_data() {
    // from and to are one-based page numbers. A 0/0 row leaves the print range unset, so all three
    // pages print.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages");
    QTest::newRow("all pages") << 0 << 0 << 3;
    QTest::newRow("page 2 only") << 2 << 2 << 1;
    QTest::newRow("pages 2 to 3") << 2 << 3 << 2;
}

void TestPrintUi::printerGetsTheChosenPages() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);
    // A PDF printer stands in for the clinic's printer: same QPrinter path.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = m_dir.filePath(QStringLiteral("printer-%1-%2.pdf").arg(from).arg(to));
    printer.setOutputFileName(path);
    // The range is set only when from > 0.
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    QString error;
    QVERIFY2(PrintReport(ThreePages(), &printer, &error), qPrintable(error));
    const QByteArray pdf = ReadFile(path);
    QCOMPARE(PdfPages(pdf), pages);
    // The document's paper, not the printer's default.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
            .match(QString::fromLatin1(pdf));
    // 612 x 396 points is half-Letter at 72 points per inch: 215.9 / 25.4 * 72 = 612 and 139.7 /
    // 25.4 * 72 = 396. The 0.6 pt allowance absorbs rounding in the written numbers.
    QVERIFY2(box.hasMatch() && qAbs(box.captured(1).toDouble() - 612) < 0.6 &&
                 qAbs(box.captured(2).toDouble() - 396) < 0.6,
             qPrintable(box.captured(0)));
}

void TestPrintUi::barcodeViewCompletesAndRefuses() {
    // A 12-digit EAN-13 input comes back with a check digit appended and no error. An 11-digit
    // input is refused, leaving an empty code and an error. Code 128 refuses Thai characters, and
    // its error quotes them.
    BarcodeView ean(Symbology::Ean13);
    ean.setCode(QStringLiteral("885710646045"));
    QCOMPARE(ean.code(), QStringLiteral("8857106460458"));
    QVERIFY(ean.error().isEmpty());
    ean.setCode(QStringLiteral("88571064604"));
    QCOMPARE(ean.code(), QString());
    QVERIFY(!ean.error().isEmpty());

    BarcodeView code128(Symbology::Code128);
    code128.setCode(QStringLiteral("ยา"));
    QCOMPARE(code128.code(), QString());
    QVERIFY(code128.error().contains(QStringLiteral("ยา")));
}

// QTEST_MAIN gives this file its own executable and application object, apart from the combined
// print test main.
QTEST_MAIN(TestPrintUi)
#include "test_print_ui.moc"
