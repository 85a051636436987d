// The reorder-point list: the quantity on hand by the stock rule over all lots
// and any letter case of the code, which products it prints, its order, the
// window's choice and report, and the plan of its one grouped statement.
#include "accounts/bill_fixture.h"
#include "print/document_checks.h"
#include "print/print_test_util.h"
#include "reports/reorder_report.h"
#include "reports/ui/reorder_window.h"
#include "support/product_rows.h"
#include "support/widget_input.h"

#include <QRadioButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Product codes of the result, in its order.
QStringList Codes(const ReorderResult& r) {
    QStringList out;
    for (const ReorderItem& i : r.items)
        out << i.proNo;
    return out;
}

// Products D00001 upward with names in 50 mg steps and distinct third and fourth values, used only
// for the golden.
ReorderResult ReorderSample(int products) {
    ReorderResult r;
    for (int i = 1; i <= products; ++i)
        r.items.append({QStringLiteral("D%1").arg(i, 5, 10, QLatin1Char('0')),
                        QStringLiteral("อะม็อกซีซิลลิน %1 มก. (เม็ด)").arg(i * 50), 10.0 + i, i * 0.5});
    return r;
}

} // namespace

class TestReorderReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onHandBelowReorderPointIsPrinted_data();
    void onHandBelowReorderPointIsPrinted();
    void lotsAndLetterCaseAddUp();
    void sortedByCodeOrName();
    void windowPreviewsInTheChosenOrder();
    void emptyListPrintsItsHeaders();
    void documentMatchesGoldenFile();
    void statementReadsTheLineIndexes();
};

// On hand works out to 3 below. A product prints only when that is strictly below its reorder
// point, so 3 against 3 stays out.
void TestReorderReport::onHandBelowReorderPointIsPrinted_data() {
    QTest::addColumn<double>("reorderPoint");
    QTest::addColumn<bool>("printed");
    QTest::newRow("3 on hand, reorder point 4") << 4.0 << true;
    QTest::newRow("3 on hand, reorder point 3") << 3.0 << false;
    QTest::newRow("3 on hand, reorder point 2") << 2.0 << false;
}

void TestReorderReport::onHandBelowReorderPointIsPrinted() {
    QFETCH(double, reorderPoint);
    QFETCH(bool, printed);
    TempClinic clinic;
    // The product's own total of 5 counts with the posted movements: 5 + 10 - 12 = 3.
    QVERIFY(
        InsertProduct(clinic, "P01", "ยาหยอดหู", {{"pro_total", 5}, {"pro_rorder", reorderPoint}}));
    QVERIFY(InsertReceipt(clinic, "P01", "L1", 10));
    QVERIFY(InsertIssue(clinic, "P01", "L1", 12));
    // Lines not posted to stock do not count.
    QVERIFY(InsertReceipt(clinic, "P01", "L1", 100, 0));
    QVERIFY(InsertIssue(clinic, "P01", "L1", 100, 0));
    const ReorderResult r = SelectReorderItems(clinic.db, ReorderOrder::Code);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(Codes(r), printed ? QStringList{"P01"} : QStringList{});
    const ReportDocument d = ReorderDocument(r);
    QVERIFY(d.isValid());
    // Detail texts are code, name, reorder point and on hand; the reorder point prints as
    // QString::number gives it, so 4 rather than 4.00.
    if (printed)
        QCOMPARE(BandTexts(d, 0, BandKind::Detail),
                 (QStringList{"P01", "ยาหยอดหู", QString::number(reorderPoint), "3"}));
    else
        QVERIFY(BandTexts(d, 0, BandKind::Detail).isEmpty());
}

// Codes that differ only in letter case, with receipts in three lots, all add to Ab1: 1 + 4 + 6 +
// 2.5 - 3 - 0.5 = 10, which is below 20.
void TestReorderReport::lotsAndLetterCaseAddUp() {
    TempClinic clinic;
    QVERIFY(InsertProduct(clinic, "Ab1", "วิตามินรวม", {{"pro_total", 1}, {"pro_rorder", 20}}));
    QVERIFY(InsertProduct(clinic, "B2", "ผ้าพันแผล", {{"pro_total", 0}, {"pro_rorder", 1}}));
    QVERIFY(InsertReceipt(clinic, "Ab1", "L1", 4));
    QVERIFY(InsertReceipt(clinic, "AB1", "L2", 6));
    QVERIFY(InsertReceipt(clinic, "ab1", "L3", 2.5));
    QVERIFY(InsertIssue(clinic, "aB1", "L2", 3));
    QVERIFY(InsertIssue(clinic, "Ab1", "L1", 0.5));
    QVERIFY(InsertReceipt(clinic, "B2", "L1", 2)); // 2 on hand: not below 1
    const ReorderResult r = SelectReorderItems(clinic.db, ReorderOrder::Code);
    QCOMPARE(Codes(r), QStringList{"Ab1"});
    QCOMPARE(r.items[0].onHand, 1 + 4 + 6 + 2.5 - 3 - 0.5);
    QCOMPARE(r.items[0].reorderPoint, 20.0);
}

// With no movements, on hand is the product total. B2 at 9 is not below 5, while 0, 0 and 1 are.
// By name the order is ก้อนสำลี, ขวดยา, ยาแก้ปวด.
void TestReorderReport::sortedByCodeOrName() {
    TempClinic clinic;
    QVERIFY(InsertProduct(clinic, "C3", "ก้อนสำลี", {{"pro_total", 0}, {"pro_rorder", 5}}));
    QVERIFY(InsertProduct(clinic, "A1", "ยาแก้ปวด", {{"pro_total", 0}, {"pro_rorder", 5}}));
    QVERIFY(InsertProduct(clinic, "B2", "ขี้ผึ้ง", {{"pro_total", 9}, {"pro_rorder", 5}}));
    QVERIFY(InsertProduct(clinic, "D4", "ขวดยา", {{"pro_total", 1}, {"pro_rorder", 5}}));
    QCOMPARE(Codes(SelectReorderItems(clinic.db, ReorderOrder::Code)),
             (QStringList{"A1", "C3", "D4"}));
    QCOMPARE(Codes(SelectReorderItems(clinic.db, ReorderOrder::Name)),
             (QStringList{"C3", "D4", "A1"}));
}

void TestReorderReport::windowPreviewsInTheChosenOrder() {
    TempClinic clinic;
    QVERIFY(InsertProduct(clinic, "A1", "ยาแก้ปวด", {{"pro_total", 0}, {"pro_rorder", 5}}));
    QVERIFY(InsertProduct(clinic, "C3", "ก้อนสำลี", {{"pro_total", 0}, {"pro_rorder", 5}}));
    ReorderWindow w(clinic.ctx);
    QList<ReportDocument> previews;
    // The preview hook collects each document instead of showing it.
    w.setPreview([&previews](const ReportDocument& d) { previews.append(d); });
    w.show();
    QCOMPARE(w.objectName(), QStringLiteral("TPoint"));
    // Code order is the starting choice.
    QVERIFY(Child<QRadioButton>(&w, "codeRadio")->isChecked());
    QVERIFY(ClickButton(&w, "reportButton"));
    // A receipt made while the window is open counts at the next report.
    QVERIFY(InsertReceipt(clinic, "a1", "L1", 5));
    QTest::mouseClick(Child<QRadioButton>(&w, "nameRadio"), Qt::LeftButton);
    QVERIFY(ClickButton(&w, "reportButton"));
    // With 5 received, A1 is no longer below 5, so the name-ordered second preview lists only C3.
    QCOMPARE(previews.size(), 2);
    QCOMPARE(BandTexts(previews[0], 0, BandKind::Detail),
             (QStringList{"A1", "ยาแก้ปวด", "5", "0", "C3", "ก้อนสำลี", "5", "0"}));
    QCOMPARE(BandTexts(previews[1], 0, BandKind::Detail), (QStringList{"C3", "ก้อนสำลี", "5", "0"}));
}

void TestReorderReport::emptyListPrintsItsHeaders() {
    // A default-constructed result still makes one page with the title, page number and column
    // captions.
    const ReportDocument d = ReorderDocument({});
    QVERIFY(d.isValid());
    QCOMPARE(d.pageCount(), 1);
    QCOMPARE(
        BandTexts(d, 0, BandKind::PageHeader),
        (QStringList{kReorderTitle, "หน้า", "1", "รหัส", "ชื่อยา - เวชภัณฑ์", "จำนวนต่ำสุด", "จำนวนที่มี"}));
}

void TestReorderReport::documentMatchesGoldenFile() {
    // 60 products make more than one page, so the golden also holds a page break.
    const ReportDocument d = ReorderDocument(ReorderSample(60));
    QVERIFY(d.isValid());
    QVERIFY(d.pageCount() > 1);
    VELMORA_VERIFY_INSIDE_BOXES(d);
    CompareWithGolden(d.dump(), GoldenFileBeside(__FILE__, QStringLiteral("reorder.txt")));
}

void TestReorderReport::statementReadsTheLineIndexes() {
    TempClinic clinic;
    // The statement binds nothing; its plan must read both line tables through covering indexes.
    const QString plan = QueryPlan(clinic, ReorderStatement(ReorderOrder::Code), {});
    QVERIFY2(plan.contains(QStringLiteral("COVERING INDEX ix_order1_received")), qPrintable(plan));
    QVERIFY2(plan.contains(QStringLiteral("COVERING INDEX ix_service1_issued")), qPrintable(plan));
    // One statement: no correlated look-up per product.
    QVERIFY2(!plan.contains(QStringLiteral("CORRELATED")), qPrintable(plan));
}

// QTEST_MAIN supplies main() and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestReorderReport)
#include "test_reorder_report.moc"
