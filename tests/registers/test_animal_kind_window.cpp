/*
 * Exercises AnimalKindWindow, the list editor for the type_animal table. Each test builds a fresh
 * TempClinic, seeds kinds through open, shows the window, and drives it by widget object names.
 * Kinds reads the table by its auto column, and GridTexts reads the window's rowsTable. Comparing
 * the two shows that storage keeps insertion order while the grid is sorted. clinic.dialogs
 * records every message box shown, and answerQuestions queues the answers that confirmations
 * receive.
 */
#include "registers/ui/animal_kind_window.h"
#include "support/table_rows.h"
#include "support/widget_input.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kKinds = QStringLiteral("type_animal");

QStringList Kinds(TempClinic& clinic) {
    // Ordering by auto gives the stored order. A failed query returns an empty list with no
    // warning.
    Query q(clinic.db, QStringLiteral("select type from type_animal order by auto"));
    QStringList kinds;
    if (q.exec())
        while (q.next())
            kinds << q.value(0).toString();
    return kinds;
}

// Assumes rowsTable exists and every row has an item in column 0; otherwise this dereferences
// null.
QStringList GridTexts(QWidget* window) {
    auto* grid = window->findChild<QTableWidget*>(QStringLiteral("rowsTable"));
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts << grid->item(r, 0)->text();
    return texts;
}

} // namespace

class TestAnimalKindWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addAndEditKinds();
    void deleteDownToAnEmptyList();
    void cancelAfterAddLeavesTheListUnchanged();
    void emptyBoxIsRefused_data();
    void emptyBoxIsRefused();

private:
    // Returns nullptr as soon as a seed insert fails, so every test QVERIFYs the result. The
    // window is built only after seeding, so it loads the seeded rows.
    std::unique_ptr<AnimalKindWindow> open(TempClinic& clinic, const QStringList& kinds) {
        for (const QString& kind : kinds)
            if (!InsertRow(clinic, kKinds, {{QStringLiteral("type"), kind}}))
                return nullptr;
        auto window = std::make_unique<AnimalKindWindow>(clinic.ctx);
        window->show();
        return window;
    }
    static QLineEdit* box(QWidget* w) {
        return w->findChild<QLineEdit*>(QStringLiteral("kindEdit"));
    }
};

void TestAnimalKindWindow::addAndEditKinds() {
    TempClinic clinic;
    // After opening, the box is empty because no add or edit has started yet.
    auto w = open(clinic, {QStringLiteral("แมว")});
    QVERIFY(w);
    QCOMPARE(GridTexts(w.get()), QStringList{"แมว"});
    QCOMPARE(box(w.get())->text(), QString()); // filled only for an edit

    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    TypeText(box(w.get()), QStringLiteral("กระต่าย"));
    PressEnter(box(w.get())); // Enter moves to save, which saves on Enter
    // Enter in the box only moves focus to the save button, and a second Enter on that button
    // performs the save.
    QCOMPARE(w->focusWidget(), w->findChild<QPushButton*>(QStringLiteral("saveButton")));
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    // The new kind is stored after the old one, yet the grid lists it first, and the editor's
    // current row is 1.
    QCOMPARE(Kinds(clinic), (QStringList{"แมว", "กระต่าย"}));
    QCOMPARE(box(w.get())->text(), QString());
    QCOMPARE(GridTexts(w.get()), (QStringList{"กระต่าย", "แมว"}));
    QCOMPARE(w->editor().currentRow(), 1); // the last row after an add

    auto* grid = w->findChild<QTableWidget*>(QStringLiteral("rowsTable"));
    // Clicking the centre of row 0 selects it, so the edit that follows loads that kind into the
    // box.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(0, 0)).center());
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    QCOMPARE(box(w.get())->text(), QStringLiteral("กระต่าย"));
    TypeText(box(w.get()), QStringLiteral("หนู"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // An edit rewrites the row in place, so the renamed kind keeps its stored position.
    QCOMPARE(Kinds(clinic), (QStringList{"แมว", "หนู"}));
    QCOMPARE(w->editor().current().value(QStringLiteral("TYPE")), QStringLiteral("หนู"));
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

void TestAnimalKindWindow::deleteDownToAnEmptyList() {
    TempClinic clinic;
    auto w = open(clinic, {QStringLiteral("แมว"), QStringLiteral("สุนัข")});
    QVERIFY(w);
    // Two yes answers are queued, one for each delete confirmation below.
    clinic.dialogs.answerQuestions({true, true});
    // The first row: "แมว" sorts by its ม, before "สุนัข".
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    QCOMPARE(Kinds(clinic), QStringList{"สุนัข"});
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    QCOMPARE(RowCount(clinic, kKinds), 0);
    QCOMPARE(GridTexts(w.get()), QStringList());
    QCOMPARE(clinic.dialogs.texts(), QStringList(2, QStringLiteral("ต้องการลบข้อมูลนี้ ?")));
    // With no rows left, edit and delete are disabled.
    QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("deleteButton"))->isEnabled());
    QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("editButton"))->isEnabled());
}

void TestAnimalKindWindow::cancelAfterAddLeavesTheListUnchanged() {
    TempClinic clinic;
    auto w = open(clinic, {QStringLiteral("แมว")});
    QVERIFY(w);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    TypeText(box(w.get()), QStringLiteral("ไม่บันทึก"));
    // Cancel discards the typed kind, clears the box and makes it read-only again.
    QVERIFY(ClickButton(w.get(), QStringLiteral("cancelButton")));
    QCOMPARE(Kinds(clinic), QStringList{"แมว"});
    QCOMPARE(box(w.get())->text(), QString());
    QVERIFY(box(w.get())->isReadOnly());
    QVERIFY(w->findChild<QPushButton*>(QStringLiteral("addButton"))->isEnabled());
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

// For the edit row the box starts with the selected kind, and the test expects the save to be
// refused once the empty text has been typed in.
void TestAnimalKindWindow::emptyBoxIsRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::newRow("add, empty") << "addButton" << QString();
    QTest::newRow("add, blanks") << "addButton" << QStringLiteral("   ");
    QTest::newRow("edit, emptied") << "editButton" << QString();
}

void TestAnimalKindWindow::emptyBoxIsRefused() {
    QFETCH(QString, button);
    QFETCH(QString, typed);
    TempClinic clinic;
    auto w = open(clinic, {QStringLiteral("แมว")});
    QVERIFY(w);
    QVERIFY(ClickButton(w.get(), button));
    // The mode is read after the add or edit click. The last check then proves that a refused save
    // keeps the window in that mode instead of returning it to normal.
    const QString mode = w->editor().modeName();
    TypeText(box(w.get()), typed);
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("ยังไม่มีข้อมูล...")});
    QCOMPARE(Kinds(clinic), QStringList{"แมว"});
    QCOMPARE(w->editor().modeName(), mode);
}

QTEST_MAIN(TestAnimalKindWindow)
#include "test_animal_kind_window.moc"
