/*
 * Tests the visit receipt printing: how a visit, its animal and the clinic settings are read from
 * a temporary clinic database, and how each of the six layouts turns a `VisitReceipt` into a
 * `ReportDocument`. Most tests build the receipt in memory with `Sample` instead of the database,
 * vary one thing (tax system, discount, appointment, pre-printed stationery, margins, extra
 * lines), and inspect the placed texts band by band. The layout is chosen either as a
 * `VisitReceiptLayout` value or as the stored setting string that `VisitReceiptLayoutOf` maps to
 * one. `initTestCase` must run first: it writes the logo bitmap into the temporary directory that
 * later tests point the receipt at.
 */
#include "common/thai_text.h"
#include "print/document_checks.h"
#include "support/temp_clinic.h"
#include "support/ticket_fixture.h"
#include "tickets/receipt_form.h"
#include "tickets/receipt_test_data.h"
#include "treatment/visit_receipt.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// Registers the layout enum as a metatype so `QTest::addColumn<Layout>` and `QFETCH(Layout, …)`
// can carry it through the data tables; `Tax` has no such registration and travels as an `int`
// instead.
Q_DECLARE_METATYPE(velmora::VisitReceiptLayout)

namespace {

using Layout = VisitReceiptLayout;

// Picks the sample's tax system: `Flat` keeps tax at 0, `Vat` sets 7 on the visit and on every
// line and turns on the VAT setting.
enum class Tax { Flat, Vat };

// A visit of four lines worth 932.50 before any discount, numbered
// CLN01000042 (or CLV02000042 under value added tax).
VisitReceipt Sample(Tax tax = Tax::Flat, double discount = 0, bool appointment = false) {
    VisitReceipt r;
    r.settings = SampleSettings();
    r.settings.vat = tax == Tax::Vat;
    TicketHeader& v = r.visit;
    v.servNo = tax == Tax::Vat ? QStringLiteral("CLV02000042") : QStringLiteral("CLN01000042");
    v.date = QStringLiteral("15/03/2567");
    v.custNo = QStringLiteral("A001");
    v.credit = QStringLiteral("30 ว.");
    v.dueDate = QStringLiteral("14/04/2567");
    v.sellerNo = QStringLiteral("D01");
    v.seller = QStringLiteral("หมอสมชาย ใจดี");
    v.rem2 = QStringLiteral("ซึม ไม่กินอาหาร 2 วัน\nฉีดยาลดไข้ ให้น้ำเกลือ");
    v.tax = tax == Tax::Vat ? 7 : 0;
    v.discount = discount;
    if (appointment) {
        v.appDate = QStringLiteral("22/03/2567");
        v.appTime = QStringLiteral("10:30");
        v.appFor = QStringLiteral("ฉีดวัคซีนพิษสุนัขบ้า");
    } else {
        v.appDate = QStringLiteral("  /  /    "); // the empty date box
    }
    r.animalName = QStringLiteral("โบ้");
    r.owner = QStringLiteral("คุณวิชัย ใจงาม");
    r.address1 = QStringLiteral("5 ซ.2");
    r.address2 = QStringLiteral(" ");
    r.province = QStringLiteral("เชียงใหม่");
    r.zip = QStringLiteral("50000");
    r.tel = QStringLiteral("053-111222");
    r.lines = {SampleLine(1, "F001", "ค่าตรวจรักษา", "01", 1, 300),
               SampleLine(2, "M001", "ยาถ่ายพยาธิ", "03", 2, 60.25),
               SampleLine(3, "M002", "ยาหยอดหู", "03", 1, 180, 10),
               SampleLine(4, "G001", "อาบน้ำตัดขน", "15", 1, 350)};
    // Every line takes the visit's rate so that `ComputeTicketTotals` taxes all of them under VAT:
    // 7% of 932.50 is 65.275, printed as 65.28, for a total of 997.78.
    for (TicketLine& line : r.lines)
        line.taxRate = r.visit.tax;
    // Totals are computed from the lines rather than written out, so any test that adds lines must
    // call `ComputeTicketTotals` again, as the multi-page tests do.
    r.totals =
        ComputeTicketTotals(r.lines, tax == Tax::Vat ? TaxSystem::Vat : TaxSystem::Flat, discount);
    return r;
}

// The band the totals stand in: the slip's follow its last line.
BandKind TotalsBand(Layout layout) {
    return layout == Layout::Slip ? BandKind::Summary : BandKind::PageFooter;
}

// Names the layouts for data-row tags by indexing with the enum's integer value, which relies on
// `HalfPage` being 0 through `Grouped` being 5, the same order as the setting strings "0" to "5"
// in `layoutChoice`.
QString LayoutName(Layout layout) {
    static const char* const names[] = {
        "half-page", "half-page with codes", "full-page", "delivery note", "slip", "grouped"};
    return QString::fromLatin1(names[int(layout)]);
}

} // namespace

// Each slot with a `_data` twin runs once per row of its table; the others run once. All share the
// logo written by `initTestCase`.
class TestVisitReceipts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readsTheVisitItsAnimalAndTheSettings();
    void visitOfAnAnimalGoneFromTheRegisterKeepsItsNames();
    void layoutChoice_data();
    void layoutChoice();
    void footerRowsFollowDiscountAndTax_data();
    void footerRowsFollowDiscountAndTax();
    void amountInWords_data();
    void amountInWords();
    void appointmentRemark_data();
    void appointmentRemark();
    void deliveryNoteDashesTheNumber();
    void preprintedStationeryGetsTheDataAlone_data();
    void preprintedStationeryGetsTheDataAlone();
    void marginsFromTheSettings_data();
    void marginsFromTheSettings();
    void linesBeyondAPageContinueUnderTheSameHeading();
    void totalPrintsOnceOnTheLastPage_data();
    void totalPrintsOnceOnTheLastPage();
    void figuresAddUpToTheStoredTotal_data();
    void figuresAddUpToTheStoredTotal();
    void matchesGoldenFiles_data();
    void matchesGoldenFiles();
    void pdfCarriesTheThaiFont_data();
    void pdfCarriesTheThaiFont();
    void longTextsStayInTheirBoxes_data();
    void longTextsStayInTheirBoxes();

private:
    // Holds the logo bitmap and the PDFs for the whole run; `QTemporaryDir` removes the directory
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    // Path of the saved logo, set once in `initTestCase` and assigned to both `logoPath` and
    // `dataLogoPath` by the tests that print a picture.
    QString m_logo;
};

// Any test that uses `m_logo` depends on this slot running first, and QtTest runs `initTestCase`
// before every other slot.
void TestVisitReceipts::initTestCase() {
    m_logo = m_dir.filePath(QStringLiteral("logo.bmp"));
    QVERIFY(SaveLogo(m_logo));
}

void TestVisitReceipts::readsTheVisitItsAnimalAndTheSettings() {
    TempClinic clinic;
    // The read is expected to take the title from `line2` and the margins from `prn_top` and
    // `prn_left`, and to report pre-printed stationery, logo and VAT as on.
    QVERIFY(clinic.exec(
        QStringLiteral("update sevrsys set line2 = 'ใบเสร็จ', blank = 1, logo = 1, f_per1 = '1', "
                       "prn_top = 4.5, prn_left = 7")));
    // The clinic name is padded and the second address and the fax are empty, so the checks below
    // show trimming and how empty parts are dropped.
    QVERIFY(clinic.exec(QStringLiteral(
        "update kelsys set of_name = '  คลินิกเวลมอรา  ', of_add1 = ' 99 ถ.นิมมาน ', of_add2 = '', "
        "of_add4 = 'เชียงใหม่', of_zip = '50200', of_tel = '053-222333', of_fax = '', "
        "of_email = 'vet@velmora.co.th', of_taxid = ''")));
    // The owner's name is the register's now, not the one the visit stored.
    QVERIFY(InsertAnimal(clinic, QStringLiteral("A001"), QStringLiteral("โบ้"),
                         QStringLiteral("คุณวิชัย"),
                         {{QStringLiteral("cust_add1"), QStringLiteral("5 ซ.2")},
                          {QStringLiteral("cust_add2"), QStringLiteral("ต.ในเมือง")},
                          {QStringLiteral("cust_add4"), QStringLiteral("เชียงใหม่")},
                          {QStringLiteral("cust_zip"), QStringLiteral("50000")},
                          {QStringLiteral("cust_tel"), QStringLiteral("053-111222")}}));
    // The ticket stores its own owner and totals; the register's owner should win over
    // `cust_owner`, while the stored totals are read back as they are.
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLV02000007"), QStringLiteral("1"),
                         QStringLiteral("A001"), QStringLiteral("โบ้"),
                         {{QStringLiteral("cust_owner"), QStringLiteral("เจ้าของเดิม")},
                          {QStringLiteral("tax"), 7},
                          {QStringLiteral("sum"), 450.0},
                          {QStringLiteral("stax"), 24.5},
                          {QStringLiteral("total"), 474.5},
                          {QStringLiteral("app_date"), QStringLiteral("22/03/2567")}}));
    // Only this line carries a tax rate. The stored `stax` of 24.5 is 7% of its 350, and the
    // stored `sum` of 450 is 350 + 2 × 50.
    QVERIFY(InsertTicketLine(
        clinic, QStringLiteral("CLV02000007"), QStringLiteral("G001"), 1, 350,
        {{QStringLiteral("line_group"), QStringLiteral("15")}, {QStringLiteral("tax_rate"), 7.0}}));
    QVERIFY(InsertTicketLine(clinic, QStringLiteral("CLV02000007"), QStringLiteral("M001"), 2, 50,
                             {{QStringLiteral("line_group"), QStringLiteral("03")}}));

    VisitReceipt r;
    bool found = false;
    QString error;
    // Returns false only on a read error, whose text goes into `error`; whether the visit exists
    // is reported separately through `found`.
    QVERIFY2(ReadVisitReceipt(clinic.db, QStringLiteral("CLV02000007"), &r, &found, &error),
             qPrintable(error));
    QVERIFY(found);
    QCOMPARE(r.settings.title, QStringLiteral("ใบเสร็จ"));
    QVERIFY(r.settings.preprinted);
    QVERIFY(r.settings.logo);
    QVERIFY(r.settings.vat);
    QCOMPARE(r.settings.top, 4.5);
    QCOMPARE(r.settings.left, 7.0);
    // The surrounding spaces of the stored name are gone.
    QCOMPARE(r.settings.clinic.name, QStringLiteral("คลินิกเวลมอรา"));
    // The empty `of_add2` leaves no gap, but the leading space of the stored first address line
    // survives.
    QCOMPARE(r.settings.clinic.addressLine(), QStringLiteral(" 99 ถ.นิมมาน เชียงใหม่ 50200"));
    // The empty fax is left out of the contact line.
    QCOMPARE(r.settings.clinic.contactLine(),
             QStringLiteral(" Tel. 053-222333 Email : vet@velmora.co.th"));
    // An empty tax number gives no line at all, not a caption with nothing after it.
    QCOMPARE(r.settings.clinic.taxIdLine(), QString());
    QCOMPARE(r.owner, QStringLiteral("คุณวิชัย"));
    QCOMPARE(r.animalName, QStringLiteral("โบ้"));
    // The customer's address parts are joined with two spaces each.
    QCOMPARE(r.addressLine(), QStringLiteral("5 ซ.2  ต.ในเมือง  เชียงใหม่  50000"));
    QCOMPARE(r.tel, QStringLiteral("053-111222"));
    QCOMPARE(r.visit.appDate, QStringLiteral("22/03/2567"));
    QCOMPARE(r.lines.size(), 2);
    QCOMPARE(r.lines.first().code, QStringLiteral("G001")); // in the order entered
    // The totals the visit stores, written with its lines.
    QCOMPARE(r.totals.sum, 450.0);
    // The stored 24.5 comes back unchanged.
    QCOMPARE(r.totals.vat, 24.5);
    QCOMPARE(r.totals.total, 474.5);

    // A visit deleted meanwhile is not found, and is no error.
    QVERIFY(ReadVisitReceipt(clinic.db, QStringLiteral("CLV02000099"), &r, &found, &error));
    QVERIFY(!found);
}

// The ticket names an animal "GONE" that was never inserted, so the names must come from the
// ticket row itself.
void TestVisitReceipts::visitOfAnAnimalGoneFromTheRegisterKeepsItsNames() {
    TempClinic clinic;
    QVERIFY(InsertTicket(clinic, QStringLiteral("CLN01000001"), QStringLiteral("1"),
                         QStringLiteral("GONE"), QStringLiteral("ด่าง"),
                         {{QStringLiteral("cust_owner"), QStringLiteral("คุณอำไพ")}}));
    VisitReceipt r;
    bool found = false;
    QString error;
    QVERIFY2(ReadVisitReceipt(clinic.db, QStringLiteral("CLN01000001"), &r, &found, &error),
             qPrintable(error));
    QVERIFY(found);
    QCOMPARE(r.animalName, QStringLiteral("ด่าง"));
    QCOMPARE(r.owner, QStringLiteral("คุณอำไพ"));
    // With no register row the address is empty.
    QCOMPARE(r.addressLine(), QString());
    // A clinic that never saved its settings prints on plain paper.
    QVERIFY(!r.settings.preprinted);
    QVERIFY(!r.settings.logo);
    // The receipt must still build a valid document with the default settings and print the stored
    // animal name.
    const ReportDocument doc = VisitReceiptDocument(Layout::HalfPage, r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QVERIFY(doc.texts().contains(QStringLiteral("ด่าง")));
}

void TestVisitReceipts::layoutChoice_data() {
    // `paper1` is the stored layout setting; `prints` says whether it names a layout at all.
    QTest::addColumn<QString>("paper1");
    QTest::addColumn<bool>("prints");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QSizeF>("paper");
    const QSizeF half(215.9, 139.7);
    const QSizeF letter(215.9, 279.4);
    QTest::newRow("0 half-page") << "0" << true << Layout::HalfPage << half;
    QTest::newRow("1 half-page with codes") << "1" << true << Layout::HalfPageWithCodes << half;
    QTest::newRow("2 full-page") << "2" << true << Layout::FullPage << letter;
    QTest::newRow("3 delivery note") << "3" << true << Layout::DeliveryNote << letter;
    // On its roll the slip is as long as its content.
    QTest::newRow("4 slip") << "4" << true << Layout::Slip << QSizeF(80, 0);
    QTest::newRow("5 grouped") << "5" << true << Layout::Grouped << QSizeF(215.9, 144.3);
    // Never saved: what the settings window shows as chosen.
    QTest::newRow("empty") << "" << true << Layout::HalfPage << half;
    // Anything other than exactly "0" to "5" or empty is rejected, including "00", "1.5" and
    // negative or out-of-range numbers; these rows carry a default layout and size that the test
    // never reads.
    for (const char* other : {"6", "9", "-1", "00", "a", "1.5"})
        QTest::addRow("%s prints nothing", other)
            << QString::fromLatin1(other) << false << Layout::HalfPage << QSizeF();
}

void TestVisitReceipts::layoutChoice() {
    QFETCH(QString, paper1);
    QFETCH(bool, prints);
    QFETCH(Layout, layout);
    QFETCH(QSizeF, paper);
    // The setting is checked both through `VisitReceiptLayoutOf` and through the string overload
    // of `VisitReceiptDocument`, which gives no document when the setting names no layout.
    QCOMPARE(VisitReceiptLayoutOf(paper1).has_value(), prints);
    const std::optional<ReportDocument> doc = VisitReceiptDocument(paper1, Sample());
    QCOMPARE(doc.has_value(), prints);
    if (!prints)
        return;
    QCOMPARE(*VisitReceiptLayoutOf(paper1), layout);
    QVERIFY2(doc->isValid(), qPrintable(doc->errors().join(u'\n')));
    QCOMPARE(doc->pageCount(), 1);
    QCOMPARE(doc->pageSizeMm().width(), paper.width());
    // A height of 0 in the table marks the slip, whose length follows its content; four lines keep
    // it well under 200 mm.
    if (paper.height() > 0)
        QCOMPARE(doc->pageSizeMm().height(), paper.height());
    else
        QVERIFY(doc->pageSizeMm().height() < 200);
    QCOMPARE(doc->title(), QStringLiteral("ใบเสร็จรับเงิน"));
    // The delivery note prints the number with dashes, so either form is accepted.
    QVERIFY(doc->texts().contains(QStringLiteral("CLN01000042")) ||
            doc->texts().contains(QStringLiteral("CLN0-1-000042")));
}

void TestVisitReceipts::footerRowsFollowDiscountAndTax_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("tax");
    QTest::addColumn<double>("discount");
    // The rows that depend on the visit, with their amounts, in print order.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("absent");
    // Captions that must be missing from the half-page foot when neither discount nor VAT applies.
    const QStringList half = {"รวม", "ส่วนลด", "ราคาสุทธิ", "ภาษี", "%"};
    QTest::newRow("half-page, no discount, no VAT: the total alone")
        << Layout::HalfPage << int(Tax::Flat) << 0.0 << QStringList{"รวมทั้งสิ้น", "932.50"} << half;
    QTest::newRow("half-page with a discount")
        << Layout::HalfPage << int(Tax::Flat) << 50.0
        << QStringList{"รวม", "932.50", "ส่วนลด", "50.00", "ราคาสุทธิ", "882.50", "รวมทั้งสิ้น", "882.50"}
        << QStringList{"ภาษี", "%"};
    // Under VAT the rate and the percent sign print as separate texts ahead of the 65.28 amount.
    QTest::newRow("half-page under VAT")
        << Layout::HalfPage << int(Tax::Vat) << 0.0
        << QStringList{"รวม", "932.50", "ภาษี", "7", "%", "65.28", "รวมทั้งสิ้น", "997.78"}
        << QStringList{"ส่วนลด", "ราคาสุทธิ"};
    QTest::newRow("half-page with codes with a discount")
        << Layout::HalfPageWithCodes << int(Tax::Flat) << 50.0
        << QStringList{"รวม", "932.50", "ส่วนลด", "50.00", "ราคาสุทธิ", "882.50", "รวมทั้งสิ้น", "882.50"}
        << QStringList{"ภาษี"};
    // The full page always shows the sum; flat-rate tax shows the discount
    // row even when it is 0, value added tax the VAT row instead.
    QTest::newRow("full-page, flat-rate")
        << Layout::FullPage << int(Tax::Flat) << 0.0
        << QStringList{"รวม", "932.50", "ส่วนลด", "0.00", "ยอดรวม", "932.50"}
        << QStringList{"ภาษี", "%"};
    QTest::newRow("full-page, VAT")
        << Layout::FullPage << int(Tax::Vat) << 0.0
        << QStringList{"รวม", "932.50", "ภาษี", "7", "%", "65.28", "ยอดรวม", "997.78"}
        << QStringList{"ส่วนลด"};
    // The delivery note's sum caption ends in a space, and the lookup matches exact texts, so the
    // space is part of the expected row.
    QTest::newRow("delivery note, no discount")
        << Layout::DeliveryNote << int(Tax::Flat) << 0.0
        << QStringList{"รวมเงิน ", "932.50", "รวมเงินทั้งสิ้น", "932.50"}
        << QStringList{"ส่วนลด", "ราคาหลังหักส่วนลด", "ภาษี"};
    QTest::newRow("delivery note with a discount")
        << Layout::DeliveryNote << int(Tax::Flat) << 50.0
        << QStringList{"รวมเงิน ",        "932.50", "ส่วนลด",      "50.00",
                       "ราคาหลังหักส่วนลด", "882.50", "รวมเงินทั้งสิ้น", "882.50"}
        << QStringList{"ภาษี"};
    QTest::newRow("delivery note, VAT")
        << Layout::DeliveryNote << int(Tax::Vat) << 0.0
        << QStringList{"รวมเงิน ", "932.50", "ภาษี", "7", "%", "65.28", "รวมเงินทั้งสิ้น", "997.78"}
        << QStringList{"ส่วนลด"};
    // With neither discount nor VAT the slip shows only the total, without the sum row.
    QTest::newRow("slip, no discount")
        << Layout::Slip << int(Tax::Flat) << 0.0 << QStringList{"รวมทั้งสิ้น", "932.50"}
        << QStringList{"รวม", "ส่วนลด"};
    // No `absent` entries: under flat tax nothing else is forbidden here.
    QTest::newRow("slip with a discount")
        << Layout::Slip << int(Tax::Flat) << 50.0
        << QStringList{"รวม", "932.50", "ส่วนลด", "50.00", "รวมทั้งสิ้น", "882.50"} << QStringList{};
    // The slip's VAT row takes the sum to the total.
    QTest::newRow("slip, VAT") << Layout::Slip << int(Tax::Vat) << 0.0
                               << QStringList{"รวม", "932.50", "ภาษี", "65.28", "รวมทั้งสิ้น", "997.78"}
                               << QStringList{"ส่วนลด"};
}

void TestVisitReceipts::footerRowsFollowDiscountAndTax() {
    QFETCH(Layout, layout);
    QFETCH(int, tax);
    QFETCH(double, discount);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, absent);
    const ReportDocument doc =
        VisitReceiptDocument(layout, Sample(Tax(tax), discount, /*appointment*/ false));
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // Only texts of the band that holds the totals are searched: the page footer, or the summary
    // on the slip.
    const QStringList foot = TextsOfBand(doc, TotalsBand(layout));
    // The rows in print order (other texts of the foot may stand between).
    int at = -1;
    for (const QString& text : rows) {
        // Each search starts one past the previous match, so the texts must appear in the listed
        // order; a repeated text such as "รวม" must be found again further on.
        at = int(foot.indexOf(text, at + 1));
        QVERIFY2(at >= 0, qPrintable(text + QStringLiteral(" in ") + foot.join(u'|')));
    }
    // A forbidden caption fails the row wherever it appears in that band.
    for (const QString& text : absent)
        QVERIFY2(!foot.contains(text), qPrintable(text + QStringLiteral(" in ") + foot.join(u'|')));
}

void TestVisitReceipts::amountInWords_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<double>("discount");
    QTest::addColumn<QString>("words");
    // Every layout from `HalfPage` through `Grouped` gets a row for the plain total and a row for
    // the negative one.
    for (int l = 0; l <= int(Layout::Grouped); ++l) {
        const Layout layout = Layout(l);
        QTest::addRow("%s", qPrintable(LayoutName(layout)))
            << layout << 0.0 << QStringLiteral("< เก้าร้อยสามสิบสองบาท ห้าสิบสตางค์ >");
        // A discount beyond the sum leaves a negative total: no words for it.
        QTest::addRow("%s, negative total", qPrintable(LayoutName(layout)))
            << layout << 1000.0 << QStringLiteral("<ศูนย์บาทถ้วน>");
    }
}

void TestVisitReceipts::amountInWords() {
    QFETCH(Layout, layout);
    QFETCH(double, discount);
    QFETCH(QString, words);
    // A discount of 1000 against 932.50 leaves a total of -67.50.
    const ReportDocument doc = VisitReceiptDocument(layout, Sample(Tax::Flat, discount));
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QVERIFY2(TextsOfBand(doc, TotalsBand(layout)).contains(words), qPrintable(doc.dump()));
    // The negative figure itself still prints, even though the words fall back to the zero text.
    if (discount > 0)
        QVERIFY(TextsOfBand(doc, TotalsBand(layout)).contains(QStringLiteral("-67.50")));
}

void TestVisitReceipts::appointmentRemark_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("appointment");
    QTest::addColumn<QString>("remark");
    // The appointment remark is built from the sample's date, time and purpose, with two spaces
    // before the time.
    const QString next =
        QStringLiteral(" นัดตรวจครั้งต่อไปวันที่ 22/03/2567  เวลา 10:30 เพื่อฉีดวัคซีนพิษสุนัขบ้า");
    for (Layout layout : {Layout::HalfPage, Layout::HalfPageWithCodes, Layout::FullPage}) {
        QTest::addRow("%s, appointment", qPrintable(LayoutName(layout))) << layout << true << next;
        QTest::addRow("%s, none", qPrintable(LayoutName(layout))) << layout << false << ".";
    }
    // The delivery note marks the same remark with a leading "***" instead of printing the remark
    // caption.
    QTest::newRow("delivery note, appointment")
        << Layout::DeliveryNote << true << QStringLiteral("***") + next;
    // Without an appointment every layout prints a lone "." where the remark would be.
    QTest::newRow("delivery note, none") << Layout::DeliveryNote << false << ".";
}

void TestVisitReceipts::appointmentRemark() {
    QFETCH(Layout, layout);
    QFETCH(bool, appointment);
    QFETCH(QString, remark);
    const ReportDocument doc = VisitReceiptDocument(layout, Sample(Tax::Flat, 0, appointment));
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    const QStringList foot = TextsOfBand(doc, BandKind::PageFooter);
    QVERIFY2(foot.contains(remark), qPrintable(foot.join(u'|')));
    // The remark caption appears on every tested layout except the delivery note.
    QCOMPARE(foot.contains(QStringLiteral("หมายเหตุ")), layout != Layout::DeliveryNote);
}

void TestVisitReceipts::deliveryNoteDashesTheNumber() {
    for (Tax tax : {Tax::Flat, Tax::Vat}) {
        const VisitReceipt r = Sample(tax);
        const ReportDocument doc = VisitReceiptDocument(Layout::DeliveryNote, r);
        QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
        const QStringList head = TextsOfBand(doc, BandKind::PageHeader);
        const QString dashed =
            tax == Tax::Flat ? QStringLiteral("CLN0-1-000042") : QStringLiteral("CLV0-2-000042");
        // The number is the text that follows the "เลขที่" caption in the page header. Dashes go
        // after the fourth and fifth characters, so CLN01000042 becomes CLN0-1-000042.
        QCOMPARE(head.value(head.indexOf(QStringLiteral("เลขที่")) + 1), dashed);
        // The plain form must not appear anywhere in the document.
        QVERIFY(!doc.texts().contains(r.visit.servNo));
    }
}

void TestVisitReceipts::preprintedStationeryGetsTheDataAlone_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("tax");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("data");
    // Captions shared by the half-page layouts. The trailing spaces are part of the printed texts.
    const QStringList heading = {"เลขที่", "วันที่", "ได้รับเงินจาก", "เพื่อรักษา  ", "ที่อยู่", "รักษาอาการ"};
    const QStringList lines = {"รายการ", "จำนวน", "หน่วย", "ราคา/หน่วย"};
    const QStringList foot = {"รวมทั้งสิ้น", "ลูกค้า", "ผู้รับเงิน", "หมายเหตุ"};
    // Each row lists the captions passed to the comparison helper and the data that must remain.
    QTest::newRow("half-page, discount")
        << Layout::HalfPage << int(Tax::Flat)
        << heading + lines + foot + QStringList{"เครดิต",  "วันครบชำระ", "รหัสแพทย์", "ที่",
                                                "ส่วนลด%", "รวม",       "ส่วนลด",   "ราคาสุทธิ"}
        << QStringList{"50.00", "882.50"};
    // The VAT rate and amount print without their captions.
    QTest::newRow("half-page with codes, VAT")
        << Layout::HalfPageWithCodes << int(Tax::Vat)
        << heading + lines + foot + QStringList{"รหัส", "รวม", "ภาษี", "%"}
        << QStringList{"F001", "7", "65.28", "997.78"};
    QTest::newRow("full-page, discount")
        << Layout::FullPage << int(Tax::Flat)
        << heading + lines + QStringList{"กำหนดชำระ", "ลด %", "ยอดรวม", "แพทย์", "ผู้รับเงิน", "ลูกค้า"}
        << QStringList{"50.00", "882.50"};
    QTest::newRow("delivery note, discount")
        << Layout::DeliveryNote << int(Tax::Flat)
        << QStringList{"รหัสลูกค้า",        "ชื่อลูกค้า",
                       "เพื่อรักษา  ",      "ที่อยู่",
                       "อ้างถึง",          "เลขที่",
                       "แพทย์",           "กำหนดชำระเงิน",
                       "วันครบกำหนด",     "รหัส",
                       "จำนวนเงิน",       "รวมเงิน ",
                       "ส่วนลด",          "ราคาหลังหักส่วนลด",
                       "รวมเงินทั้งสิ้น",     "ชำระเงินโดย",
                       "(  ) เงินสด",     "(  ) บัตรเครดิต",
                       "(  ) เช็คธนาคาร", "สาขา",
                       "ลงวันที่",          "ผู้รับของ",
                       "ผู้ส่งของ",         "ผู้รับเงิน",
                       "ผู้มีอำนาจ",        "( ในกรณีชำระด้วยเช็ค โปรดสั่งจ่ายและขีดคร่อมในนาม บริษัทฯ เท่านั้น )"}
        << QStringList{"CLN0-1-000042", "50.00", "882.50"};
    QTest::newRow("slip, discount")
        << Layout::Slip << int(Tax::Flat)
        << QStringList{"เลขที่   ", "วันที่   ", "ลูกค้า",  "ที่อยู่",     "โทร.",
                       "แพทย์",    "รวม",    "ส่วนลด", "รวมทั้งสิ้น", "ผู้รับเงิน"}
        << QStringList{"คุณวิชัย ใจงาม(โบ้)", "หมอสมชาย ใจดี", "882.50"};
    QTest::newRow("grouped") << Layout::Grouped << int(Tax::Flat)
                             << QStringList{"เลขที่", "รหัสแพทย์", "เพื่อรักษา  ", "รายการ", "รวมทั้งสิ้น"}
                             << QStringList{"ค่ายา", "282.50", "882.50"};
}

void TestVisitReceipts::preprintedStationeryGetsTheDataAlone() {
    QFETCH(Layout, layout);
    QFETCH(int, tax);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, data);
    // A discount of 50 applies only to the flat-tax rows; the VAT row keeps 0 so that its figures
    // are 65.28 and 997.78. Every row has an appointment.
    VisitReceipt r = Sample(Tax(tax), tax == int(Tax::Flat) ? 50 : 0, true);
    r.settings.logo = true;
    r.logoPath = m_logo;
    r.dataLogoPath = m_logo;
    // The same receipt is built twice, on plain paper and then on pre-printed stationery, so the
    // only difference between the two documents is that setting.
    const ReportDocument plain = VisitReceiptDocument(layout, r);
    r.settings.preprinted = true;
    const ReportDocument preprinted = VisitReceiptDocument(layout, r);
    VerifyPreprintedKeepsTheData(plain, preprinted, captions);
    // The title, the clinic's heading, the logo and the data still print.
    const QStringList texts = preprinted.texts();
    for (const QString& kept : data + QStringList{"ใบเสร็จรับเงิน", "คลินิกรักษาสัตว์เวลมอรา",
                                                  " 99 ถ.นิมมานเหมินท์ ต.สุเทพ เชียงใหม่ 50200",
                                                  "เลขประจำตัวผู้เสียภาษี  0505561000123"})
        QVERIFY2(texts.contains(kept), qPrintable(kept));
    // A " picture " entry in the dump shows that the logo is still placed on pre-printed paper.
    QVERIFY(preprinted.dump().contains(QStringLiteral(" picture ")));
}

void TestVisitReceipts::marginsFromTheSettings_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("left");
    QTest::addColumn<QPointF>("titleAt");
    // Where the lowest page-footer item ends, in millimetres from the top of the page.
    QTest::addColumn<double>("footBottom"); // 0: no page footer
    const double half = 139.7;
    const double letter = 279.4;
    // Half-page receipts keep 22 mm between top and bottom margins.
    QTest::newRow("half-page") << Layout::HalfPage << 5.0 << 8.0 << QPointF(8, 5) << half - 17;
    // With both margins at 0 the title sits at the page corner and the bottom margin is the full
    // 22 mm, leaving the foot at 117.7.
    QTest::newRow("half-page, no margins")
        << Layout::HalfPage << 0.0 << 0.0 << QPointF(0, 0) << half - 22;
    // A top margin past 22 mm would put the bottom one below the paper's
    // edge: the engine holds it at 0.
    QTest::newRow("half-page, top 30") << Layout::HalfPage << 30.0 << 8.0 << QPointF(8, 30) << half;
    // A left margin that would push the receipt off the paper stops where
    // its right edge meets the paper's.
    QTest::newRow("half-page, left 40")
        << Layout::HalfPageWithCodes << 5.0 << 40.0 << QPointF(215.9 - 195, 5) << half - 17;
    // The full page keeps 12.5 mm.
    QTest::newRow("full-page") << Layout::FullPage << 5.0 << 8.0 << QPointF(8, 5) << letter - 7.5;
    // A top margin of 20 passes the full page's 12.5 mm, so the bottom margin is held at 0 and the
    // foot reaches the page edge at 279.4.
    QTest::newRow("full-page, top 20")
        << Layout::FullPage << 20.0 << 8.0 << QPointF(8, 20) << letter;
    // The delivery note takes the top and left margins only.
    QTest::newRow("delivery note")
        << Layout::DeliveryNote << 15.0 << 8.0 << QPointF(8, 15) << letter - 10;
    // The slip has no page footer, so nothing raises `bottom` above 0.
    QTest::newRow("slip") << Layout::Slip << 5.0 << 8.0 << QPointF(8, 5) << 0.0;
    // A left margin of 20 would run the 66 mm slip off the 80 mm roll, so it is held at 80 - 66 =
    // 14.
    QTest::newRow("slip, left 20") << Layout::Slip << 5.0 << 20.0 << QPointF(80 - 66, 5) << 0.0;
}

void TestVisitReceipts::marginsFromTheSettings() {
    QFETCH(Layout, layout);
    QFETCH(double, top);
    QFETCH(double, left);
    QFETCH(QPointF, titleAt);
    QFETCH(double, footBottom);
    VisitReceipt r = Sample();
    r.settings.top = top;
    r.settings.left = left;
    const ReportDocument doc = VisitReceiptDocument(layout, r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    const QList<PlacedItem>& items = doc.items(0);
    // The first thing printed: the title.
    QCOMPARE(items.first().rectMm.topLeft(), titleAt);
    // Stays 0 when the layout has no page-footer items, which is what the slip rows expect.
    double bottom = 0;
    for (const PlacedItem& item : items) {
        const QRectF box = item.rectMm.normalized();
        // The boxes are normalized first so that a box drawn with a negative height still gives
        // its true lower edge.
        if (item.band == BandKind::PageFooter)
            bottom = std::max(bottom, box.bottom());
        // Every item on the first page must end within the paper's width; the 1e-6 absorbs
        // rounding in the millimetre arithmetic.
        QVERIFY2(box.right() <= doc.pageSizeMm().width() + 1e-6, qPrintable(item.text));
    }
    // Compared in hundredths of a millimetre, so tiny floating differences such as 139.7 - 17 do
    // not fail the test.
    QCOMPARE(qRound(bottom * 100), qRound(footBottom * 100));
}

void TestVisitReceipts::linesBeyondAPageContinueUnderTheSameHeading() {
    VisitReceipt r = Sample(Tax::Flat, 50, true);
    // Adding twelve lines to the sample's four gives sixteen, more than one half page holds.
    for (int i = 0; i < 12; ++i)
        r.lines << SampleLine(10 + i, "M9", QStringLiteral("ยาเม็ด %1").arg(i + 1), "03", 1, 10);
    // The totals are recomputed for the sixteen lines with the same discount of 50.
    r.totals = ComputeTicketTotals(r.lines, TaxSystem::Flat, 50);
    const ReportDocument doc = VisitReceiptDocument(Layout::HalfPage, r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    QVERIFY(doc.pageCount() > 1);
    QStringList numbers;
    for (int page = 0; page < doc.pageCount(); ++page) {
        QStringList texts;
        double lowestLine = 0;
        double footTop = 1e9;
        for (const PlacedItem& item : doc.items(page)) {
            if (item.kind != PlacedItem::Kind::Text)
                continue;
            texts << item.text;
            if (item.band == BandKind::Detail) {
                lowestLine = std::max(lowestLine, item.rectMm.bottom());
                // Detail texts that start within 1 mm of the left margin are taken as the line
                // numbers in the first column.
                if (item.rectMm.x() < r.settings.left + 1)
                    numbers << item.text;
            }
            // The top of the highest footer item, so that the last line can be checked against it.
            if (item.band == BandKind::PageFooter)
                footTop = std::min(footTop, item.rectMm.top());
        }
        // Every page carries the heading, the voucher number and the foot.
        for (const char* text : {"ใบเสร็จรับเงิน", "CLN01000042", "ลูกค้า", "ผู้รับเงิน"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        // No line may run into the page footer on any page.
        QVERIFY(lowestLine <= footTop);
    }
    // The line numbers run on across pages.
    QStringList expected;
    // The numbers must go from 1 to 16 in order across the pages, with none restarting at 1 and
    // none missing.
    for (int i = 1; i <= 16; ++i)
        expected << QString::number(i);
    QCOMPARE(numbers, expected);
}

void TestVisitReceipts::totalPrintsOnceOnTheLastPage_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("tax");
    QTest::addColumn<bool>("preprinted");
    QTest::addColumn<int>("added"); // lines beyond the sample's four
    // Four extra lines are enough to overflow a half page; the full-page layouts need 40, and the
    // grouped layout 12.
    QTest::newRow("half-page, eight lines") << Layout::HalfPage << int(Tax::Flat) << false << 4;
    QTest::newRow("half-page, VAT, pre-printed") << Layout::HalfPage << int(Tax::Vat) << true << 4;
    QTest::newRow("half-page with codes")
        << Layout::HalfPageWithCodes << int(Tax::Flat) << false << 4;
    QTest::newRow("full page") << Layout::FullPage << int(Tax::Vat) << false << 40;
    QTest::newRow("delivery note") << Layout::DeliveryNote << int(Tax::Vat) << false << 40;
    QTest::newRow("grouped") << Layout::Grouped << int(Tax::Flat) << false << 12;
}

void TestVisitReceipts::totalPrintsOnceOnTheLastPage() {
    QFETCH(Layout, layout);
    QFETCH(int, tax);
    QFETCH(bool, preprinted);
    QFETCH(int, added);
    VisitReceipt r = Sample(Tax(tax), 0, true);
    r.settings.preprinted = preprinted;
    // Each in a group of its own, so that the grouped receipt grows as much.
    for (int i = 0; i < added; ++i)
        r.lines << SampleLine(10 + i, "M9", QStringLiteral("ยาเม็ด %1").arg(i + 1),
                              QStringLiteral("%1").arg(i + 20), 1, 10);
    // The new lines also take the visit's rate, so that under VAT the recomputed total taxes every
    // line.
    for (TicketLine& line : r.lines)
        line.taxRate = r.visit.tax;
    r.totals =
        ComputeTicketTotals(r.lines, Tax(tax) == Tax::Vat ? TaxSystem::Vat : TaxSystem::Flat, 0);
    // The helper gets the document and the recomputed total to look for.
    VerifyTotalOnTheLastPageOnly(VisitReceiptDocument(layout, r), r.totals.total);
}

void TestVisitReceipts::figuresAddUpToTheStoredTotal_data() {
    // The tax-case columns come from the shared helper, and each of the slip and grouped layouts
    // gets the full set of tax-case rows, tagged by layout name.
    AddTaxCaseColumns();
    QTest::addColumn<Layout>("layout");
    for (Layout layout : {Layout::Slip, Layout::Grouped})
        AddTaxCaseRows(LayoutName(layout) + QStringLiteral(", "), layout);
}

void TestVisitReceipts::figuresAddUpToTheStoredTotal() {
    QFETCH(Layout, layout);
    VisitReceipt r = Sample();
    // The sample's lines and totals are replaced by the tax case's, and `ApplyTaxCase` sets the
    // visit, totals and settings to match.
    r.lines = TaxCaseLines();
    ApplyTaxCase(&r.visit, &r.totals, &r.settings);
    const ReportDocument doc = VisitReceiptDocument(layout, r);
    // The figures are checked in the band that holds them: the detail lines on the slip, the group
    // footers on the grouped receipt. They are compared with the visit's stored total, not with a
    // recomputed one.
    VerifyFiguresAddUp(doc, layout == Layout::Slip ? BandKind::Detail : BandKind::GroupFooter,
                       r.visit.total);
}

void TestVisitReceipts::matchesGoldenFiles_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("tax");
    QTest::addColumn<double>("discount");
    QTest::addColumn<bool>("appointment");
    QTest::addColumn<bool>("preprinted");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<QString>("golden");
    // Each row tag doubles as the golden file's name with ".txt" added.
    auto row = [](const char* name, Layout layout, Tax tax, double discount, bool appointment,
                  bool preprinted, bool logo) {
        QTest::newRow(name) << layout << int(tax) << discount << appointment << preprinted << logo
                            << QStringLiteral("%1.txt").arg(QString::fromLatin1(name));
    };
    row("half_page_flat", Layout::HalfPage, Tax::Flat, 0, false, false, false);
    row("half_page_flat_discount_appointment_logo", Layout::HalfPage, Tax::Flat, 50, true, false,
        true);
    row("half_page_vat_preprinted", Layout::HalfPage, Tax::Vat, 0, true, true, false);
    row("half_page_codes_vat_appointment", Layout::HalfPageWithCodes, Tax::Vat, 0, true, false,
        false);
    row("half_page_codes_flat_preprinted", Layout::HalfPageWithCodes, Tax::Flat, 50, false, true,
        true);
    row("full_page_flat_discount_appointment", Layout::FullPage, Tax::Flat, 50, true, false, true);
    row("full_page_vat_preprinted", Layout::FullPage, Tax::Vat, 0, false, true, false);
    row("delivery_note_flat_discount_appointment_logo", Layout::DeliveryNote, Tax::Flat, 50, true,
        false, true);
    row("delivery_note_vat_preprinted", Layout::DeliveryNote, Tax::Vat, 0, false, true, false);
    row("slip_flat_discount_logo", Layout::Slip, Tax::Flat, 50, false, false, true);
    row("slip_vat", Layout::Slip, Tax::Vat, 0, true, false, false);
    row("grouped_vat_logo", Layout::Grouped, Tax::Vat, 0, false, false, true);
}

void TestVisitReceipts::matchesGoldenFiles() {
    QFETCH(Layout, layout);
    QFETCH(int, tax);
    QFETCH(double, discount);
    QFETCH(bool, appointment);
    QFETCH(bool, preprinted);
    QFETCH(bool, logo);
    QFETCH(QString, golden);
    VisitReceipt r = Sample(Tax(tax), discount, appointment);
    r.settings.preprinted = preprinted;
    r.settings.logo = logo;
    r.logoPath = m_logo;
    r.dataLogoPath = m_logo;
    const ReportDocument doc = VisitReceiptDocument(layout, r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // The dump is compared with the golden file stored next to this source file, found through
    // `__FILE__`.
    CompareWithGolden(doc.dump(), GoldenFileBeside(__FILE__, golden));
}

void TestVisitReceipts::pdfCarriesTheThaiFont_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("slipOnLetter");
    QTest::newRow("half-page") << Layout::HalfPage << false;
    QTest::newRow("full-page") << Layout::FullPage << false;
    QTest::newRow("delivery note") << Layout::DeliveryNote << false;
    QTest::newRow("slip on its roll") << Layout::Slip << false;
    QTest::newRow("slip on a Letter sheet") << Layout::Slip << true;
}

void TestVisitReceipts::pdfCarriesTheThaiFont() {
    QFETCH(Layout, layout);
    QFETCH(bool, slipOnLetter);
    VisitReceipt r = Sample(Tax::Flat, 50, true);
    // The slip normally prints on the roll; `SlipPaper::Letter` moves it onto a Letter sheet.
    r.slipPaper = slipOnLetter ? SlipPaper::Letter : SlipPaper::Roll;
    const ReportDocument doc = VisitReceiptDocument(layout, r);
    // A slip on a Letter sheet takes the full 215.9 × 279.4 page instead of the roll size.
    if (slipOnLetter)
        QCOMPARE(doc.pageSizeMm(), QSizeF(215.9, 279.4));
    // Each PDF is named after the layout's number in the temporary directory, so both slip rows
    // write "4.pdf".
    VerifyPdfWithThaiFont(doc, m_dir.filePath(QStringLiteral("%1.pdf").arg(int(layout))));
}

void TestVisitReceipts::longTextsStayInTheirBoxes_data() {
    QTest::addColumn<Layout>("layout");
    // The loop stops before `Grouped`, so the grouped layout gets no row here.
    for (int l = 0; l < int(Layout::Grouped); ++l)
        QTest::addRow("%s", qPrintable(LayoutName(Layout(l)))) << Layout(l);
}

void TestVisitReceipts::longTextsStayInTheirBoxes() {
    QFETCH(Layout, layout);
    // Every text as long as its column holds.
    VisitReceipt r = Sample(Tax::Vat, 0, true);
    // `LongestSettings` replaces the sample's settings, so VAT has to be switched on again to
    // match the VAT sample.
    r.settings = LongestSettings();
    r.settings.vat = true;
    r.logoPath = m_logo;
    r.dataLogoPath = m_logo;
    // The owner and the animal name are made longer than `kLongName` itself.
    r.owner = kLongName + kLongName.left(10);
    r.animalName = kLongName + kLongName;
    r.address1 = kLongAddress;
    r.address2 = kLongAddress;
    r.province = QStringLiteral("พระนครศรีอยุธยา");
    r.tel = QStringLiteral("0812345678, 0898765432, 02");
    r.visit.credit = QStringLiteral("120 ว.");
    r.visit.sellerNo = QStringLiteral("DOCTOR0001");
    r.visit.seller = kLongName.left(45);
    r.visit.rem2 = (kLongAddress + kLongAddress).left(150);
    r.visit.appFor = kLongAddress.left(100);
    for (int i = 0; i < 8; ++i)
        r.lines << SampleLine(10 + i, QStringLiteral("P0000000000000%1").arg(i), kLongName.left(45),
                              "05", 99999, 9999.99, 5);
    for (TicketLine& line : r.lines) {
        line.unit = QStringLiteral("ขวดใหญ่มาก");
        line.taxRate = 7;
    }
    // Totals are recomputed under VAT so that the footer carries the large figures the long lines
    // produce.
    r.totals = ComputeTicketTotals(r.lines, TaxSystem::Vat, 0);
    const ReportDocument doc = VisitReceiptDocument(layout, r);
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // The macro checks that every text fits inside its box.
    VELMORA_VERIFY_INSIDE_BOXES(doc);
}

// `QTEST_MAIN` supplies `main`, which creates the application object and runs every slot. The
// included moc output holds the meta-object code that `Q_OBJECT` needs for a class declared in
// this source file.
QTEST_MAIN(TestVisitReceipts)
#include "test_visit_receipts.moc"
