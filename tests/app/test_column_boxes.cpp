/*
 * Checks that text boxes across the program limit entries by the database column's width counted
 * in characters, and never in UTF-16 units. A cut must never split an emoji's surrogate pair or
 * part a letter from its marks. Entries are made through real typing and clipboard pastes in the
 * customer and visit windows, then saved. CheckStored then proves that the stored text is whole
 * UTF-8 whose engine length matches ColumnCharCount. Windows built from the full registry are
 * checked for their limits, tooltips and any use of QLineEdit's own maxLength.
 */
#include "accounts/ui/accounts_windows.h"
#include "app/ui/app_windows.h"
#include "common/column_text.h"
#include "common/ui/column_box.h"
#include "common/ui/window_registry.h"
#include "data/schema.h"
#include "devices/ui/devices_windows.h"
#include "labels/ui/labels_windows.h"
#include "registers/ui/customer_window.h"
#include "registers/ui/registers_windows.h"
#include "reports/ui/reports_windows.h"
#include "sales/ui/sales_windows.h"
#include "stock/ui/stock_windows.h"
#include "support/table_rows.h"
#include "support/ticket_fixture.h"
#include "support/widget_input.h"
#include "treatment/ui/treatment_windows.h"
#include "visit_test_util.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// The emoji is one character but a surrogate pair, so a cut by UTF-16 units could leave half of
// it. The Thai syllable is a base letter with two marks, three code points. Per the data below,
// all three count toward the width.
const QString kEmoji = QStringLiteral("\U0001F436"); // two UTF-16 units
const QString kKi = QStringLiteral("กี่");             // a letter with its vowel and tone mark

// A single Thai letter repeated, each one code point and one UTF-16 unit, so its count is easy to
// trace against a limit.
QString Thai(int count) {
    return QString(count, QChar(0x0E01)); // ก
}

// The paste goes through the system clipboard and the standard paste shortcut, so the box's own
// paste handling and limit run, as they do for a user.
void Paste(QWidget* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus(Qt::OtherFocusReason);
    QTest::keySequence(box, QKeySequence::Paste);
}

// Gathers every module's windows into one registry. Its keys are entry names such as
// "settingsAction", and each value builds a window from the clinic context.
WindowRegistry EveryWindow() {
    WindowRegistry registry;
    AddAppWindows(registry);
    AddRegistersWindows(registry);
    AddDevicesWindows(registry);
    AddTreatmentWindows(registry);
    AddSalesWindows(registry);
    AddStockWindows(registry);
    AddLabelsWindows(registry);
    AddAccountsWindows(registry);
    AddReportsWindows(registry);
    return registry;
}

// Checks the stored text is whole UTF-8 that the engine counts as the box did.
void CheckStored(TempClinic& clinic, const QString& sqlOfLength, const QVariantMap& binds,
                 const QString& back, const QString& expected) {
    // Beyond equality, a text that survives a UTF-8 round trip unchanged and has no replacement
    // character holds no lone surrogate. The engine's length() must then equal ColumnCharCount, so
    // box and database count alike.
    QCOMPARE(back, expected);
    QCOMPARE(QString::fromUtf8(back.toUtf8()), back);
    QVERIFY(!back.contains(QChar::ReplacementCharacter));
    QCOMPARE(clinic.scalar(sqlOfLength, binds).toInt(), ColumnCharCount(expected));
}

} // namespace

class TestColumnBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pasteIntoAFullWidthBoxStoresWholeCharacters_data();
    void pasteIntoAFullWidthBoxStoresWholeCharacters();
    void visitLongTextsStoreWholeCharacters_data();
    void visitLongTextsStoreWholeCharacters();
    void storedTextsLongerThanTheirBoxAreShownWhole_data();
    void storedTextsLongerThanTheirBoxAreShownWhole();
    void memoWithoutWidthKeepsWholeCharacters();
    void boxesTakeTheirColumnsWidth_data();
    void boxesTakeTheirColumnsWidth();
    void noBoxCutsByUtf16Units_data();
    void noBoxCutsByUtf16Units();
};

// The customer's first address line holds 80 characters.
void TestColumnBoxes::pasteIntoAFullWidthBoxStoresWholeCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");

    // 79 letters plus the emoji make exactly 80 characters, so all of it fits.
    QTest::newRow("79 Thai characters ending in an emoji")
        << QString() << Thai(79) + kEmoji << Thai(79) + kEmoji;
    // The limit falls inside the syllable: 79 plus its three code points would be 82, so the whole
    // syllable and all that follows are dropped rather than split.
    QTest::newRow("longer, the limit inside a letter with its marks")
        << QString() << Thai(79) + kKi + Thai(5) << Thai(79);
    // 78 typed, plus one letter and the emoji, reaches 80; the last letter is dropped.
    QTest::newRow("an emoji exactly on the limit after typing")
        << Thai(78) << QStringLiteral("ข") + kEmoji + QStringLiteral("ค")
        << Thai(78) + QStringLiteral("ข") + kEmoji;
    // 79 typed plus one letter is 80, so the emoji, which would be the 81st character, is left out
    // whole.
    QTest::newRow("an emoji one past the limit goes whole")
        << Thai(79) << QStringLiteral("ข") + kEmoji << Thai(79) + QStringLiteral("ข");
    // 81 letters typed into an empty box keep only the first 80.
    QTest::newRow("typing into a full box adds nothing")
        << Thai(79) + QStringLiteral("ขค") << QString() << Thai(79) + QStringLiteral("ข");
}

// Code and name are filled in so the save has its required fields. Then the rows' text is typed
// into the first address line, and pasted when the row has some.
void TestColumnBoxes::pasteIntoAFullWidthBoxStoresWholeCharacters() {
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, stored);

    TempClinic clinic;
    CustomerWindow w(clinic.ctx);
    w.show();
    QVERIFY(ClickButton(&w, QStringLiteral("addButton")));
    TypeText(Child<QLineEdit>(&w, "codeEdit"), QStringLiteral("C001"));
    TypeText(Child<QLineEdit>(&w, "nameEdit"), QStringLiteral("คลินิกทดสอบ"));
    auto* address = Child<QLineEdit>(&w, "address1Edit");
    TypeText(address, typed);
    if (!pasted.isEmpty())
        Paste(address, pasted);
    QCOMPARE(address->text(), stored);
    // The box tells its width, and a cut entry says so beside the box.
    QVERIFY(address->toolTip().contains(QStringLiteral("ไม่เกิน 80 ตัวอักษร")));
    // A cut happened exactly when typed plus pasted text exceeds 80 characters, and only then must
    // the cut tooltip be showing.
    const bool cut = ColumnCharCount(typed + pasted) > 80;
    QCOMPARE(QToolTip::isVisible() && QToolTip::text() == ColumnCutText(80), cut);
    // The tooltip is hidden so the next row does not see this row's tooltip.
    QToolTip::hideText();

    QVERIFY(ClickButton(&w, QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    CheckStored(clinic,
                QStringLiteral(R"(select length(cust_add1) from customer where cust_no = :no)"),
                {{QStringLiteral("no"), QStringLiteral("C001")}},
                Column(clinic, QStringLiteral("customer"), QStringLiteral("C001"),
                       QStringLiteral("cust_add1"))
                    .toString(),
                stored);
}

// A visit's treatment (rem2, 150 characters) and diagnosis (rem, 200), in
// their boxes on the main page or on their full pages.
void TestColumnBoxes::visitLongTextsStoreWholeCharacters_data() {
    QTest::addColumn<QString>("pageButton"); // empty: the box on the main page
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");

    QTest::newRow("treatment: an emoji last on the limit")
        << QString() << "treatmentEdit"
        << "rem2" << Thai(149) + kEmoji << Thai(149) + kEmoji;
    QTest::newRow("treatment: the limit inside a letter with its marks")
        << QString() << "treatmentEdit"
        << "rem2" << Thai(148) + kKi << Thai(148);
    QTest::newRow("treatment page: an emoji past the limit goes whole")
        << "treatmentPageButton"
        << "treatmentTextEdit"
        << "rem2" << Thai(149) + QStringLiteral("ข") + kEmoji << Thai(149) + QStringLiteral("ข");
    // 100 letters, a line break, 98 letters and the emoji are exactly 200 characters, so the line
    // break counts as one and the trailing letter is dropped.
    QTest::newRow("diagnosis page: lines and an emoji on the limit")
        << "diagnosisPageButton"
        << "diagnosisTextEdit"
        << "rem" << Thai(100) + u'\n' + Thai(98) + kEmoji + QStringLiteral("ค")
        << Thai(100) + u'\n' + Thai(98) + kEmoji;
}

// The visit is opened for editing and, for a page row, its full page is opened first. Selecting
// all before the paste makes the pasted text replace what was there.
void TestColumnBoxes::visitLongTextsStoreWholeCharacters() {
    QFETCH(QString, pageButton);
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QString, pasted);
    QFETCH(QString, stored);

    TempClinic clinic;
    SeedVisitClinic(clinic);
    const QString number = QStringLiteral("CLN01000001");
    SeedVisits(clinic, {number});
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    if (!pageButton.isEmpty())
        QVERIFY(ClickButton(w.get(), pageButton));
    auto* edit = w->findChild<QPlainTextEdit*>(box);
    QVERIFY(edit);
    edit->selectAll();
    Paste(edit, pasted);
    QCOMPARE(edit->toPlainText(), stored);
    // The page's back button is named from its page button: "treatmentPageButton" becomes
    // "treatmentTextBackButton".
    if (!pageButton.isEmpty())
        QVERIFY(ClickButton(
            w.get(), QString(pageButton)
                         .replace(QStringLiteral("PageButton"), QStringLiteral("TextBackButton"))));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    CheckStored(
        clinic, QStringLiteral(R"(select length(%1) from service where serv_no = :no)").arg(column),
        {{QStringLiteral("no"), number}}, TicketColumn(clinic, number, column).toString(), stored);
}

// What an older version or another road stored past a box's width is shown
// and saved again as it is; it may be edited as long as it does not grow.
void TestColumnBoxes::storedTextsLongerThanTheirBoxAreShownWhole_data() {
    QTest::addColumn<bool>("edit");
    QTest::newRow("saved again") << false;
    QTest::newRow("last character replaced, one more refused") << true;
}

// The treatment and damage texts are written straight into the row, so each is longer than its
// box. Both must first be shown in full, and saved back unchanged when not edited.
void TestColumnBoxes::storedTextsLongerThanTheirBoxAreShownWhole() {
    QFETCH(bool, edit);

    TempClinic clinic;
    SeedVisitClinic(clinic);
    const QString number = QStringLiteral("CLN01000001");
    SeedVisits(clinic, {number});
    const QString treatment = Thai(160) + kEmoji;
    const QString damage = Thai(110) + kEmoji;
    QVERIFY(clinic.exec(
        QStringLiteral(R"(update service set rem2 = :rem2, damage = :damage where serv_no = :no)"),
        {{QStringLiteral("rem2"), treatment},
         {QStringLiteral("damage"), damage},
         {QStringLiteral("no"), number}}));
    auto w = OpenVisitWindow(clinic);
    auto* treatmentBox = Child<QPlainTextEdit>(w.get(), "treatmentEdit");
    auto* damageBox = Child<QLineEdit>(w.get(), "damageEdit");
    QCOMPARE(treatmentBox->toPlainText(), treatment);
    QCOMPARE(damageBox->text(), damage);
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    // With editing, Shift+Left selects the emoji whole, and typing "ขค" puts the first letter in
    // its place. The second letter is refused because the text may not grow, leaving each length
    // as stored.
    const QString last = edit ? QStringLiteral("ข") : kEmoji;
    if (edit) {
        for (QWidget* box :
             {static_cast<QWidget*>(treatmentBox), static_cast<QWidget*>(damageBox)}) {
            box->setFocus(Qt::OtherFocusReason);
            // The end of the text, past the lines the long box wraps into.
            QTest::keyClick(box, Qt::Key_End,
                            box == damageBox ? Qt::NoModifier : Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
            TypeText(box, QStringLiteral("ขค"), false);
        }
    }
    QCOMPARE(treatmentBox->toPlainText(), Thai(160) + last);
    QCOMPARE(damageBox->text(), Thai(110) + last);
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(TicketColumn(clinic, number, QStringLiteral("rem2")).toString(), Thai(160) + last);
    QCOMPARE(TicketColumn(clinic, number, QStringLiteral("damage")).toString(), Thai(110) + last);
}

// The lab result has no width, yet an edit beside Thai letters that steps
// inside an emoji must not leave half of it.
void TestColumnBoxes::memoWithoutWidthKeepsWholeCharacters() {
    // The lab result box has no width, as ColumnLimitOf returns 0. After five letters and a pasted
    // emoji, Shift+Left from the end must select the emoji whole, so the typed letter replaces all
    // of it.
    TempClinic clinic;
    SeedVisitClinic(clinic);
    SeedVisits(clinic, {QStringLiteral("CLN01000001")});
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("labButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("labAddButton")));
    auto* result = Child<QPlainTextEdit>(w.get(), "labResultEdit");
    QCOMPARE(ColumnLimitOf(result), 0);
    TypeText(result, Thai(5));
    Paste(result, kEmoji);
    QTest::keyClick(result, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(result, Qt::Key_Left, Qt::ShiftModifier);
    TypeText(result, QStringLiteral("ข"), false);
    QCOMPARE(result->toPlainText(), Thai(5) + QStringLiteral("ข"));
}

void TestColumnBoxes::boxesTakeTheirColumnsWidth_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");

    // Each row gives the window's entry name, the box's object name, and the table and column
    // whose width the box must take. The column names keep the case used by the schema lookup.
    const char* rows[][4] = {
        {"settingsAction", "prefix1Edit", "sevrsys", "PREFIX1"},
        {"settingsAction", "treatmentTitleEdit", "sevrsys", "LINE2"},
        {"settingsAction", "saleTitleEdit", "sevrsys", "LINE3"},
        {"clinicProfileAction", "nameEdit", "kelsys", "OF_NAME"},
        {"clinicProfileAction", "address1Edit", "kelsys", "OF_ADD1"},
        {"loginAction", "nameEdit", "market", "NAME"},
        {"customersAction", "address1Edit", "customer", "CUST_ADD1"},
        {"treatmentVisitAction", "ownerEdit", "service", "cust_owner"},
        {"treatmentVisitAction", "damageEdit", "service", "damage"},
        {"treatmentVisitAction", "diseaseEdit", "service", "sickness"},
        {"treatmentVisitAction", "treatmentEdit", "service", "rem2"},
        {"treatmentVisitAction", "diagnosisEdit", "service", "rem"},
        {"treatmentVisitAction", "treatmentTextEdit", "service", "rem2"},
        {"treatmentVisitAction", "creditEdit", "service", "cust_cre"},
        {"treatmentVisitAction", "appForEdit", "service", "app_for"},
        {"treatmentVisitAction", "labNumberEdit", "lap", "lap_no"},
        {"treatmentVisitAction", "labPurposeEdit", "lap", "lap_for"},
        {"treatmentVisitAction", "labExaminerEdit", "lap", "lap_per_name"},
        {"counterSaleAction", "creditEdit", "service", "cust_cre"},
        {"stockReceivingAction", "referenceEdit", "order0", "ref_order"},
        {"stockReceivingAction", "lotEdit", "order1", "attrib"},
        {"stockReceivingAction", "detail2Edit", "order1", "attrib2"},
        {"stockReceivingAction", "unitEdit", "order1", "pro_unit"},
        {"stockReceivingAction", "supervisorNameEdit", "market", "USRNAME"},
    };
    // Row names join the entry and box, for example "settingsAction prefix1Edit".
    for (const auto& r : rows)
        QTest::addRow("%s %s", r[0], r[1]) << r[0] << r[1] << r[2] << r[3];
}

// The window is built from the registry and owned by the unique_ptr. The column's width must be
// known and positive, the box's limit must equal it, and the box's tooltip must carry the matching
// limit text.
void TestColumnBoxes::boxesTakeTheirColumnsWidth() {
    QFETCH(QString, entry);
    QFETCH(QString, box);
    QFETCH(QString, table);
    QFETCH(QString, column);

    TempClinic clinic;
    const std::unique_ptr<QWidget> w(EveryWindow().value(entry)(clinic.ctx));
    QWidget* found = w->findChild<QWidget*>(box);
    QVERIFY(found);
    const int width = ColumnWidth(table, column);
    QVERIFY(width > 0);
    QCOMPARE(ColumnLimitOf(found), width);
    QVERIFY(found->toolTip().contains(ColumnLimitText(width)));
}

// Qt's own maxLength counts UTF-16 units: no box may use it, but a box with
// an input mask, whose shape fixes its length.
void TestColumnBoxes::noBoxCutsByUtf16Units_data() {
    // Every registered window gets a row, sorted so the rows come in a stable order.
    QTest::addColumn<QString>("entry");
    QStringList entries = EveryWindow().keys();
    entries.sort();
    for (const QString& entry : entries)
        QTest::newRow(qPrintable(entry)) << entry;
}

void TestColumnBoxes::noBoxCutsByUtf16Units() {
    QFETCH(QString, entry);

    TempClinic clinic;
    const std::unique_ptr<QWidget> w(EveryWindow().value(entry)(clinic.ctx));
    QVERIFY(w);
    QStringList cutting;
    // A line edit with no input mask whose maxLength differs from a fresh QLineEdit's default is
    // listed by name and length. The failure message names every such box at once.
    for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
        if (box->inputMask().isEmpty() && box->maxLength() != QLineEdit().maxLength())
            cutting << QStringLiteral("%1 (%2)").arg(box->objectName()).arg(box->maxLength());
    }
    QVERIFY2(cutting.isEmpty(), qPrintable(cutting.join(u',')));
}

// A full application is needed for the widgets, the clipboard and tooltips.
QTEST_MAIN(TestColumnBoxes)
#include "test_column_boxes.moc"
