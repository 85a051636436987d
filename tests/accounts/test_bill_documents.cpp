// What the bills print: the billing note and the receipt of one bill, and the
// two month reports; their clinic heading, amounts and pages.
#include "accounts/bill_report.h"
#include "accounts/billing_note.h"
#include "bill_fixture.h"
#include "print/document_checks.h"
#include "print/print_test_util.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Builds the clinic part of a bill with fixed name and address and the contacts the caller gives.
// address1 has a blank at each end, and the heading test expects it trimmed to "99
// ถ.นิมมานเหมินท์" before the address parts are joined.
BillClinic Clinic(const QString& tel, const QString& fax, const QString& email) {
    BillClinic c;
    c.clinic.name = QStringLiteral("คลินิกรักษาสัตว์เวลมอรา");
    c.clinic.address1 = QStringLiteral(" 99 ถ.นิมมานเหมินท์ ");
    c.clinic.address2 = QStringLiteral("ต.สุเทพ อ.เมือง");
    c.clinic.province = QStringLiteral("เชียงใหม่");
    c.clinic.zip = QStringLiteral("50200");
    c.clinic.tel = tel;
    c.clinic.fax = fax;
    c.clinic.email = email;
    return c;
}

// Builds `count` credit sales of customer C01. Each number is "SL01100" followed by i in four
// digits, so i = 70 gives SL011000070. The day is i % 28 + 1: i = 1 gives 02 and i = 27 gives 28,
// while i = 28 wraps to 01, so every date stays valid. The total is 100.005 × i, with a half cent
// on every odd i.
QList<BilledSale> Sales(int count) {
    QList<BilledSale> sales;
    for (int i = 1; i <= count; ++i)
        sales.append({QStringLiteral("SL01100%1").arg(i, 4, 10, QLatin1Char('0')),
                      QStringLiteral("%1/12/2566").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                      QStringLiteral("%1/01/2567").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                      QStringLiteral("C01"), QStringLiteral("ร้านเพ็ทช็อป"), 100.005 * i, 0});
    return sales;
}

// The key 66121C01 has the shape BillKeyOf gives. The year digits 66 and month 12 come from the
// December 2566 sale dates. The type digit 1 is the fifth character of "SL01100…", and the code is
// C01. Margins of 6 mm (top) and 14 mm (left) are set so the receipt test can compare them against
// a zero origin.
BillingNoteData Note(int sales = 3) {
    BillingNoteData d;
    d.billKey = QStringLiteral("66121C01");
    d.customerName = QStringLiteral("ร้านเพ็ทช็อปสี่ขา");
    d.customerAddress = QStringLiteral("5 ซ.2 ต.ช้างเผือก เชียงใหม่ 50300");
    d.sales = Sales(sales);
    d.clinic = Clinic(QStringLiteral("053-222333"), QStringLiteral("053-222334"),
                      QStringLiteral("vet@velmora.co.th"));
    d.clinic.top = 6;
    d.clinic.left = 14;
    return d;
}

// Builds a month report keyed 56013S01 with `lines` supplier rows. Row i gets key 56013S and two
// digits of i, a branch name with i, and the amount 1000.005 × i, so the report's sum again
// depends on how half cents print.
BillReportData Report(const QString& title, int lines) {
    BillReportData d{title, QStringLiteral("56013S01"), {}};
    for (int i = 1; i <= lines; ++i)
        d.lines.append({QStringLiteral("56013S%1").arg(i, 2, 10, QLatin1Char('0')),
                        QStringLiteral("บริษัท ยาดี จำกัด สาขา %1").arg(i), 1000.005 * i});
    return d;
}

// Maps a row's kind to one of four documents. Any kind other than note, receipt or receivables,
// "payables" included, yields the payables report.
ReportDocument Document(const QString& kind, const BillingNoteData& note) {
    if (kind == QLatin1String("note"))
        return BillingNoteDocument(note);
    if (kind == QLatin1String("receipt"))
        return BillReceiptDocument(note);
    if (kind == QLatin1String("receivables"))
        return BillReportDocument(Report(kReceivablesReportTitle, 4));
    return BillReportDocument(Report(kPayablesReportTitle, 4));
}

// True when the texts placed on page `page` of `d` contain `text`.
bool HasText(const ReportDocument& d, int page, const QString& text) {
    return d.texts(page).contains(text);
}

} // namespace

class TestBillDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headingHasOnlyTheClinicsContacts_data();
    void headingHasOnlyTheClinicsContacts();
    void clinicIsReadFromTheProfile();
    void customerAddressLeavesOutEmptyParts();
    void documentsMatchGoldenFiles_data();
    void documentsMatchGoldenFiles();
    void longBillRunsOverPagesWithHeadAndFoot();
    void reportTotalsEveryBill();
    void receiptStandsAtTheProfilesMargins();
    void pdfsCarryTheThaiFont();
};

// The tel value " 053-222333 " has blanks that must not reach the heading, and a fax of two spaces
// counts as empty. Each expected line starts with the blank that the test trims off before
// comparing.
void TestBillDocuments::headingHasOnlyTheClinicsContacts_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("fax");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("contact");
    QTest::newRow("all three") << " 053-222333 "
                               << "053-222334"
                               << "vet@velmora.co.th"
                               << " Tel. 053-222333 Fax. 053-222334 Email : vet@velmora.co.th";
    QTest::newRow("no telephone, a fax") << ""
                                         << "053-222334"
                                         << ""
                                         << " Fax. 053-222334";
    QTest::newRow("a telephone, no fax") << "053-222333"
                                         << "  "
                                         << ""
                                         << " Tel. 053-222333";
    QTest::newRow("e-mail only") << ""
                                 << ""
                                 << "vet@velmora.co.th"
                                 << " Email : vet@velmora.co.th";
    QTest::newRow("none") << ""
                          << ""
                          << ""
                          << "";
}

// For both the note and the receipt, finds the "โทร." label in the first page's header and takes
// the text right after it as the contact line. The label must be present even in the "none" row,
// where the text that follows must be empty.
void TestBillDocuments::headingHasOnlyTheClinicsContacts() {
    QFETCH(QString, tel);
    QFETCH(QString, fax);
    QFETCH(QString, email);
    QFETCH(QString, contact);
    BillingNoteData note = Note();
    note.clinic = Clinic(tel, fax, email);
    for (const ReportDocument& d : {BillingNoteDocument(note), BillReceiptDocument(note)}) {
        QVERIFY(d.isValid());
        const QStringList header = BandTexts(d, 0, BandKind::PageHeader);
        const qsizetype at = header.indexOf(QStringLiteral("โทร."));
        QVERIFY(at >= 0);
        // The heading prints no part for what the profile leaves empty (the
        // leading blank of the line does not print).
        QCOMPARE(header.value(at + 1), contact.trimmed());
        // The address: trimmed parts after one blank each.
        QVERIFY(header.contains(QStringLiteral("99 ถ.นิมมานเหมินท์ ต.สุเทพ อ.เมือง เชียงใหม่ 50200")));
    }
}

// The profile gives a padded name, an empty add2, an empty tel and a fax. The reader must trim the
// name, skip add2 in the address, print only " Fax. 053-1", and take the margins 7.5 and 12.0 from
// prn_top and prn_left.
void TestBillDocuments::clinicIsReadFromTheProfile() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(SetClinicProfile(clinic, {{QStringLiteral("of_name"), QStringLiteral(" คลินิกทดสอบ ")},
                                      {QStringLiteral("of_add1"), QStringLiteral("1 ถ.หนึ่ง")},
                                      {QStringLiteral("of_add2"), QString()},
                                      {QStringLiteral("of_add4"), QStringLiteral("ลำพูน")},
                                      {QStringLiteral("of_zip"), QStringLiteral("51000")},
                                      {QStringLiteral("of_tel"), QString()},
                                      {QStringLiteral("of_fax"), QStringLiteral("053-1")},
                                      {QStringLiteral("prn_top"), 7.5},
                                      {QStringLiteral("prn_left"), 12.0}}));
    // The vouchers' margins of the working settings are not the receipt's.
    QVERIFY(clinic.exec(QStringLiteral("update sevrsys set prn_top = 19, prn_left = 19")));
    // ReadBillClinic must return the profile's 7.5 and 12.0, not the 19 just written to sevrsys.
    BillClinic read;
    QString error;
    QVERIFY2(ReadBillClinic(clinic.db, &read, &error), qPrintable(error));
    QCOMPARE(read.clinic.name, QStringLiteral("คลินิกทดสอบ"));
    QCOMPARE(BillClinicAddress(read.clinic), QStringLiteral("1 ถ.หนึ่ง ลำพูน 51000"));
    QCOMPARE(read.clinic.contactLine(), QStringLiteral(" Fax. 053-1"));
    QCOMPARE(read.top, 7.5);
    QCOMPARE(read.left, 12.0);
}

// cust_add1 carries blanks at each end and cust_add2 is only blanks. The joined address keeps one
// blank between the trimmed, non-empty parts: "5 ซ.2", "เชียงใหม่", "50300".
void TestBillDocuments::customerAddressLeavesOutEmptyParts() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(InsertCustomer(clinic, QStringLiteral("C01"), QStringLiteral("ร้านเพ็ทช็อป"),
                           {{QStringLiteral("cust_add1"), QStringLiteral(" 5 ซ.2 ")},
                            {QStringLiteral("cust_add2"), QStringLiteral("  ")},
                            {QStringLiteral("cust_add4"), QStringLiteral("เชียงใหม่")},
                            {QStringLiteral("cust_zip"), QStringLiteral("50300")}}));
    QString address, error;
    QVERIFY(ReadCustomerAddress(clinic.db, QStringLiteral("C01"), &address, &error));
    QCOMPARE(address, QStringLiteral("5 ซ.2 เชียงใหม่ 50300"));
    // A customer code with no row still succeeds, with an empty address rather than an error.
    QVERIFY(ReadCustomerAddress(clinic.db, QStringLiteral("C99"), &address, &error));
    QCOMPARE(address, QString());
}

// Each row's kind also names its golden file, BILL_GOLDEN_DIR/<kind>.txt.
void TestBillDocuments::documentsMatchGoldenFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("billing note") << "note";
    QTest::newRow("receipt") << "receipt";
    QTest::newRow("billing report") << "receivables";
    QTest::newRow("report of bills received") << "payables";
}

// With the default three sales and four report lines, every document must fit one page before its
// dump is compared with the golden file.
void TestBillDocuments::documentsMatchGoldenFiles() {
    QFETCH(QString, kind);
    const ReportDocument d = Document(kind, Note());
    QVERIFY2(d.isValid(), qPrintable(d.errors().join(u'\n')));
    QCOMPARE(d.pageCount(), 1);
    VELMORA_VERIFY_INSIDE_BOXES(d);
    CompareWithGolden(d.dump(),
                      QStringLiteral(BILL_GOLDEN_DIR "/") + kind + QStringLiteral(".txt"));
}

void TestBillDocuments::longBillRunsOverPagesWithHeadAndFoot() {
    // Seventy sales spill onto a second page. Summing i from 1 to 70 gives 2485, and 100.005 ×
    // 2485 = 248512.425. The 35 odd lines each round up by half a cent, so the printed lines add
    // up to 248512.60.
    const BillingNoteData note = Note(70);
    // 100.005 x i rounds up on every odd i: the amount is the sum of the
    // figures printed, not of the stored totals.
    QCOMPARE(BillAmount(note.sales), 248512.60);
    for (const ReportDocument& d : {BillingNoteDocument(note), BillReceiptDocument(note)}) {
        QVERIFY(d.isValid());
        QVERIFY(d.pageCount() >= 2);
        // Every page carries the bill's number and its whole amount.
        for (int page = 0; page < d.pageCount(); ++page) {
            QVERIFY(HasText(d, page, QStringLiteral("66121C01")));
            const QStringList footer = BandTexts(d, page, BandKind::PageFooter);
            QVERIFY(footer.contains(QStringLiteral("248,512.60")));
            QVERIFY(footer.contains(QStringLiteral("< สองแสนสี่หมื่นแปดพัน ห้าร้อยสิบสองบาท หกสิบสตางค์ >")));
        }
        // Line numbers run on over the pages.
        const QStringList last = BandTexts(d, d.pageCount() - 1, BandKind::Detail);
        QVERIFY(last.contains(QStringLiteral("70")));
        QVERIFY(last.contains(QStringLiteral("SL011000070")));
        VELMORA_VERIFY_INSIDE_BOXES(d);
    }
}

// Thirty lines of 100.005 are stored as 3000.15 in total, but each prints as 100.01, so the
// summary must show 30 × 100.01 = 3,000.30. The heading's month comes from the key 56123S01:
// digits 56 give พ.ศ. 2556 and 12 gives ธันวาคม.
void TestBillDocuments::reportTotalsEveryBill() {
    // 100.005 rounds to 100.01 thirty times: the figures printed add up.
    BillReportData data{kPayablesReportTitle, QStringLiteral("56123S01"), {}};
    for (int i = 0; i < 30; ++i)
        data.lines.append({QStringLiteral("56123S01"), QStringLiteral("ก"), 100.005});
    const ReportDocument d = BillReportDocument(data);
    QVERIFY(d.isValid());
    const QStringList header = BandTexts(d, 0, BandKind::PageHeader);
    QCOMPARE(header, (QStringList{"รายงานรับ วางบิล", "เดือน ธันวาคม พ.ศ. 2556"}));
    const QStringList summary = BandTexts(d, d.pageCount() - 1, BandKind::Summary);
    QCOMPARE(summary, (QStringList{"รวมเป็นเงิน", "3,000.30"}));
    // A short report is a single page, so its footer shows page number 1.
    QCOMPARE(BandTexts(d, 0, BandKind::PageFooter), (QStringList{"หน้า", "1"}));
}

// Finds the receipt's title on page 0 twice, with margins (0, 0) and with (14, 6). Its top-left
// corner must shift by exactly those millimetres, which shows the receipt is placed at the
// profile's margins.
void TestBillDocuments::receiptStandsAtTheProfilesMargins() {
    BillingNoteData note = Note();
    // Returns a null rectangle when the title is not on the page, and the isNull check below
    // relies on that.
    const auto titleBox = [](const ReportDocument& d) {
        for (const PlacedItem& item : d.items(0))
            if (item.text == QStringLiteral("ใบเสร็จรับเงิน"))
                return item.rectMm;
        return QRectF();
    };
    note.clinic.top = 0;
    note.clinic.left = 0;
    const QRectF origin = titleBox(BillReceiptDocument(note));
    note.clinic.top = 6;
    note.clinic.left = 14;
    const QRectF moved = titleBox(BillReceiptDocument(note));
    QVERIFY(!origin.isNull());
    QCOMPARE(moved.topLeft() - origin.topLeft(), QPointF(14, 6));
    // The billing note keeps its own margins whatever the profile says.
    const auto noteTitle = [&note](double left) {
        note.clinic.left = left;
        const ReportDocument d = BillingNoteDocument(note);
        for (const PlacedItem& item : d.items(0))
            if (item.text == QStringLiteral("ใบวางบิล"))
                return item.rectMm.left();
        return -1.0;
    };
    QCOMPARE(noteTitle(0), noteTitle(14));
}

// Writes each of the four documents as a PDF into a temporary folder. Any failure reason from
// WritesPdfWithThaiFont is reported with the kind in front.
void TestBillDocuments::pdfsCarryTheThaiFont() {
    QTemporaryDir dir;
    for (const char* name : {"note", "receipt", "receivables", "payables"}) {
        const QString kind = QString::fromLatin1(name);
        QString why;
        QVERIFY2(WritesPdfWithThaiFont(Document(kind, Note()), dir.filePath(kind + ".pdf"), &why),
                 qPrintable(kind + QStringLiteral(": ") + why));
    }
}

QTEST_MAIN(TestBillDocuments)
#include "test_bill_documents.moc"
