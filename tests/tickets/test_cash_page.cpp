// The cash page the visit and the counter sale share: the payment against the
// amount due, the change, and when the cash drawer opens.
#include "devices/pseudo_terminal.h"
#include "support/missing_tool.h"
#include "support/temp_clinic.h"
#include "support/widget_input.h"
#include "tickets/cash_tender.h"
#include "tickets/ui/cash_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

QString Box(QWidget* page, const char* name) {
    return Child<QLineEdit>(page, name)->text();
}

// Types the payment and presses Enter in "รับมา".
void Pay(QWidget* page, const QString& received) {
    // TypeText selects the box's text first, so the payment replaces whatever the box held before.
    auto* box = Child<QLineEdit>(page, "receivedEdit");
    TypeText(box, received);
    PressEnter(box);
}

} // namespace

class TestCashPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tender_data();
    void tender();
    void pageOpensOnTheAmountDue();
    void acceptedPaymentShowsTheChange_data();
    void acceptedPaymentShowsTheChange();
    void wrongPaymentIsTypedAgain_data();
    void wrongPaymentIsTypedAgain();
    void drawerOpensByPortAndLevel_data();
    void drawerOpensByPortAndLevel();
    void drawerThatCannotOpenIsReported();
};

// Each row gives the amount due, the text typed, whether TenderCash accepts it and the change it
// gives; every refused row expects a change of 0.
void TestCashPage::tender_data() {
    QTest::addColumn<double>("due");
    QTest::addColumn<QString>("received");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("change");
    QTest::newRow("exactly the due") << 350.0 << "350" << true << 0.0;
    QTest::newRow("more") << 350.0 << "500.00" << true << 150.0;
    // The commas are dropped before comparing: 1,000.00 against 999.5 leaves a change of 0.5.
    QTest::newRow("with the mask's commas") << 999.5 << "1,000.00" << true << 0.5;
    QTest::newRow("one satang short") << 350.0 << "349.99" << false << 0.0;
    // 0.1 + 0.2 is 0.30000000000000004 as a double: paying the shown 0.30 is enough.
    QTest::newRow("a binary fraction above the shown due") << 0.1 + 0.2 << "0.30" << true << 0.0;
    // Shown as 2.68: 2.67 is short, 2.68 is the due.
    QTest::newRow("below the due as shown") << 2.675 << "2.67" << false << 0.0;
    QTest::newRow("the due as shown") << 2.675 << "2.68" << true << 0.0;
    QTest::newRow("nothing due, nothing paid") << 0.0 << "0" << true << 0.0;
    // A bill discount above the sum leaves the clinic owing the difference.
    QTest::newRow("a negative due") << -40.0 << "0" << true << 40.0;
    // Even with the clinic owing money, a negative payment is refused.
    QTest::newRow("a negative payment") << -40.0 << "-10" << false << 0.0;
    // Text that is not a number, an empty box and a comma outside a thousands position are refused
    // whatever is due.
    QTest::newRow("letters") << 10.0 << "สิบ" << false << 0.0;
    QTest::newRow("empty") << 0.0 << "" << false << 0.0;
    QTest::newRow("misplaced comma") << 10.0 << "1,00" << false << 0.0;
}

// TenderCash is called without the page, so the rule is checked apart from the widgets; the change
// is compared as a double.
void TestCashPage::tender() {
    QFETCH(double, due);
    QFETCH(QString, received);
    QFETCH(bool, accepted);
    QFETCH(double, change);
    const CashTender t = TenderCash(due, received);
    QCOMPARE(t.accepted, accepted);
    QCOMPARE(t.change, change);
}

void TestCashPage::pageOpensOnTheAmountDue() {
    TempClinic clinic;
    CashPage page(clinic.ctx);
    page.show();
    // Left from an earlier payment: the page starts afresh.
    page.start(10, QStringLiteral("0"));
    Pay(&page, QStringLiteral("20"));
    page.start(1234.5, QStringLiteral("0"));
    // The due goes through the page's amount mask: 1234.5 is shown with a thousands comma and two
    // decimals.
    QCOMPARE(Box(&page, "amountDueEdit"), QStringLiteral("1,234.50"));
    QCOMPARE(Box(&page, "receivedEdit"), QStringLiteral("0"));
    QCOMPARE(Box(&page, "changeEdit"), QStringLiteral("0"));
    // The drawer picture shows only after a drawer has opened, so a fresh page keeps it hidden.
    QVERIFY(!Child<QLabel>(&page, "drawerPictureLabel")->isVisible());
    QCOMPARE(page.focusWidget(), Child<QWidget>(&page, "receivedEdit"));
    // The trailing space belongs to the expected caption.
    QCOMPARE(Child<QPushButton>(&page, "finishCashButton")->text(), QStringLiteral("จบการรับเงิน "));
    // Finish emits finished once even though nothing has been paid against the due.
    QSignalSpy finished(&page, &CashPage::finished);
    QVERIFY(ClickButton(&page, QStringLiteral("finishCashButton")));
    QCOMPARE(finished.size(), 1);
}

void TestCashPage::acceptedPaymentShowsTheChange_data() {
    QTest::addColumn<double>("due");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("change");
    // The change is shown through the mask with two decimals, while the received box keeps exactly
    // the text typed.
    QTest::newRow("received = due") << 850.25 << "850.25"
                                    << "0.00";
    QTest::newRow("a note too many") << 850.25 << "1000"
                                     << "149.75";
    QTest::newRow("large") << 12500.0 << "20,000.00"
                           << "7,500.00";
}

void TestCashPage::acceptedPaymentShowsTheChange() {
    QFETCH(double, due);
    QFETCH(QString, received);
    QFETCH(QString, change);
    TempClinic clinic;
    CashPage page(clinic.ctx);
    page.show();
    page.start(due, QStringLiteral("0"));
    Pay(&page, received);
    QCOMPARE(Box(&page, "changeEdit"), change);
    QCOMPARE(Box(&page, "receivedEdit"), received);
    // An accepted payment moves the focus to the finish button and shows no dialog.
    QCOMPARE(page.focusWidget(), Child<QWidget>(&page, "finishCashButton"));
    QCOMPARE(clinic.dialogs.texts(), QStringList());
}

void TestCashPage::wrongPaymentIsTypedAgain_data() {
    QTest::addColumn<QString>("received");
    QTest::newRow("short") << "99.99";
    QTest::newRow("not a number") << "1o0";
    QTest::newRow("empty") << "";
}

void TestCashPage::wrongPaymentIsTypedAgain() {
    QFETCH(QString, received);
    TempClinic clinic;
    clinic.session.user_level = 1;
    CashPage page(clinic.ctx);
    page.show();
    page.start(100, QStringLiteral("0"));
    Pay(&page, received);
    // A refused payment shows one message, sets the received box to 0.00, leaves the change at 0
    // and puts the focus back in the received box.
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("จำนวนเงินที่ชำระไม่ถูกต้อง...")});
    QCOMPARE(Box(&page, "receivedEdit"), QStringLiteral("0.00"));
    QCOMPARE(Box(&page, "changeEdit"), QStringLiteral("0"));
    QCOMPARE(page.focusWidget(), Child<QWidget>(&page, "receivedEdit"));
    // Typed again, right this time.
    Pay(&page, QStringLiteral("100"));
    QCOMPARE(Box(&page, "changeEdit"), QStringLiteral("0.00"));
    // Still the single dialog: the correct second payment adds none.
    QCOMPARE(clinic.dialogs.shown.size(), 1);
}

// Port "3" opens the drawer at every level except 4; port "0" means no drawer at any level.
void TestCashPage::drawerOpensByPortAndLevel_data() {
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("opens");
    for (int level = 1; level <= 5; ++level)
        QTest::addRow("COM3, level %d", level) << "3" << level << (level != 4);
    for (int level : {1, 5})
        QTest::addRow("no drawer, level %d", level) << "0" << level << false;
}

void TestCashPage::drawerOpensByPortAndLevel() {
    QFETCH(QString, port);
    QFETCH(int, level);
    QFETCH(bool, opens);
    // DrawerOpensFor is checked first on its own, so the rule is tested even where no pseudo
    // terminal can be made.
    QCOMPARE(DrawerOpensFor(port, level), opens);
    PseudoTerminal pty;
    // Only under CI does a missing pseudo terminal fail the test outright.
    if (!pty.isValid() && UnderCi())
        QFAIL(qPrintable(pty.error()));
    // Without a device the amounts are still checked, with no drawer.
    const QString used = pty.isValid() ? port : QStringLiteral("0");
    TempClinic clinic;
    clinic.session.user_level = level;
    // Every COM port leads to the one device, so any byte sent shows up there.
    clinic.ctx.local.serialPorts = QStringList(8, pty.deviceName());
    CashPage page(clinic.ctx);
    page.show();
    page.start(200, used);
    Pay(&page, QStringLiteral("200"));
    QCOMPARE(Box(&page, "changeEdit"), QStringLiteral("0.00"));
    QCOMPARE(clinic.dialogs.texts(), QStringList());
    bool closed = false;
    if (pty.isValid()) {
        // An opening drawer receives exactly the byte "0" and the picture shows; a drawer that
        // does not open receives nothing and the picture stays hidden.
        QCOMPARE(pty.received(&closed), opens ? QByteArray("0") : QByteArray());
        QCOMPARE(Child<QLabel>(&page, "drawerPictureLabel")->isVisible(), opens);
    }
    // A refused payment never opens it.
    page.start(200, used);
    Pay(&page, QStringLiteral("199"));
    if (pty.isValid())
        QCOMPARE(pty.received(&closed, 200), QByteArray());
    QVERIFY(!Child<QLabel>(&page, "drawerPictureLabel")->isVisible());
    if (!pty.isValid())
        VELMORA_MISSING_TOOL(pty.error());
}

// Each of the eight ports leads to a file that does not exist in a fresh temporary folder, so
// opening the drawer fails; the message names the port chosen, COM2, and that path.
void TestCashPage::drawerThatCannotOpenIsReported() {
    TempClinic clinic;
    clinic.session.user_level = 2;
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("ttyMissing"));
    clinic.ctx.local.serialPorts = QStringList(8, missing);
    CashPage page(clinic.ctx);
    page.show();
    page.start(50, QStringLiteral("2"));
    Pay(&page, QStringLiteral("100"));
    // The payment stands; the drawer's trouble is said and the page carries on.
    QCOMPARE(Box(&page, "changeEdit"), QStringLiteral("50.00"));
    QCOMPARE(clinic.dialogs.shown.size(), 1);
    // The trouble is reported as a warning, while the change of 50.00 and the move of the focus to
    // finish are kept as for any accepted payment.
    QCOMPARE(clinic.dialogs.shown.first().kind, QStringLiteral("warning"));
    QVERIFY2(clinic.dialogs.lastText().startsWith(
                 QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้\nเปิดพอร์ต COM2 (%1) ไม่ได้: ").arg(missing)),
             qPrintable(clinic.dialogs.lastText()));
    QVERIFY(!Child<QLabel>(&page, "drawerPictureLabel")->isVisible());
    QCOMPARE(page.focusWidget(), Child<QWidget>(&page, "finishCashButton"));
}

QTEST_MAIN(TestCashPage)
#include "test_cash_page.moc"
