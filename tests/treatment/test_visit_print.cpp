/*
 * Checks printing the visit shown in the visit window: when the print button is enabled, the page
 * size and texts of the layout set in sevrsys at the moment of printing, and that printed and
 * cash-page amounts come from the stored visit after another window changed it. It also covers a
 * cash-drawer port that cannot be opened and a layout value with no document. setPreview hands
 * each ReportDocument to a callback instead of a printer, so the tests keep or count what would
 * have printed.
 */
#include "common/number_mask.h"
#include "print/report_document.h"
#include "support/product_rows.h"
#include "support/ticket_fixture.h"
#include "support/widget_input.h"
#include "tickets/receipt_form.h"
#include "treatment/ui/visit_window.h"
#include "visit_test_util.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <optional>

using namespace velmora;
using namespace velmora::test;

namespace {

bool PrintEnabled(QWidget* window) {
    return Child<QPushButton>(window, "voucherPrintButton")->isEnabled();
}

// Two visits of A001 with lines worth 350.00 and 120.00 on the last.
void SeedPrintableVisits(TempClinic& clinic) {
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001"), QStringLiteral("CLN01000002")});
    // One at 350 plus two at 60 make the 470.00 the tests look for; StoreTicketTotals then writes
    // the totals onto the visit.
    QVERIFY(InsertTicketLine(clinic, QStringLiteral("CLN01000002"), QStringLiteral("G001"), 1, 350,
                             {{QStringLiteral("descrip"), QStringLiteral("อาบน้ำตัดขน")}}));
    QVERIFY(InsertTicketLine(clinic, QStringLiteral("CLN01000002"), QStringLiteral("M001"), 2, 60,
                             {{QStringLiteral("descrip"), QStringLiteral("ยาถ่ายพยาธิ")}}));
    QVERIFY(StoreTicketTotals(clinic, QStringLiteral("CLN01000002")));
}

} // namespace

class TestVisitPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printNeedsAVisitShown();
    void printsTheShownVisitInTheLayoutChosenNow_data();
    void printsTheShownVisitInTheLayoutChosenNow();
    void paperAndPaymentTakeTheStoredVisit_data();
    void paperAndPaymentTakeTheStoredVisit();
    void drawerFaultIsShownAndPrintingGoesOn();
    void layoutWithoutADocumentPrintsNothing();
};

void TestVisitPrint::printNeedsAVisitShown() {
    TempClinic clinic;
    SeedVisitClinic(clinic);
    {
        auto w = OpenVisitWindow(clinic);
        // With no visit stored there is nothing to print, so the button starts disabled.
        QVERIFY(!PrintEnabled(w.get()));
    }
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    auto w = OpenVisitWindow(clinic);
    QVERIFY(PrintEnabled(w.get()));
    // Not while the visit is edited; again once the edit is cancelled.
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    QVERIFY(!PrintEnabled(w.get()));
    QVERIFY(ClickButton(w.get(), QStringLiteral("cancelButton")));
    QVERIFY(PrintEnabled(w.get()));
}

// paper1 is the layout setting and the size is in millimetres, 215.9 by 139.7 being half of the
// 215.9 by 279.4 sheet. The delivery-note row expects the number printed with dashes.
void TestVisitPrint::printsTheShownVisitInTheLayoutChosenNow_data() {
    QTest::addColumn<QString>("paper1");
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<QString>("number");
    QTest::newRow("half-page") << "0" << QSizeF(215.9, 139.7) << "CLN01000002";
    QTest::newRow("delivery note") << "3" << QSizeF(215.9, 279.4) << "CLN0-1-000002";
    QTest::newRow("grouped") << "5" << QSizeF(215.9, 144.3) << "CLN01000002";
}

void TestVisitPrint::printsTheShownVisitInTheLayoutChosenNow() {
    QFETCH(QString, paper1);
    QFETCH(QSizeF, paper);
    QFETCH(QString, number);
    TempClinic clinic;
    SeedPrintableVisits(clinic);
    auto w = OpenVisitWindow(clinic);
    std::optional<ReportDocument> printed;
    // The callback copies the document into the optional, so an empty optional afterwards means
    // nothing was printed.
    w->setPreview([&printed](const ReportDocument& doc) { printed = doc; });
    // Chosen in the settings after the window opened.
    QVERIFY(clinic.exec(QStringLiteral("update sevrsys set paper1 = :paper1, line2 = :line2"),
                        {{QStringLiteral("paper1"), paper1.toInt()},
                         {QStringLiteral("line2"), QStringLiteral("ใบเสร็จรับเงิน/ใบกำกับภาษี")}}));
    QCOMPARE(ShownNumber(w.get()), QStringLiteral("CLN01000002"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("voucherPrintButton")));
    QVERIFY(printed);
    QVERIFY2(printed->isValid(), qPrintable(printed->errors().join(u'\n')));
    QCOMPARE(printed->pageSizeMm(), paper);
    const QStringList texts = printed->texts();
    // Each expected text must appear among the document's texts: the title set in line2, the
    // number, the subject name, the 470.00 total and that total written in words.
    for (const QString& text :
         {QStringLiteral("ใบเสร็จรับเงิน/ใบกำกับภาษี"), number, QStringLiteral("โบ้"),
          QStringLiteral("470.00"), QStringLiteral("< สี่ร้อยเจ็ดสิบบาทถ้วน>")})
        QVERIFY2(texts.contains(text),
                 qPrintable(text + QStringLiteral(" in ") + texts.join(u'|')));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
}

void TestVisitPrint::paperAndPaymentTakeTheStoredVisit_data() {
    QTest::addColumn<QString>("paper1"); // empty: the cash page
    QTest::newRow("half-page") << "0";
    QTest::newRow("half-page with codes") << "1";
    QTest::newRow("full page") << "2";
    QTest::newRow("delivery note") << "3";
    QTest::newRow("slip") << "4";
    QTest::newRow("grouped") << "5";
    QTest::newRow("cash page") << "";
}

void TestVisitPrint::paperAndPaymentTakeTheStoredVisit() {
    QFETCH(QString, paper1);
    TempClinic clinic;
    SeedPrintableVisits(clinic);
    // E01 sells at 15.0, so two of them add 30 to the 470, giving the 500 stored total.
    QVERIFY(InsertProduct(clinic, QStringLiteral("E01"), QStringLiteral("ยาหยอดหู"),
                          {{QStringLiteral("cut_stock"), QStringLiteral("0")},
                           {QStringLiteral("pro_sprice"), 15.0}}));
    if (!paper1.isEmpty())
        QVERIFY(clinic.exec(QStringLiteral("update sevrsys set paper1 = :paper1"),
                            {{QStringLiteral("paper1"), paper1.toInt()}}));
    // Window A shows the visit at 470.00; window B then adds a line to it.
    auto a = OpenVisitWindow(clinic);
    auto b = OpenVisitWindow(clinic);
    // AddLineElsewhere has window B add two E01 while window A still shows 470.00, and returns the
    // total then stored for the visit.
    const double stored =
        AddLineElsewhere(clinic, a.get(), b.get(), QStringLiteral("CLN01000002"),
                         QStringLiteral("470.00"), QStringLiteral("E01"), QStringLiteral("2"));
    QCOMPARE(stored, 500.0);
    // Paper and cash page must both show the stored 500 formatted with the receipt amount mask,
    // not the 470.00 window A last showed.
    const QString total = FormatMask(stored, kReceiptAmountMask);
    if (paper1.isEmpty()) {
        QVERIFY(ClickButton(a.get(), QStringLiteral("cashButton")));
        QCOMPARE(Child<QLineEdit>(a.get(), "amountDueEdit")->text(), total);
    } else {
        VerifyPrinted(PrintedTexts(a.get()),
                      {QStringLiteral("ยาหยอดหู"), total, AmountInWordsLine(stored)},
                      QStringLiteral("470.00"));
    }
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
}

void TestVisitPrint::drawerFaultIsShownAndPrintingGoesOn() {
    TempClinic clinic;
    SeedPrintableVisits(clinic);
    // COM2 names a device this machine does not have.
    clinic.ctx.local.serialPorts = {QStringLiteral("/dev/null-com1"),
                                    clinic.dataFolder() + QStringLiteral("/no-such-port")};
    // com_port picks from serialPorts by number, so COM2 is the second entry, a path that does not
    // exist in the data folder.
    QVERIFY(clinic.exec(QStringLiteral("update sevrsys set com_port = '2', paper1 = 0")));
    auto w = OpenVisitWindow(clinic);
    int printed = 0;
    w->setPreview([&printed](const ReportDocument&) { ++printed; });
    QVERIFY(ClickButton(w.get(), QStringLiteral("voucherPrintButton")));
    // The preview still receives the document once, and exactly one warning follows, starting with
    // the drawer message and naming COM2.
    QCOMPARE(printed, 1);
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    QCOMPARE(clinic.dialogs.shown.first().kind, QStringLiteral("warning"));
    QVERIFY2(clinic.dialogs.lastText().startsWith(QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้")) &&
                 clinic.dialogs.lastText().contains(QStringLiteral("COM2")),
             qPrintable(clinic.dialogs.lastText()));
}

void TestVisitPrint::layoutWithoutADocumentPrintsNothing() {
    TempClinic clinic;
    SeedPrintableVisits(clinic);
    // Unlike the values 0 to 5 used above, paper1 6 yields no document, so the callback is never
    // called and no dialog is shown.
    QVERIFY(clinic.exec(QStringLiteral("update sevrsys set paper1 = 6")));
    auto w = OpenVisitWindow(clinic);
    int printed = 0;
    w->setPreview([&printed](const ReportDocument&) { ++printed; });
    QVERIFY(ClickButton(w.get(), QStringLiteral("voucherPrintButton")));
    QCOMPARE(printed, 0);
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestVisitPrint)
#include "test_visit_print.moc"
