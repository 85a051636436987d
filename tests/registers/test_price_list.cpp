/*
 * Tests for the printed price list, its PDF and its spreadsheet export, each built from products
 * in a temporary clinic database. Each test adds rows with InsertRow, fills a LookupList from
 * PriceListConfig, and selects every product with SelectAll. It then passes the list to
 * PriceListDocument, WriteReportPdf or ExportPriceList and checks the texts, the placed boxes or
 * the bytes that come out. Balances are the product's pro_total adjusted by the order1 and
 * service1 rows inserted for it.
 */
#include "common/cp874.h"
#include "print/pdf_writer.h"
#include "registers/price_list.h"
#include "support/table_rows.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <optional>

using namespace velmora;
using namespace velmora::test;

namespace {

// Inserts one product in group "1" with the unit ขวด; total becomes pro_total, the balance the
// list starts from, and buy and sell default to 0 for tests that only print.
bool AddProduct(TempClinic& clinic, const QString& code, const QString& name, double total,
                double buy = 0, double sell = 0) {
    return InsertRow(clinic, QStringLiteral("product"),
                     {{QStringLiteral("pro_no"), code},
                      {QStringLiteral("pro_name"), name},
                      {QStringLiteral("pro_group"), QStringLiteral("1")},
                      {QStringLiteral("pro_unit"), QStringLiteral("ขวด")},
                      {QStringLiteral("pro_bprice"), buy},
                      {QStringLiteral("pro_sprice"), sell},
                      {QStringLiteral("pro_total"), total}});
}

// Every product, by code: what the window holds after "6. ทั้งหมด".
bool SelectAll(LookupList& list) {
    // The last choice is the one that ignores the search text, so an empty string still selects
    // every product; order 1 sorts by code here.
    list.setChoice(int(list.config().choices.size()) - 1);
    list.setOrder(1);
    QString error;
    if (!list.select(QString(), &error))
        qWarning("%s", qPrintable(error));
    // Success is judged by an empty error rather than select's return value, so a select that
    // fails without a message still counts as success.
    return error.isEmpty();
}

// An unreadable file yields empty bytes, which the callers' checks then fail on.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The export as a spreadsheet reads it: code page 874, one line per CR LF.
QStringList ExportLines(const QString& path) {
    // On any failure a single explanatory line is returned instead of the file's lines, so the
    // size and content comparisons fail with that message printed.
    const QByteArray bytes = ReadBytes(path);
    QString text, error;
    if (!DecodeCp874(bytes, &text, &error))
        return {error};
    // The file must end with CR LF; a missing final break is reported rather than silently
    // tolerated.
    if (!text.endsWith(QStringLiteral("\r\n")))
        return {QStringLiteral("(no CR LF at the end)")};
    // Chopping the final CR LF before splitting keeps an empty last element out of the list, so
    // seven written lines give a size of seven.
    QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    for (const QString& line : lines)
        if (line.contains(u'\r') || line.contains(u'\n'))
            return {QStringLiteral("(a line break that is not CR LF)")};
    return lines;
}

// Returns the first page whose texts include the exact string, or -1 when no page has it.
int PageOf(const ReportDocument& doc, const QString& text) {
    for (int page = 0; page < doc.pageCount(); ++page)
        if (doc.texts(page).contains(text))
            return page;
    return -1;
}

} // namespace

class TestPriceList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printedListNumbersRowsAndTotalsBalances();
    void longListRunsOverNumberedPages();
    void aFullWidthNameWrapsInsideItsColumn();
    void oneLineRowsKeepOnePitchWhateverTheirMarks();
    void printedListPdfCarriesTheThaiFont();
    void exportWritesTheListedProducts();
    void exportIntoAMissingFolderFailsPlainly();

private:
    // Holds the PDF written by printedListPdfCarriesTheThaiFont; the folder lives as long as the
    // test object.
    QTemporaryDir m_dir;
};

void TestPriceList::printedListNumbersRowsAndTotalsBalances() {
    TempClinic clinic;
    QVERIFY(AddProduct(clinic, QStringLiteral("A001"), QStringLiteral("ยาหยอดตา"), 5));
    QVERIFY(AddProduct(clinic, QStringLiteral("B002"), QStringLiteral("ยาถ่ายพยาธิ"), 1250.5));
    // This order1 row adds its pro_qty to A001, so the expected balance is 5 + 10 = 15.00 and the
    // total is 15 + 1250.5 = 1,265.50.
    QVERIFY(InsertRow(clinic, QStringLiteral("order1"),
                      {{QStringLiteral("pro_no"), QStringLiteral("A001")},
                       {QStringLiteral("pro_qty"), 10.0},
                       {QStringLiteral("stk_post"), 2.0}}));
    LookupList list(clinic.db, PriceListConfig());
    QVERIFY(SelectAll(list));

    const ReportDocument doc = PriceListDocument(list);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QCOMPARE(doc.pageCount(), 1);
    // A4 portrait, in millimetres.
    QCOMPARE(doc.pageSizeMm(), QSizeF(210, 297));
    QCOMPARE(doc.title(), QStringLiteral("ทะเบียนค่าตรวจ - รักษา - ยา - เวชภัณฑ์"));
    // Texts come in reading order: title, page number, the six column heads, then per row its
    // running number, code, name, group, balance and unit, and last the total.
    const QStringList expected = {
        "ทะเบียนค่าตรวจ - รักษา - ยา - เวชภัณฑ์",
        "หน้า 1",
        "ที่",
        "รหัส",
        "รายการ",
        "กลุ่ม",
        "จำนวนคงเหลือ",
        "หน่วยนับ",
        "1",
        "A001",
        "ยาหยอดตา",
        "1",
        "15.00",
        "ขวด",
        "2",
        "B002",
        "ยาถ่ายพยาธิ",
        "1",
        "1,250.50",
        "ขวด",
        "รวม",
        "1,265.50",
    };
    QCOMPARE(doc.texts(), expected);
}

void TestPriceList::longListRunsOverNumberedPages() {
    TempClinic clinic;
    // Enough rows to need at least three pages; totals 1 to 130 sum to 130 × 131 / 2 = 8,515.00.
    const int products = 130;
    for (int i = 1; i <= products; ++i)
        QVERIFY(AddProduct(clinic, QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')),
                           QStringLiteral("ยาเม็ด %1").arg(i), i));
    LookupList list(clinic.db, PriceListConfig());
    QVERIFY(SelectAll(list));
    const ReportDocument doc = PriceListDocument(list);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QVERIFY(doc.pageCount() >= 3);

    int numbered = 0;
    for (int page = 0; page < doc.pageCount(); ++page) {
        const QStringList texts = doc.texts(page);
        // Each page has its title, its number and the column heads.
        QCOMPARE(texts.count(QStringLiteral("หน้า %1").arg(page + 1)), 1);
        QVERIFY(texts.contains(QStringLiteral("ทะเบียนค่าตรวจ - รักษา - ยา - เวชภัณฑ์")));
        QVERIFY(texts.contains(QStringLiteral("จำนวนคงเหลือ")));
        for (const PlacedItem& item : doc.items(page)) {
            // No box may cross the bottom margin of 10 mm on a 297 mm page, allowing 0.01 mm for
            // rounding.
            QVERIFY2(item.rectMm.bottom() <= 297 - 10 + 0.01, qPrintable(item.text));
            // Only the code cells start with P, since names start with Thai letters, so this
            // counts one item per printed product.
            numbered += item.band == BandKind::Detail && item.text.startsWith(u'P');
        }
    }
    QCOMPARE(numbered, products);
    // Numbers run on across pages; the total stands once, after the last row.
    QCOMPARE(PageOf(doc, QStringLiteral("P0130")), doc.pageCount() - 1);
    QVERIFY(PageOf(doc, QStringLiteral("ยาเม็ด 1")) == 0);
    QCOMPARE(doc.texts().count(QStringLiteral("รวม")), 1);
    QCOMPARE(PageOf(doc, QStringLiteral("รวม")), doc.pageCount() - 1);
    QVERIFY(doc.texts(doc.pageCount() - 1).contains(QStringLiteral("8,515.00"))); // 1 + ... + 130
    const QStringList first = doc.texts(0);
    const QStringList second = doc.texts(1);
    // In the texts the running number stands just before each code, so the item before the last
    // code on page one and the item before the first code on page two must be consecutive numbers.
    const int lastOnFirst = first.lastIndexOf(QRegularExpression(QStringLiteral("^P\\d{4}$")));
    const int firstOnSecond = second.indexOf(QRegularExpression(QStringLiteral("^P\\d{4}$")));
    QVERIFY(lastOnFirst > 0 && firstOnSecond > 0);
    QCOMPARE(second.at(firstOnSecond - 1).toInt(), first.at(lastOnFirst - 1).toInt() + 1);
}

void TestPriceList::aFullWidthNameWrapsInsideItsColumn() {
    TempClinic clinic;
    // 50 characters, all the column holds, and far wider than the printed column.
    const QString name = QStringLiteral("AMOXYCILLIN CLAVULANIC WATER SOLUBLE POWDER 1000MG");
    QCOMPARE(name.size(), 50);
    QVERIFY(AddProduct(clinic, QStringLiteral("A001"), name, 5));
    QVERIFY(AddProduct(clinic, QStringLiteral("A002"), QStringLiteral("ยาหยอดตา"), 5));
    LookupList list(clinic.db, PriceListConfig());
    QVERIFY(SelectAll(list));
    const ReportDocument doc = PriceListDocument(list);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    std::optional<PlacedItem> placed, next;
    for (const PlacedItem& item : doc.items(0)) {
        if (item.text == name)
            placed = item;
        if (item.text == QLatin1String("A002"))
            next = item;
    }
    QVERIFY(placed && next);
    // Measured in points (a device of 72 dots an inch), then millimetres.
    QImage points(1, 1, QImage::Format_RGB32);
    // 2835 dots a metre is 72 dots an inch, so the font metrics come out in points; × 25.4 / 72
    // turns them into millimetres.
    points.setDotsPerMeterX(2835);
    points.setDotsPerMeterY(2835);
    const double widthMm =
        QFontMetricsF(doc.textStyle(placed->index).font, &points).horizontalAdvance(name) * 25.4 /
        72;
    // Half again wider than its box rules out a name that merely fits after a small squeeze.
    QVERIFY2(widthMm > 1.5 * placed->rectMm.width(), qPrintable(QString::number(widthMm)));
    // It takes more lines in its own column, and the next row starts below it.
    QVERIFY(doc.textStyle(placed->index).flags & Qt::TextWordWrap);
    // One printed line is under 10 mm tall here, so a taller box shows the name took several
    // lines.
    QVERIFY2(placed->rectMm.height() > 10, qPrintable(QString::number(placed->rectMm.height())));
    // The next row's code must start at or below the wrapped name's bottom, with 0.01 mm allowed
    // for rounding.
    QVERIFY(next->rectMm.top() >= placed->rectMm.bottom() - 0.01);
}

void TestPriceList::oneLineRowsKeepOnePitchWhateverTheirMarks() {
    TempClinic clinic;
    // Names and units with and without marks stacked above and below the
    // letters; each fits its column on one line.
    const QList<QPair<QString, QString>> products = {
        {QStringLiteral("ยาหยอดตา"), QStringLiteral("ขวด")},
        {QStringLiteral("น้ำเกลือ ปั่น ญี่ปุ่น"), QStringLiteral("ชิ้น")},
        {QStringLiteral("AMOXY 500 MG"), QStringLiteral("แคปซูล")},
        {QStringLiteral("ขนมสุนัขสติ๊ก (ด็อกกี้)"), QStringLiteral("ซอง")},
        {QStringLiteral("ยาปฏิชีวนะ ฎีกา ฤๅษี ปู่"), QStringLiteral("กล่อง")},
        {QStringLiteral("กรงเดินทาง ไซส์ L"), QStringLiteral("ชิ้น")},
    };
    for (int i = 0; i < products.size(); ++i)
        QVERIFY(InsertRow(clinic, QStringLiteral("product"),
                          {{QStringLiteral("pro_no"), QStringLiteral("A%1").arg(i)},
                           {QStringLiteral("pro_name"), products.at(i).first},
                           {QStringLiteral("pro_unit"), products.at(i).second},
                           {QStringLiteral("pro_group"), QStringLiteral("1")},
                           {QStringLiteral("pro_total"), 1.0}}));
    LookupList list(clinic.db, PriceListConfig());
    QVERIFY(SelectAll(list));
    const ReportDocument doc = PriceListDocument(list);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));

    // Nothing printed smaller or cut to fit; the rows by their top, each
    // row's texts on one baseline, in boxes of one height.
    QMap<double, QList<PlacedItem>> rows;
    for (const PlacedItem& item : doc.items(0)) {
        if (item.kind != PlacedItem::Kind::Text)
            continue;
        // Every text must keep its designed font size and be neither shrunk nor clipped to fit its
        // box.
        QVERIFY2(item.fitted == PlacedItem::Fitted::AsDesigned, qPrintable(item.text));
        if (item.band == BandKind::Detail)
            rows[item.rectMm.top()] << item;
    }
    QCOMPARE(rows.size(), products.size());
    const double height = rows.first().first().rectMm.height();
    // The pitch is taken from the first two rows and every later gap must equal it within 0.01 mm.
    const double pitch = std::next(rows.begin()).key() - rows.firstKey();
    double previousTop = rows.firstKey() - pitch;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        const QString row = it.value().first().text;
        QVERIFY2(qAbs(it.key() - previousTop - pitch) < 0.01, qPrintable(row));
        previousTop = it.key();
        const PlacedItem& first = it.value().first();
        const double baseline = doc.textStyle(first.index).firstBaselineMm(first);
        for (const PlacedItem& item : it.value()) {
            QCOMPARE(item.lineCount(), 1);
            QVERIFY2(qAbs(item.rectMm.height() - height) < 0.01, qPrintable(item.text));
            // All cells of a row share the first cell's baseline within 0.05 mm, whatever marks
            // sit above or below their letters.
            QVERIFY2(qAbs(doc.textStyle(item.index).firstBaselineMm(item) - baseline) < 0.05,
                     qPrintable(item.text));
        }
    }
}

void TestPriceList::printedListPdfCarriesTheThaiFont() {
    TempClinic clinic;
    QVERIFY(AddProduct(clinic, QStringLiteral("A001"), QStringLiteral("ยาหยอดตา"), 5));
    LookupList list(clinic.db, PriceListConfig());
    QVERIFY(SelectAll(list));
    const QString path = m_dir.filePath(QStringLiteral("price_list.pdf"));
    QString error;
    QVERIFY2(WriteReportPdf(PriceListDocument(list), path, &error), qPrintable(error));
    const QByteArray pdf = ReadBytes(path);
    // /FontFile2 is the PDF key for an embedded TrueType font program, so the font travels inside
    // the file.
    QVERIFY(pdf.startsWith("%PDF-1."));
    QVERIFY(pdf.contains("/FontFile2"));
    QVERIFY(pdf.contains("/BaseFont /Laksaman"));
}

void TestPriceList::exportWritesTheListedProducts() {
    TempClinic clinic;
    // The quotes inside the name must come out doubled inside a quoted CSV field.
    QVERIFY(AddProduct(clinic, QStringLiteral("A001"), QStringLiteral("ยาหยอดตา \"พิเศษ\""), 5, 12.5,
                       20));
    // 中 has no place in code page 874 and is written as "?"; the service1 row below takes 3 from a
    // total of 0, giving -3.00.
    QVERIFY(AddProduct(clinic, QStringLiteral("B002"), QStringLiteral("ยา中"), 0, 1234.5, 0));
    QVERIFY(InsertRow(clinic, QStringLiteral("service1"),
                      {{QStringLiteral("spr_no"), QStringLiteral("B002")},
                       {QStringLiteral("qty"), 3.0},
                       {QStringLiteral("stk_post"), 1.0}}));
    const QString path = QDir(clinic.dataFolder()).filePath(kPriceListExportFile);
    // An older, longer file sits at the target first; a line left over from it would break the
    // seven-line count and CR LF checks.
    QFile older(path);
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("an older export that is longer than the new one\r\n");
    older.close();

    LookupList list(clinic.db, PriceListConfig());
    QVERIFY(SelectAll(list));
    const ExportResult result = ExportPriceList(list, path);
    QVERIFY2(result.ok, qPrintable(result.error));
    const QStringList lines = ExportLines(path);
    QCOMPARE(lines.size(), 7);
    QVERIFY2(lines.at(0).contains(QStringLiteral("Velmora")) &&
                 lines.at(0).contains(QStringLiteral("<4.0>")),
             qPrintable(lines.at(0)));
    // Prices carry two decimals with no thousands separator, unlike the printed list, and the file
    // ends with two lines holding one space.
    const QStringList expected = {
        "",
        "รหัส , ชื่อ , กลุ่ม , ราคาซื้อ , ราคาขาย , คงเหลือ , หน่วยนับ  ",
        "\"A001\",\"ยาหยอดตา \"\"พิเศษ\"\"\",\"1\",\"12.50\",\"20.00\",\"5.00\",\"ขวด\"",
        "\"B002\",\"ยา?\",\"1\",\"1234.50\",\"0.00\",\"-3.00\",\"ขวด\"",
        " ",
        " ",
    };
    QCOMPARE(lines.mid(1), expected);
    // The character the code page lacks is told, with the file's row that holds it.
    QCOMPARE(result.changedValues, 1);
    // Row 5 counts file lines from 1: title, blank, heading, A001, then B002, the row holding the
    // changed value.
    QCOMPARE(result.firstChangedRow, 5);
    QVERIFY(!result.changeNote().isEmpty());
}

void TestPriceList::exportIntoAMissingFolderFailsPlainly() {
    TempClinic clinic;
    QVERIFY(AddProduct(clinic, QStringLiteral("A001"), QStringLiteral("ยาหยอดตา"), 5));
    LookupList list(clinic.db, PriceListConfig());
    QVERIFY(SelectAll(list));
    // The folder gone/ is never created, so the export cannot open its file.
    const QString path =
        QDir(clinic.dataFolder()).filePath(QStringLiteral("gone/") + kPriceListExportFile);
    const ExportResult result = ExportPriceList(list, path);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(kPriceListExportFile), qPrintable(result.error));
    // A failed export leaves no file behind at the target path.
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestPriceList)
#include "test_price_list.moc"
