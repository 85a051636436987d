/*
 * Drives a ticket window in tests through its named child widgets: reading the shown voucher
 * number, browsing with the arrow buttons, entering lines and reading the lines grid.
 */
#include "support/ticket_window_input.h"

#include "support/ticket_fixture.h"
#include "support/widget_input.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

namespace velmora::test {

QString ShownNumber(QWidget* window) {
    return Child<QLineEdit>(window, "voucherEdit")->text();
}

// Rewinds until a click on previous no longer changes the number, then steps forward collecting
// each number until next stops changing it: with tickets 1, 2, 3 showing 2, it returns 1, 2, 3.
QStringList Browsed(QWidget* window) {
    // The arrows stay enabled at either end; a refused click means the
    // window is not browsing, which the caller's comparison then shows.
    QString before;
    while (ShownNumber(window) != before) {
        before = ShownNumber(window);
        if (!ClickButton(window, QStringLiteral("previousButton")))
            return {QStringLiteral("(previousButton refused)")};
    }
    QStringList shown = {ShownNumber(window)};
    for (;;) {
        if (!ClickButton(window, QStringLiteral("nextButton")))
            return shown << QStringLiteral("(nextButton refused)");
        if (ShownNumber(window) == shown.last())
            return shown;
        shown << ShownNumber(window);
    }
}

// A failed QVERIFY returns only from this helper; the calling test carries on unless it checks for
// the failure.
void AddLine(QWidget* window, const QString& code, const QString& qty) {
    QVERIFY(ClickButton(window, QStringLiteral("addLineButton")));
    auto* search = Child<QLineEdit>(window, "productSearchEdit");
    TypeText(search, code);
    PressEnter(search);
    TypeText(Child<QLineEdit>(window, "quantityEdit"), qty);
    QVERIFY(ClickButton(window, QStringLiteral("saveLineButton")));
}

QStringList GridColumn(QWidget* window, int column) {
    auto* grid = Child<QTableWidget>(window, "linesTable");
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts << grid->item(r, column)->text();
    return texts;
}

// visualItemRect gives viewport coordinates, so the click goes to the viewport at the centre of
// the row's first cell.
void ClickLine(QWidget* window, int row) {
    auto* grid = Child<QTableWidget>(window, "linesTable");
    const QRect cell = grid->visualItemRect(grid->item(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

double AddLineElsewhere(TempClinic& clinic, QWidget* shown, QWidget* other, const QString& servNo,
                        const QString& shownTotal, const QString& code, const QString& qty) {
    // The checks sit in a lambda because QCOMPARE's bare return cannot compile in a function that
    // returns double.
    [&] {
        QCOMPARE(ShownNumber(shown), servNo);
        QCOMPARE(ShownNumber(other), servNo);
        QCOMPARE(Child<QLineEdit>(shown, "totalEdit")->text(), shownTotal);
    }();
    AddLine(other, code, qty);
    // The stored total after the other window's save, for comparing with what the first window
    // shows.
    return TicketColumn(clinic, servNo, QStringLiteral("total")).toDouble();
}

void VerifyPrinted(const QStringList& texts, const QStringList& present, const QString& absent) {
    // Each failure message shows the text sought and every text joined by '|'.
    for (const QString& text : present)
        QVERIFY2(texts.contains(text),
                 qPrintable(text + QStringLiteral(" in ") + texts.join(u'|')));
    QVERIFY2(!texts.contains(absent),
             qPrintable(absent + QStringLiteral(" in ") + texts.join(u'|')));
}

} // namespace velmora::test
