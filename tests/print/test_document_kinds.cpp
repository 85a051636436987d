/*
 * Lays out three document kinds built with the same Report API, a multi-page lab result, a
 * drug-label cell and a till slip, each carrying long Thai text, and checks that they land on the
 * expected pages and stay inside their boxes. Each Build function only adds bands and items to a
 * Report; layout with rows then produces a ReportDocument whose placed items, texts and page size
 * the tests read. Further tests cover the slip paper chosen from a velmora.ini setting, painted
 * dotted rules, the paint order of boxes and texts, rows taken from an SQLite query, and a failed
 * query making the document invalid.
 */
#include "document_checks.h"
#include "print_test_util.h"

#include "data/app_context.h"
#include "print/query_rows.h"
#include "print/report.h"
#include "print/report_painter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;

namespace {

// Right-aligned and vertically centred, for amounts and dates.
const auto kRight = Qt::AlignRight | Qt::AlignVCenter;
// Forty characters of clinic name and eighty of address: the longest the
// profile and the registers let a user type.
const QString kClinic = QStringLiteral("คลินิกรักษาสัตว์เวลมอราสาขาเชียงใหม่ใกล้ตลาด");
const QString kAddress =
    QStringLiteral("เลขที่ 123/45 หมู่บ้านสวนสวรรค์ ซอยพหลโยธิน 48 แยก 12 ถนนพหลโยธิน แขวงอนุสาวรีย์");

// The lab result: its heading on every page, the findings in the summary so
// they run on over as many pages as they need, the examiner after them.
void BuildLabResult(Report& report, const QString& findings) {
    // Letter paper is 215.9 mm wide, so 10 mm margins leave the 195.9 mm width that the full-width
    // items use.
    report.setPage(PageSetup::letter());
    report.page().marginsMm = QMarginsF(10, 10, 10, 10);
    Band& header = report.pageHeader();
    header.addText({0, 0, 195.9, 10}, QStringLiteral("ผลตรวจแลบ"))
        .setPointSize(18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    const QList<QPair<QString, QString>> heading = {
        {QStringLiteral("เลขที่แลบ"), QStringLiteral("L6700123")},
        {QStringLiteral("ลูกค้า"), QStringLiteral("ข้าวปั้น (สุนัขพันธุ์ไทยหลังอาน)")},
        {QStringLiteral("อ้างถึง"), QStringLiteral("VM011000123")},
        {QStringLiteral("แพทย์"), QStringLiteral("สพ.ญ. ปิยะฉัตร ศรีสุวรรณวงศ์ชัย")},
        {QStringLiteral("วัตถุประสงค์"), kAddress},
    };
    // Five 8 mm caption rows run from 12 to 52, so the section caption lands at 53 and the rule at
    // 62.
    double y = 12;
    for (const auto& [caption, value] : heading) {
        header.addText({0, y, 30, 8}, caption).setBold(true);
        header.addText({32, y, 163.9, 8}, value);
        y += 8;
    }
    header.addText({0, y + 1, 60, 8}, QStringLiteral("ผลตรวจแลบ")).setBold(true);
    header.addLine(QLineF(0, y + 10, 195.9, y + 10));
    // The findings wrap and may grow beyond their 9 mm box, which is how they run on over several
    // pages.
    report.summary().addText({0, 1, 195.9, 9}, findings).setWordWrap(true).setCanGrow(true);
    report.summary().addText({110, 14, 20, 8}, QStringLiteral("ผู้ตรวจ"));
    report.summary().addText({130, 14, 65.9, 8}, QStringLiteral("นายสัตวแพทย์ ธนกฤต ใจงาม"));
    // %1 and %2 receive the page number and the page count.
    report.pageFooter().addPageNumber({0, 0, 60, 8}, QStringLiteral("หน้า %1 / %2"));
    // Starting at 135.9 puts the 60 mm box's right edge on the 195.9 mm text width.
    report.pageFooter()
        .addText({135.9, 0, 60, 8}, QStringLiteral("15/03/2567"))
        .setAlignment(kRight);
}

// One cell of the A12 drug-label sheet (82 x 36.8 mm): five wrapping lines in
// 12 pt, 61 mm wide, each row a 12 pt line high, that may shrink to 7 pt; the
// usage has the most room.
void BuildDrugLabel(Report& report, const QString& usage) {
    // The margins put the cell's top-left corner 6 mm in and 2 mm down from the page corner.
    report.setPage(PageSetup::custom(160, 220));
    report.page().marginsMm = QMarginsF(6, 2, 1, 1);
    Band& cell = report.pageHeader();
    cell.setHeight(36.8);
    // Rows stack in 7.1 mm steps, with the usage 8.4 mm tall: 0, 7.1, 14.2, 21.3, then 29.7 + 7.1
    // = 36.8, the band's height, so the last row ends on the cell's edge.
    const QList<QPair<QString, QRectF>> lines = {
        {kClinic, {0, 0, 61, 7.1}},
        {QStringLiteral("ข้าวปั้น อายุ 3 ปี"), {0, 7.1, 61, 7.1}},
        {QStringLiteral("อะม็อกซีซิลลิน 250 มก. ชนิดเม็ดสำหรับสุนัขและแมว"), {0, 14.2, 61, 7.1}},
        {usage, {0, 21.3, 61, 8.4}},
        {QStringLiteral("เก็บยาในที่แห้ง พ้นแสงแดด"), {0, 29.7, 61, 7.1}},
    };
    // Every line starts at 12 pt and may shrink as far as 7 pt to fit its box; only the first
    // line, the clinic name, is bold and centred.
    for (int i = 0; i < lines.size(); ++i) {
        TextItem& item = cell.addText(lines[i].second, lines[i].first)
                             .setPointSize(12)
                             .setMinPointSize(7)
                             .setWordWrap(true);
        if (i == 0)
            item.setBold(true).setAlignment(Qt::AlignCenter);
    }
}

// A till slip: clinic, customer with address, one row per line, the total.
void BuildSlip(Report& report, const PageSetup& page) {
    report.setPage(page);
    Band& header = report.pageHeader();
    // The 72 mm width is the slip's whole column; the clinic name may wrap onto more lines and
    // push the band down.
    header.addText({0, 0, 72, 8}, kClinic)
        .setBold(true)
        .setWordWrap(true)
        .setCanGrow(true)
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Rows of 6.5 mm: an 11 pt line with its marks.
    header.addText({0, 9, 16, 6.5}, QStringLiteral("ลูกค้า")).setPointSize(11);
    // Values take 16 to 72 mm, beside the 16 mm captions.
    header.addText({16, 9, 56, 6.5}, QStringLiteral("คุณสมชาย ใจดี (ข้าวปั้น)")).setPointSize(11);
    header.addText({0, 15.5, 16, 6.5}, QStringLiteral("ที่อยู่")).setPointSize(11);
    header.addText({16, 15.5, 56, 6.5}, kAddress)
        .setPointSize(11)
        .setWordWrap(true)
        .setCanGrow(true);
    header.addLine(QLineF(0, 22.5, 72, 22.5)).setDotted(true);
    Band& detail = report.detail();
    // Detail columns of 10 + 42 + 20 mm fill the same 72 mm; only the description wraps and grows.
    detail.addField({0, 0, 10, 6.5}, QStringLiteral("qty")).setPointSize(11);
    detail.addField({10, 0, 42, 6.5}, QStringLiteral("descrip"))
        .setPointSize(11)
        .setWordWrap(true)
        .setCanGrow(true);
    detail.addField({52, 0, 20, 6.5}, QStringLiteral("sum"))
        .setPointSize(11)
        .setMask(QStringLiteral("##,###,##0.00"))
        .setAlignment(kRight);
    // The sum named sum totals the field sum; the summary prints it at report scope with the same
    // mask as the rows.
    report.addSum(QStringLiteral("sum"), QStringLiteral("sum"));
    report.summary().addLine(QLineF(0, 0.5, 72, 0.5));
    report.summary().addText({0, 1, 30, 7}, QStringLiteral("รวมเงิน"));
    report.summary()
        .addSum({30, 1, 42, 7}, QStringLiteral("sum"), SumScope::Report)
        .setMask(QStringLiteral("##,###,##0.00"))
        .setAlignment(kRight);
    report.pageFooter()
        .addText({0, 0, 72, 7}, QStringLiteral("ผู้รับเงิน .................."))
        .setPointSize(11);
}

// Values follow the field order qty, descrip, sum: qty cycles 1, 2, 3, the three items repeat, and
// sum cycles 35.5, 71, 106.5, 142.
ReportRows SlipRows(int count) {
    ReportRows rows({QStringLiteral("qty"), QStringLiteral("descrip"), QStringLiteral("sum")});
    const QStringList items = {QStringLiteral("อาหารแมวเม็ด 1.5 กก."), QStringLiteral("ทรายแมว"),
                               QStringLiteral("ปลอกคอกันเห็บหมัดสำหรับสุนัขพันธุ์ใหญ่")};
    for (int i = 0; i < count; ++i)
        rows.append({i % 3 + 1, items[i % items.size()], 35.5 * (i % 4 + 1)});
    return rows;
}

// The bottom of the lowest item of a page.
double LowestMm(const ReportDocument& document, int page) {
    // Starting at 0, a page without items gives 0.
    double bottom = 0;
    for (const PlacedItem& item : document.items(page))
        bottom = std::max(bottom, item.rectMm.normalized().bottom());
    return bottom;
}

// The first page of a document painted on white at 300 dpi.
QImage FirstPageAt300Dpi(const ReportDocument& document) {
    const QSizeF paper = document.pageSizeMm();
    // Millimetres over 25.4 are inches, and times 300 they are pixels: 80 mm gives 945.
    QImage page(qRound(paper.width() / 25.4 * 300), qRound(paper.height() / 25.4 * 300),
                QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(300 / 0.0254));
    page.setDotsPerMeterY(qRound(300 / 0.0254));
    // The white fill comes first because a new Format_RGB32 image is not initialised, and the
    // tests count dark pixels.
    page.fill(Qt::white);
    QPainter painter(&page);
    // Only page 0 is painted.
    PaintReportPage(&painter, document, 0);
    return page;
}

} // namespace

class TestDocumentKinds : public QObject {
    Q_OBJECT

private slots:
    void longThaiTextsStayInside_data();
    void longThaiTextsStayInside();
    void rollSlipIsAsLongAsItsContent();
    void slipPaperFromTheLocalSetting_data();
    void slipPaperFromTheLocalSetting();
    void dottedRulesPrintDots();
    void boxesKeepTheirPlaceAmongTexts();
    void rowsFromAQuery();
    void queryThatDidNotRunStopsTheDocument();
};

void TestDocumentKinds::longThaiTextsStayInside_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("pages");
    QTest::newRow("three-page lab result") << "lab" << 3;
    QTest::newRow("drug label with a 100-character usage") << "label" << 1;
    QTest::newRow("slip with an 80-character address") << "slip" << 1;
}

void TestDocumentKinds::longThaiTextsStayInside() {
    QFETCH(QString, kind);
    QFETCH(int, pages);

    Report report;
    // The lab row expects these findings to fill three pages.
    const QString findings = ThaiNotes(5200);
    const QString usage = QStringLiteral(
        "รับประทานครั้งละหนึ่งเม็ดหลังอาหารเช้าและเย็นทุกวันจนยาหมด หากมีอาการแพ้ให้หยุดยาและพบสัตวแพทย์ทันที"); // 100
    // The row name's 100 characters are checked, counted in QChars.
    QCOMPARE(usage.size(), 100);
    ReportRows rows;
    // The kind column picks the builder; only the slip gets rows, so the other two lay out with
    // empty rows.
    if (kind == u"lab") {
        BuildLabResult(report, findings);
    } else if (kind == u"label") {
        BuildDrugLabel(report, usage);
    } else {
        BuildSlip(report, PageSetup::slip());
        rows = SlipRows(4);
    }
    const ReportDocument document = report.layout(rows);
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    QCOMPARE(document.pageCount(), pages);
    VELMORA_VERIFY_INSIDE_BOXES(document);

    const QStringList texts = document.texts();
    if (kind == u"lab") {
        // The findings, whole and in order, across the pages.
        QString printed;
        // Findings pieces are the summary text items whose left edge is 10 mm, the margin plus x
        // 0; the examiner's items sit at 120 and 140 mm and are left out. Joined, the pieces must
        // equal the findings, so nothing is lost or repeated at page breaks.
        for (int page = 0; page < document.pageCount(); ++page)
            for (const PlacedItem& item : document.items(page))
                if (item.band == BandKind::Summary && item.rectMm.left() == 10 &&
                    item.kind == PlacedItem::Kind::Text)
                    printed += item.text;
        QCOMPARE(printed, findings);
        // The date is the footer's last item, so the document's last text is the last page's date.
        QCOMPARE(texts.last(), QStringLiteral("15/03/2567"));
        QVERIFY(texts.contains(QStringLiteral("นายสัตวแพทย์ ธนกฤต ใจงาม")));
    } else if (kind == u"label") {
        // Label lines may print smaller, but each must still appear as one whole text.
        QVERIFY(texts.contains(kClinic));
        // Smaller, but whole.
        QVERIFY2(texts.contains(usage), qPrintable(document.dump()));
        QVERIFY2(texts.contains(QStringLiteral("อะม็อกซีซิลลิน 250 มก. ชนิดเม็ดสำหรับสุนัขและแมว")),
                 qPrintable(document.dump()));
    } else {
        QVERIFY(texts.contains(kClinic));
        QVERIFY(texts.contains(kAddress));
    }
}

void TestDocumentKinds::rollSlipIsAsLongAsItsContent() {
    QList<double> lengths;
    // A short slip and a long one: 3 and 60 rows.
    for (int lines : {3, 60}) {
        Report report;
        BuildSlip(report, PageSetup::slip());
        const ReportDocument document = report.layout(SlipRows(lines));
        QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
        // A roll slip is one page on 80 mm paper, however many rows it has.
        QCOMPARE(document.pageCount(), 1);
        QCOMPARE(document.pageSizeMm().width(), 80.0);
        // The footer follows the total, and the paper ends 4 mm below it.
        const auto& items = document.items(0);
        QCOMPARE(items.last().band, BandKind::PageFooter);
        double summaryBottom = 0;
        for (const PlacedItem& item : items)
            if (item.band == BandKind::Summary)
                summaryBottom = std::max(summaryBottom, item.rectMm.bottom());
        // The footer's top equals the summary's lowest bottom, so the footer follows the total
        // instead of standing on a page edge.
        QCOMPARE(items.last().rectMm.top(), summaryBottom);
        // The paper is cut 4 mm below the lowest item.
        QCOMPARE(document.pageSizeMm().height(), LowestMm(document, 0) + 4);
        // Each row prints its three fields as detail texts.
        QCOMPARE(BandTexts(document, 0, BandKind::Detail).size(), lines * 3);
        VELMORA_VERIFY_INSIDE_BOXES(document);
        lengths << document.pageSizeMm().height();
    }
    // Every three items: two one-line rows of 6.5 mm and one that wraps to two lines.
    const double perThree = lengths[1] - lengths[0];
    // 57 more rows must add more than 6 mm and less than 9 mm each on average, between 342 and 513
    // mm; nineteen rounds of two 6.5 mm rows and one 13 mm two-line row would add 494.
    QVERIFY2(perThree > 57 * 6, qPrintable(QString::number(perThree)));
    QVERIFY2(perThree < 57 * 9, qPrintable(QString::number(perThree)));
}

void TestDocumentKinds::slipPaperFromTheLocalSetting_data() {
    QTest::addColumn<QString>("ini"); // velmora.ini; empty: no file
    QTest::addColumn<int>("lines");
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<int>("pages");

    const QSizeF letter(215.9, 279.4);
    // No file and roll both keep the slip on roll paper; an empty QSizeF marks that.
    QTest::newRow("no setting: roll") << QString() << 3 << QSizeF() << 1;
    QTest::newRow("roll") << "[print]\nslip_page=roll\n" << 3 << QSizeF() << 1;
    QTest::newRow("letter, 3 lines") << "[print]\nslip_page=letter\n" << 3 << letter << 1;
    // Sixty rows on letter need three pages.
    QTest::newRow("letter, 60 lines") << "[print]\nslip_page=letter\n" << 60 << letter << 3;
    // Spaces around the equals sign and a capital letter still select letter.
    QTest::newRow("letter in capitals") << "[print]\nslip_page = Letter\n" << 3 << letter << 1;
}

void TestDocumentKinds::slipPaperFromTheLocalSetting() {
    QFETCH(QString, ini);
    QFETCH(int, lines);
    QFETCH(QSizeF, paper);
    QFETCH(int, pages);

    QTemporaryDir dir;
    if (!ini.isEmpty()) {
        // The block's end destroys the QFile, which closes and flushes it before
        // LocalSettings::load reads the directory.
        QFile file(QDir(dir.path()).filePath(QStringLiteral("velmora.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini.toUtf8());
    }
    const LocalSettings local = LocalSettings::load(dir.path());
    // slipOnLetter must be set exactly in the rows that expect letter paper.
    QCOMPARE(local.slipOnLetter, !paper.isEmpty());
    Report report;
    BuildSlip(report, PageSetup::slip(local.slipOnLetter ? SlipPaper::Letter : SlipPaper::Roll));
    const ReportDocument document = report.layout(SlipRows(lines));
    QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
    QCOMPARE(document.pageCount(), pages);
    if (paper.isEmpty()) {
        QCOMPARE(document.pageSizeMm().width(), 80.0);
        // Three rows make a roll far shorter than 150 mm.
        QVERIFY(document.pageSizeMm().height() < 150);
    } else {
        QCOMPARE(document.pageSizeMm(), paper);
        // The same column, and the footer on the sheet's bottom margin.
        for (int page = 0; page < pages; ++page) {
            // On letter, each page's last item, the footer, ends 10 mm above the sheet's bottom
            // edge.
            QCOMPARE(document.items(page).last().rectMm.bottom(), paper.height() - 10);
            // No item may pass the 72 mm column placed after the 10 mm left margin, allowing 1e-6
            // for rounding.
            for (const PlacedItem& item : document.items(page))
                QVERIFY(item.rectMm.normalized().right() <= 10 + 72 + 1e-6);
        }
    }
    // The first detail text is row 0's quantity, 1, so the rows print from the first.
    QCOMPARE(BandTexts(document, 0, BandKind::Detail).first(), QStringLiteral("1"));
    VELMORA_VERIFY_INSIDE_BOXES(document);
}

void TestDocumentKinds::dottedRulesPrintDots() {
    // A 100 × 40 mm page with 10 mm margins: rules at 2 and 8 mm in the header land at 12 and 18
    // mm on the page.
    Report report(PageSetup::custom(100, 40));
    report.page().marginsMm = QMarginsF(10, 10, 10, 10);
    report.pageHeader().addLine(QLineF(0, 2, 80, 2)).setWidth(0.3);
    report.pageHeader().addLine(QLineF(0, 8, 80, 8)).setWidth(0.3).setDotted(true);
    const ReportDocument document = report.layout();
    QVERIFY(document.isValid());
    // Each dump line names the page, band and kind, then position and size in mm, and flags the
    // dotted rule.
    QCOMPARE(document.dump(), QStringLiteral("1 PageHeader line 10.00,12.00 80.00x0.00\n"
                                             "1 PageHeader line 10.00,18.00 80.00x0.00 dotted\n"));
    // Painted at 300 dpi: the solid rule is dark all along, the dotted one
    // alternates between dots and gaps.
    const QImage page = FirstPageAt300Dpi(document);
    // Counts dark/light changes along one pixel row from 12 to 88 mm, 2 mm inside each end of the
    // 10 to 90 mm rules; starting from light, a solid rule gives one change and ends dark.
    auto runsAlong = [&](double yMm) {
        // 12 mm at 300 dpi is row 142.
        const int y = qRound(yMm / 25.4 * 300);
        int changes = 0;
        bool dark = false;
        for (int x = qRound(12 / 25.4 * 300); x < qRound(88 / 25.4 * 300); ++x) {
            const bool now = qGray(page.pixel(x, y)) < 128;
            changes += now != dark;
            dark = now;
        }
        return QPair<int, bool>(changes, dark);
    };
    QCOMPARE(runsAlong(12), (QPair<int, bool>(1, true)));
    // 76 mm is about 898 pixels, so more than 100 changes means many separate dots.
    QVERIFY2(runsAlong(18).first > 100, qPrintable(QString::number(runsAlong(18).first)));
}

// Texts are drawn together, yet a box drawn after a text still covers it and
// a text drawn after a box still shows on it.
void TestDocumentKinds::boxesKeepTheirPlaceAmongTexts() {
    Report report(PageSetup::custom(100, 30));
    report.page().marginsMm = QMarginsF(5, 5, 5, 5);
    Band& band = report.pageHeader();
    // Texts come first on the left and a white box is added over them; on the right the grey box
    // comes first and its texts after.
    band.addText({0, 0, 40, 10}, QStringLiteral("88,888"));
    band.addText({0, 10, 40, 10}, QStringLiteral("ทดสอบ"));
    band.addBox({0, 0, 40, 20}).setLineWidth(0).setFill(Qt::white);
    band.addBox({45, 0, 40, 20}).setLineWidth(0).setFill(QColor(0xd0, 0xd0, 0xd0));
    band.addText({45, 0, 40, 10}, QStringLiteral("88,888"));
    band.addText({45, 10, 40, 10}, QStringLiteral("ทดสอบ"));
    band.setHeight(20);
    const ReportDocument document = report.layout();
    QVERIFY(document.isValid());

    const QImage page = FirstPageAt300Dpi(document);
    // Counts pixels darker than 100 in a 40 × 20 mm area that starts leftMm into the band, adding
    // the 5 mm margins for page coordinates; the 0xd0 grey fill, at 208, is not counted.
    auto darkIn = [&](double leftMm) {
        int dark = 0;
        for (int y = qRound(5 / 25.4 * 300); y < qRound(25 / 25.4 * 300); ++y)
            for (int x = qRound((5 + leftMm) / 25.4 * 300); x < qRound((45 + leftMm) / 25.4 * 300);
                 ++x)
                dark += qGray(page.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    // Nothing may show under the white box, while the texts must show on the grey one.
    QCOMPARE(darkIn(0), 0);
    QVERIFY2(darkIn(45) > 200, qPrintable(QString::number(darkIn(45))));
}

void TestDocumentKinds::rowsFromAQuery() {
    {
        // A named in-memory SQLite connection; the inner block destroys the database and query
        // objects before removeDatabase drops the connection.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(
            query.exec(R"(create table customer (CUST_NO text, CUST_NAME text, cust_cre real))"));
        QVERIFY(query.exec(
            R"(insert into customer values ('K02', 'ร้านเพ็ทช็อป', 1500.5), ('K01', 'คุณสมชาย ใจดี', 20))"));
        QVERIFY(
            query.exec(R"(select CUST_NO, CUST_NAME, cust_cre from customer order by cust_no)"));
        // QueryRows takes the query's result rows; field names come out lower case whatever case
        // the select used.
        const QueryRows rows(query);
        QCOMPARE(rows.error(), QString());
        QCOMPARE(rows.fields(), (QStringList{"cust_no", "cust_name", "cust_cre"}));
        // order by cust_no puts K01 before K02, whatever the insert order.
        QCOMPARE(rows.rowCount(), 2);

        Report report;
        // The sum named cre totals cust_cre: 20 + 1500.5 = 1520.5, which the mask prints as
        // 1,520.50.
        report.addSum(QStringLiteral("cre"), QStringLiteral("cust_cre"));
        report.detail().addField({0, 0, 20, 8}, QStringLiteral("cust_no"));
        report.detail().addField({20, 0, 80, 8}, QStringLiteral("cust_name"));
        report.summary()
            .addSum({100, 0, 40, 8}, QStringLiteral("cre"), SumScope::Report)
            .setMask(QStringLiteral("#,##0.00"));
        const ReportDocument document = report.layout(rows);
        QVERIFY2(document.isValid(), qPrintable(document.errors().join(u'\n')));
        // Only the two detail fields of each row and the sum print, rows in order and the sum
        // last.
        QCOMPARE(document.texts(),
                 (QStringList{"K01", "คุณสมชาย ใจดี", "K02", "ร้านเพ็ทช็อป", "1,520.50"}));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
}

void TestDocumentKinds::queryThatDidNotRunStopsTheDocument() {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bad"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The table does not exist, so exec fails.
        QVERIFY(!query.exec(R"(select cust_no from customer)")); // no such table
        const QueryRows rows(query);
        // The failed query's error travels with QueryRows.
        QVERIFY(rows.error().contains(QStringLiteral("no such table")));
        Report report;
        report.detail().addField({0, 0, 20, 8}, QStringLiteral("cust_no"));
        // Layout warns about the query error and about the cust_no field; ignoreMessage keeps both
        // out of the output and fails the test if either does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no such table")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"cust_no\"")));
        const ReportDocument document = report.layout(rows);
        // A document built from a failed query is invalid and has no pages.
        QVERIFY(!document.isValid());
        QCOMPARE(document.pageCount(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bad"));
}

// Runs every TestDocumentKinds slot with the given arguments and returns QTest's status.
int RunDocumentKindTests(int argc, char** argv) {
    TestDocumentKinds test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_document_kinds.moc"
