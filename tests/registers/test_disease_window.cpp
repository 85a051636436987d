/*
 * Exercises DiseaseWindow on the sickness table: its headings and sort switch, the add and edit
 * flow driven by the Enter key, refusal of a blank name, and the search panel that moves the list.
 * The open helper seeds rows from "name|group" strings before building the window. Diseases reads
 * the table back in the order rows were written, GridRows reads the window's grid top to bottom,
 * and ClickRow clicks a grid row. Each slot uses its own clinic and window.
 */
#include "registers/ui/disease_window.h"
#include "support/table_rows.h"
#include "support/widget_input.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kDiseases = QStringLiteral("sickness");

// Name and group of every row, in the order they were written.
QStringList Diseases(TempClinic& clinic) {
    // If the query fails to run, an empty list is returned, and the test's comparison then fails
    // on a mismatch instead of stopping here.
    Query q(clinic.db, QStringLiteral("select sickness, sick_group from sickness order by auto"));
    QStringList rows;
    if (q.exec())
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    return rows;
}

// "name|group" of every row of a grid, top to bottom.
QStringList GridRows(QTableWidget* grid) {
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << grid->item(r, 0)->text() + QLatin1Char('|') + grid->item(r, 1)->text();
    return rows;
}

// Clicks the centre of the row's first cell, which makes that row the grid's current row as a
// user's click would.
void ClickRow(QTableWidget* grid, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 0)).center());
}

} // namespace

class TestDiseaseWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headingsAndTheSortSwitch();
    void addAndEditWithEnterPutTheCursorBackInTheList();
    void blankNameIsRefused_data();
    void blankNameIsRefused();
    void searchPanelMovesTheList();

private:
    // Returns nullptr as soon as any insert fails, which is why every test checks the window
    // before using it. parts.value(1) gives an empty group for a string with no '|'.
    std::unique_ptr<DiseaseWindow> open(TempClinic& clinic, const QStringList& rows) {
        for (const QString& row : rows) {
            const QStringList parts = row.split(u'|');
            if (!InsertRow(clinic, kDiseases,
                           {{QStringLiteral("sickness"), parts.at(0)},
                            {QStringLiteral("sick_group"), parts.value(1)}}))
                return nullptr;
        }
        auto window = std::make_unique<DiseaseWindow>(clinic.ctx);
        window->show();
        return window;
    }
    static QTableWidget* grid(QWidget* w) { return Child<QTableWidget>(w, "rowsTable"); }
};

// Checks the fixed labels, then that each sort choice orders the grid as expected while keeping
// the same disease current.
void TestDiseaseWindow::headingsAndTheSortSwitch() {
    TempClinic clinic;
    auto w = open(clinic, {"ไข้หัดสุนัข|2", "พยาธิหนอนหัวใจ|10", "ลำไส้อักเสบ|01", "ไข้หวัดแมว|2"});
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("TRef_Sickness"));
    QCOMPARE(w->windowTitle(), QStringLiteral(" ทะเบียนโรค"));
    QCOMPARE(grid(w.get())->horizontalHeaderItem(0)->text(), QStringLiteral("ประเภท"));
    QCOMPARE(grid(w.get())->horizontalHeaderItem(1)->text(), QStringLiteral("กลุ่มโรค"));
    QCOMPARE(Child<QWidget>(w.get(), "sortByGroup")->property("title").toString(),
             QStringLiteral("  จัดเรียงโดย  "));
    QVERIFY(Child<QRadioButton>(w.get(), "sort0Radio")->isChecked());
    // Names in dictionary order: "ไข้" sorts by its ข.
    QCOMPARE(GridRows(grid(w.get())),
             (QStringList{"ไข้หวัดแมว|2", "ไข้หัดสุนัข|2", "พยาธิหนอนหัวใจ|10", "ลำไส้อักเสบ|01"}));
    // Clicking row 0 and then row 2 leaves the third row in name order current. Its name is what
    // the editor must still report after the resort.
    ClickRow(grid(w.get()), 0);
    ClickRow(grid(w.get()), 2);
    QCOMPARE(w->editor().current().value(QStringLiteral("SICKNESS")),
             QStringLiteral("พยาธิหนอนหัวใจ"));

    // By group: the group codes as text, so "10" before "2"; ties stay in the
    // order they were entered. The list stays on the same disease.
    QTest::mouseClick(Child<QRadioButton>(w.get(), "sort1Radio"), Qt::LeftButton);
    QCOMPARE(GridRows(grid(w.get())),
             (QStringList{"ลำไส้อักเสบ|01", "พยาธิหนอนหัวใจ|10", "ไข้หัดสุนัข|2", "ไข้หวัดแมว|2"}));
    QCOMPARE(w->editor().current().value(QStringLiteral("SICKNESS")),
             QStringLiteral("พยาธิหนอนหัวใจ"));
    // In group order the same disease sits at row 1, so the grid's current row follows the disease
    // rather than staying at row 2.
    QCOMPARE(grid(w.get())->currentRow(), 1);

    // No resorting while a row is being added: the switch waits for the save.
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    QVERIFY(!IsEnabled(w.get(), "sort0Radio"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("cancelButton")));
    QVERIFY(IsEnabled(w.get(), "sort0Radio"));
    QTest::mouseClick(Child<QRadioButton>(w.get(), "sort0Radio"), Qt::LeftButton);
    // With name order restored, the grid starts again with the row it showed first before the
    // switch.
    QCOMPARE(GridRows(grid(w.get())).first(), QStringLiteral("ไข้หวัดแมว|2"));
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

// Walks the Enter chain from name to group to save, then edits a row and checks that the boxes
// clear and focus returns to the grid.
void TestDiseaseWindow::addAndEditWithEnterPutTheCursorBackInTheList() {
    TempClinic clinic;
    auto w = open(clinic, {"พยาธิหนอนหัวใจ|10", "ไข้หัดสุนัข|02"});
    QVERIFY(w);
    auto* name = Child<QLineEdit>(w.get(), "nameEdit");
    auto* group = Child<QLineEdit>(w.get(), "groupEdit");
    QCOMPARE(name->text(), QString()); // filled only for an edit

    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    QCOMPARE(w->focusWidget(), name);
    TypeText(name, QStringLiteral("ลำไส้อักเสบ"));
    PressEnter(name);
    QCOMPARE(w->focusWidget(), group);
    TypeText(group, QStringLiteral("123")); // the group holds two characters
    QCOMPARE(group->text(), QStringLiteral("12"));
    PressEnter(group);
    // Enter on the group box moves focus to save without saving. Only the Return on the focused
    // save button writes the row.
    QCOMPARE(w->focusWidget(), Child<QPushButton>(w.get(), "saveButton"));
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);

    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(Diseases(clinic), (QStringList{"พยาธิหนอนหัวใจ|10", "ไข้หัดสุนัข|02", "ลำไส้อักเสบ|12"}));
    // The window never fills sick_no, so every row has it null or empty.
    QCOMPARE(clinic
                 .scalar(QStringLiteral("select count(*) from sickness where sick_no is not null "
                                        "and sick_no <> ''"))
                 .toInt(),
             0);
    QCOMPARE(name->text(), QString());
    QCOMPARE(group->text(), QString());
    QCOMPARE(w->editor().modeName(), QStringLiteral("normal"));
    QCOMPARE(w->editor().currentRow(), 2); // the last row after an add
    QCOMPARE(w->focusWidget(), grid(w.get()));

    // Row 1 of the sorted grid is the row that the edit box shows once edit is clicked.
    ClickRow(grid(w.get()), 1); // after "ไข้หัดสุนัข"
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    QCOMPARE(name->text(), QStringLiteral("พยาธิหนอนหัวใจ"));
    QCOMPARE(group->text(), QStringLiteral("10"));
    TypeText(group, QStringLiteral("11"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // Only the group of the edited row changes, and the write order is unchanged, so the edit
    // updated the row in place rather than adding a new one.
    QCOMPARE(Diseases(clinic), (QStringList{"พยาธิหนอนหัวใจ|11", "ไข้หัดสุนัข|02", "ลำไส้อักเสบ|12"}));
    QCOMPARE(w->editor().current().value(QStringLiteral("SICKNESS")),
             QStringLiteral("พยาธิหนอนหัวใจ"));
    QCOMPARE(name->text(), QString());
    QCOMPARE(w->focusWidget(), grid(w.get()));
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

// Covers an empty name and names made only of blanks, in both add and edit mode.
void TestDiseaseWindow::blankNameIsRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::newRow("add, empty") << "addButton" << QString();
    QTest::newRow("add, blanks") << "addButton" << QStringLiteral("   ");
    QTest::newRow("edit, blanks") << "editButton" << QStringLiteral(" ");
}

void TestDiseaseWindow::blankNameIsRefused() {
    QFETCH(QString, button);
    QFETCH(QString, typed);
    TempClinic clinic;
    auto w = open(clinic, {"ไข้หัดสุนัข|02"});
    QVERIFY(w);
    QVERIFY(ClickButton(w.get(), button));
    // The mode is saved before typing so the check below works for both the add and the edit rows.
    const QString mode = w->editor().modeName();
    TypeText(Child<QLineEdit>(w.get(), "nameEdit"), typed);
    TypeText(Child<QLineEdit>(w.get(), "groupEdit"), QStringLiteral("05"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // The refusal raises one message and the table keeps its single seeded row.
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("ยังไม่มีข้อมูล...")});
    QCOMPARE(Diseases(clinic), QStringList{"ไข้หัดสุนัข|02"});
    QCOMPARE(w->editor().modeName(), mode);
    QCOMPARE(w->focusWidget(), Child<QLineEdit>(w.get(), "nameEdit"));
}

// Opening search hides the grid, puts focus in the search box and disables add. The search list
// shows all four rows.
void TestDiseaseWindow::searchPanelMovesTheList() {
    TempClinic clinic;
    auto w = open(clinic, {"Parvo|03", "parasite|04", "ไข้หัดสุนัข|02", "ไข้หวัดแมว|02"});
    QVERIFY(w);
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchButton")));
    auto* box = Child<QLineEdit>(w.get(), "searchEdit");
    auto* list = Child<QTableWidget>(w.get(), "searchTable");
    QTRY_VERIFY(box->isVisible());
    QVERIFY(!grid(w.get())->isVisible());
    QCOMPARE(Child<QLabel>(w.get(), "searchTitleLabel")->text(), QStringLiteral("ข้อมูลที่ต้องการค้นหา"));
    QCOMPARE(w->focusWidget(), box);
    QVERIFY(!IsEnabled(w.get(), "addButton"));
    QCOMPARE(list->rowCount(), 4);

    // Letter case counts: "par" finds parasite, not Parvo.
    TypeText(box, QStringLiteral("par"));
    // Enter jumps to the first row beginning with the typed text. The list and the editor then
    // share the same current row, and focus moves to the list.
    PressEnter(box);
    QCOMPARE(w->editor().current().value(QStringLiteral("SICKNESS")), QStringLiteral("parasite"));
    QCOMPARE(list->currentRow(), w->editor().currentRow());
    QCOMPARE(w->focusWidget(), list);

    TypeText(box, QStringLiteral("ไข้ห"));
    PressEnter(box);
    // "ไข้ห" is a prefix of both Thai names, so the one that sorts first is found.
    QCOMPARE(w->editor().current().value(QStringLiteral("SICKNESS")), QStringLiteral("ไข้หวัดแมว"));
    // Nothing begins with it: the list stays where it was.
    TypeText(box, QStringLiteral("โรคอื่น"));
    PressEnter(box);
    QCOMPARE(w->editor().current().value(QStringLiteral("SICKNESS")), QStringLiteral("ไข้หวัดแมว"));

    // A click, or a key, in the list names the row in the box.
    // Thai names first, then the Latin ones in any letter case.
    ClickRow(list, 3);
    QCOMPARE(box->text(), QStringLiteral("Parvo"));
    // Key_Up moves from row 3 to row 2, and both the box and the editor's current row follow it.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(box->text(), QStringLiteral("parasite"));
    QCOMPARE(w->editor().current().value(QStringLiteral("SICKNESS")), QStringLiteral("parasite"));

    // Back restores the grid on the row chosen in search and turns add back on, with no dialogs
    // raised during the whole test.
    QVERIFY(ClickButton(w.get(), QStringLiteral("searchBackButton")));
    QVERIFY(!box->isVisible());
    QVERIFY(grid(w.get())->isVisible());
    QCOMPARE(grid(w.get())->currentRow(), w->editor().currentRow());
    QCOMPARE(grid(w.get())->item(grid(w.get())->currentRow(), 0)->text(),
             QStringLiteral("parasite"));
    QVERIFY(IsEnabled(w.get(), "addButton"));
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

// QTEST_MAIN creates the QApplication and runs each private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDiseaseWindow)
#include "test_disease_window.moc"
