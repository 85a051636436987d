#pragma once

#include "print/report_document.h"
#include "support/temp_clinic.h"
#include "support/widget_input.h"

#include <QString>
#include <QStringList>
#include <QtTest>

#include <optional>

class QWidget;

namespace velmora::test {

// What the window tests of the visit and the counter sale do and read on
// the ticket window they share.

// The voucher number the window shows.
QString ShownNumber(QWidget* window);

// Every voucher number the navigator reaches, from the first.
QStringList Browsed(QWidget* window);

// Adds a line through the line panel: the product found by its code, the
// quantity typed, saved. The panel stays open when the save is refused.
void AddLine(QWidget* window, const QString& code, const QString& qty);

// The texts of one column of the lines grid.
QStringList GridColumn(QWidget* window, int column);

// A click on a line of the lines grid, as the drug labels take it.
void ClickLine(QWidget* window, int row);

// Window `shown` shows the ticket `servNo` at `shownTotal` in its totals
// bar; window `other` then adds `qty` of the product `code` to it, as a
// second window or computer would. Returns the ticket's total as stored now.
double AddLineElsewhere(TempClinic& clinic, QWidget* shown, QWidget* other, const QString& servNo,
                        const QString& shownTotal, const QString& code, const QString& qty);

// The texts a ticket window prints with "ใบสำคัญ", caught by its preview;
// the test fails when it prints nothing or a faulty document.
template <typename Window> QStringList PrintedTexts(Window* window) {
    std::optional<ReportDocument> printed;
    window->setPreview([&printed](const ReportDocument& doc) { printed = doc; });
    [&] {
        QVERIFY(ClickButton(window, QStringLiteral("voucherPrintButton")));
        QVERIFY(printed);
        QVERIFY2(printed->isValid(), qPrintable(printed->errors().join(u'\n')));
    }();
    return printed ? printed->texts() : QStringList();
}

// Each of `present` is among the printed texts and `absent` is not.
void VerifyPrinted(const QStringList& texts, const QStringList& present, const QString& absent);

} // namespace velmora::test
