// The doctor, employee and supplier registers: one row per window for what
// each does on top of the register every window shares.
#include "common/ui/column_box.h"
#include "registers/ui/doctor_window.h"
#include "registers/ui/employee_window.h"
#include "registers/ui/supplier_window.h"
#include "support/table_rows.h"
#include "support/widget_input.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace velmora;
using namespace velmora::test;

namespace {

// A box the add test types into, and the column it lands in.
struct Entry {
    // Object name of the box, found with findChild.
    const char* box;
    QString typed;
    // Column the saved value is read back from, matched by the code.
    const char* column;
};

// One register window under test; each test compares the window against some of these fields.
struct WindowCase {
    const char* name;
    // Creates the window on the clinic's context; open takes ownership of it.
    std::function<RegisterWindow*(AppContext&)> make;
    // Compared exactly with the window's object name and title; the title starts with a space.
    QString objectName;
    QString title;
    // Table the window reads and saves; code and nameColumn name its key and name columns.
    QString table;
    // Lower-case columns of the code, the name and the envelope's address.
    QString code, nameColumn, add1, add2, province, zip;
    QStringList layout;      // "caption|box|entry limit", top to bottom
    QStringList hints;       // "hint label|text"
    QStringList addDefaults; // "box|text" right after add
    // Typed in order; the first entry must be the code, since the add test reads the new row back
    // by entries.first().typed.
    QList<Entry> entries;
};

// Built once as a function-local static that all tests share; the data rows store positions in
// this list, and some tests use 0 for doctors, 1 for employees and 2 for suppliers.
const QList<WindowCase>& windows() {
    static const QList<WindowCase> cases = {
        {"doctors",
         [](AppContext& ctx) { return new DoctorWindow(ctx); },
         QStringLiteral("TRef_Maker_Sql"),
         QStringLiteral(" ทะเบียนแพทย์ - พนักงาน"),
         QStringLiteral("maker"),
         "mak_no",
         "mak_name",
         "mak_add1",
         "mak_add2",
         "mak_add4",
         "mak_zip",
         // The name column holds 50 characters: more could not be stored.
         {"รหัสแพทย์|codeEdit|5", "ชื่อแพทย์|nameEdit|50", "เลขใบประกอบวิชาชีพ|licenceEdit|20",
          "ที่อยู่|address1Edit|80", "|address2Edit|80", "จังหวัด|provinceEdit|80", "รหัสไปรษณีย์|zipEdit|5",
          "โทร.|telEdit|25", "เงินเดือน|salaryEdit|15", "อัตราคอมมิสชั่น %|commissionEdit|5"},
         {"codeHint|( ไม่เกิน 5 หลัก )"},
         {"salaryEdit|0", "commissionEdit|0"},
         {{"codeEdit", "D01", "mak_no"},
          {"nameEdit", "น.สพ.สมชาย ใจดี", "mak_name"},
          {"licenceEdit", "ว.12345", "mak_id"},
          {"address1Edit", "9 ถ.ห้วยแก้ว", "mak_add1"},
          {"address2Edit", "ต.สุเทพ", "mak_add2"},
          {"provinceEdit", "เชียงใหม่", "mak_add4"},
          {"zipEdit", "50200", "mak_zip"},
          {"telEdit", "081-1234567", "mak_tel"},
          {"salaryEdit", "25000.5", "salary"},
          {"commissionEdit", "7.5", "mak_com"}}},
        {"employees",
         [](AppContext& ctx) { return new EmployeeWindow(ctx); },
         QStringLiteral("TRef_Sale_Sql"),
         QStringLiteral(" ทะเบียนพนักงาน"),
         QStringLiteral("sale"),
         "sale_no",
         "sale_name",
         "sale_add1",
         "sale_add2",
         "sale_add4",
         "sale_zip",
         {"รหัสพนักงาน|codeEdit|5", "ชื่อพนักงาน|nameEdit|80", "ที่อยู่|address1Edit|80", "|address2Edit|80",
          "จังหวัด|provinceEdit|80", "รหัสไปรษณีย์|zipEdit|5", "โทร.|telEdit|25",
          "เงินเดือน|salaryEdit|15", "อัตราคอมมิสชั่น %|commissionEdit|5"},
         {"codeHint|( ไม่เกิน 5 หลัก )"},
         {"salaryEdit|0", "commissionEdit|0"},
         {{"codeEdit", "E01", "sale_no"},
          {"nameEdit", "นางสาวมะลิ หอมดี", "sale_name"},
          {"address1Edit", "5 ซ.2", "sale_add1"},
          {"address2Edit", "ต.ช้างคลาน", "sale_add2"},
          {"provinceEdit", "เชียงใหม่", "sale_add4"},
          {"zipEdit", "50100", "sale_zip"},
          {"telEdit", "053-111222", "sale_tel"},
          {"salaryEdit", "12000", "salary"},
          {"commissionEdit", "2", "sale_com"}}},
        {"suppliers",
         [](AppContext& ctx) { return new SupplierWindow(ctx); },
         QStringLiteral("TRef_Supply_Sql"),
         QStringLiteral(" ทะเบียนผู้ขาย"),
         QStringLiteral("supply"),
         "cust_no",
         "cust_name",
         "cust_add1",
         "cust_add2",
         "cust_add4",
         "cust_zip",
         {"รหัสผู้ขาย|codeEdit|5", "ชื่อผู้ขาย|nameEdit|80", "ที่อยู่|address1Edit|80", "|address2Edit|80",
          "จังหวัด|provinceEdit|80", "รหัสไปรษณีย์|zipEdit|5", "โทร.|telEdit|25", "FAX|faxEdit|25",
          "เครดิต|termCombo|6", "ส่วนลดรวม %|discountEdit|5", "เกรด|gradeEdit|1"},
         {"codeHint|( ไม่เกิน 5 หลัก )", "gradeHint|( 1 หลัก )"},
         {"termCombo|สด", "discountEdit|0"},
         {{"codeEdit", "S01", "cust_no"},
          {"nameEdit", "บริษัท เวชภัณฑ์ไทย จำกัด", "cust_name"},
          {"address1Edit", "88 ถ.พระราม 4", "cust_add1"},
          {"address2Edit", "แขวงคลองเตย", "cust_add2"},
          {"provinceEdit", "กรุงเทพฯ", "cust_add4"},
          {"zipEdit", "10110", "cust_zip"},
          {"telEdit", "02-999-8888", "cust_tel"},
          {"faxEdit", "02-999-8889", "cust_fax"},
          {"termCombo", "30 ว.", "cust_cre"},
          {"discountEdit", "2.5", "cust_disc"},
          {"gradeEdit", "A", "cust_group"}}},
    };
    return cases;
}

// One data row per window, tagged with its name and carrying only its index.
void addWindowRows() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < windows().size(); ++i)
        QTest::newRow(windows().at(i).name) << i;
}

// The number boxes of each table, for rows set up with stored numbers.
QVariantMap Numbers(const WindowCase& w) {
    // Rows set up this way start with valid numbers, so edit-mode tests fail only on the box they
    // change; emptiedDiscountIsWrittenAsZero relies on the supplier discount being 5.
    if (w.table == QLatin1String("maker"))
        return {{QStringLiteral("salary"), 15000.0}, {QStringLiteral("mak_com"), 10.0}};
    if (w.table == QLatin1String("sale"))
        return {{QStringLiteral("salary"), 9000.0}, {QStringLiteral("sale_com"), 3.0}};
    return {{QStringLiteral("cust_cre"), QStringLiteral("สด")}, {QStringLiteral("cust_disc"), 5.0}};
}

// Starts from the table's numbers and adds the code and name; other columns are left to the table.
bool Insert(TempClinic& clinic, const WindowCase& w, const QString& code, const QString& name) {
    QVariantMap row = Numbers(w);
    row.insert(w.code, code);
    row.insert(w.nameColumn, name);
    return InsertRow(clinic, w.table, row);
}

// findChild searches all descendants and returns the first match, or null.
QWidget* Box(QWidget* window, const QString& name) {
    return window->findChild<QWidget*>(name);
}

// Reads a combo's current text or a line edit's text; a missing box yields a marker naming it, so
// the comparison fails with that name instead of crashing.
QString BoxText(QWidget* window, const QString& name) {
    QWidget* box = Box(window, name);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->currentText();
    auto* line = qobject_cast<QLineEdit*>(box);
    return line ? line->text() : QStringLiteral("<no box %1>").arg(name);
}

// "caption|box|limit" of every captioned box, in the order they were made.
QStringList Layout(QWidget* window) {
    // Only labels whose buddy is visible are listed; the search title is skipped because its buddy
    // is the search box.
    QStringList layout;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* box = label->buddy();
        if (!box || !box->isVisible() || label->objectName() == QLatin1String("searchTitleLabel"))
            continue;
        auto* combo = qobject_cast<QComboBox*>(box);
        // A combo's limit is read from its line edit; -1 marks a box without a line edit.
        auto* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(box);
        layout << QStringLiteral("%1|%2|%3")
                      .arg(label->text(), box->objectName())
                      .arg(line ? ColumnLimitOf(line) : -1);
    }
    return layout;
}

QString FocusName(QWidget* window) {
    // Null when nothing in the window has focus, and then the name is empty.
    QWidget* focus = window->focusWidget();
    // The line edit inside a drop-down stands for the drop-down.
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

class TestPeopleWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boxesCaptionsAndLimits_data() { addWindowRows(); }
    void boxesCaptionsAndLimits();
    void addSavesEveryBoxWithItsDefaults_data() { addWindowRows(); }
    void addSavesEveryBoxWithItsDefaults();
    void refusedSavesWriteNothing_data();
    void refusedSavesWriteNothing();
    void emptiedDiscountIsWrittenAsZero();
    void duplicateCodeRefusedOnLeavingTheBox_data();
    void duplicateCodeRefusedOnLeavingTheBox();
    void searchGoesStraightToTheRow_data();
    void searchGoesStraightToTheRow();
    void envelopeAddressesTheRow_data() { addWindowRows(); }
    void envelopeAddressesTheRow();

private:
    // Shown so that visibility and focus checks work; the unique_ptr deletes the window when the
    // test ends.
    std::unique_ptr<RegisterWindow> open(TempClinic& clinic, const WindowCase& w) {
        std::unique_ptr<RegisterWindow> window(w.make(clinic.ctx));
        window->show();
        return window;
    }
};

void TestPeopleWindows::boxesCaptionsAndLimits() {
    QFETCH(int, index);
    const WindowCase& c = windows().at(index);
    TempClinic clinic;
    // The window opens on an empty table here, yet add still works.
    auto w = open(clinic, c);
    QCOMPARE(w->objectName(), c.objectName);
    QCOMPARE(w->windowTitle(), c.title);
    QCOMPARE(Layout(w.get()), c.layout);
    for (const QString& hint : c.hints) {
        const QStringList parts = hint.split(u'|');
        auto* label = w->findChild<QLabel*>(parts.at(0));
        QVERIFY2(label, qPrintable(parts.at(0)));
        QCOMPARE(label->text(), parts.at(1));
    }
    // A code longer than five characters cannot be typed.
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    // After add the code box takes input; seven typed letters keep only the first five.
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("ABCDEFG"));
    QCOMPARE(BoxText(w.get(), QStringLiteral("codeEdit")), QStringLiteral("ABCDE"));
}

void TestPeopleWindows::addSavesEveryBoxWithItsDefaults() {
    QFETCH(int, index);
    const WindowCase& c = windows().at(index);
    TempClinic clinic;
    // A row exists beforehand, so after the save the table must hold exactly two rows.
    QVERIFY(Insert(clinic, c, QStringLiteral("A01"), QStringLiteral("ก")));
    auto w = open(clinic, c);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    for (const QString& expected : c.addDefaults) {
        const QStringList parts = expected.split(u'|');
        // The defaults must be in place right after add, before anything is typed.
        QCOMPARE(BoxText(w.get(), parts.at(0)), parts.at(1));
    }
    QCOMPARE(BoxText(w.get(), QStringLiteral("codeEdit")), QString());
    QCOMPARE(BoxText(w.get(), QStringLiteral("nameEdit")), QString());

    // Every entry is typed, overwriting the defaults checked above.
    for (const Entry& e : c.entries)
        TypeText(Box(w.get(), QString::fromLatin1(e.box)), e.typed);
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // An empty dialog list means the save passed every check; the shown texts are joined into the
    // failure message.
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));

    const QString code = c.entries.first().typed;
    for (const Entry& e : c.entries) {
        // Column reads one cell of the row whose key column c.code equals the typed code.
        const QVariant stored =
            Column(clinic, c.table, code, QString::fromLatin1(e.column), c.code);
        // Numbers are stored as numbers, texts as typed.
        if (stored.typeId() == QMetaType::Double)
            QCOMPARE(stored.toDouble(), e.typed.toDouble());
        else
            QCOMPARE(stored.toString(), e.typed);
    }
    QCOMPARE(RowCount(clinic, c.table), 2);
    // The window stands on the new row, back in normal mode.
    QCOMPARE(w->editor().modeName(), QStringLiteral("normal"));
    QCOMPARE(BoxText(w.get(), QStringLiteral("codeEdit")), code);
    QVERIFY(IsEnabled(w.get(), "addButton"));
}

// Each row names the window, the button that starts add or edit, the box given a bad value, what
// is typed, and the one message expected.
void TestPeopleWindows::refusedSavesWriteNothing_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString noCode = QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ");
    const QString cannotSave = QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ");
    const QString badTerm = QStringLiteral("ข้อมูลเครดิตไม่ถูกต้อง");
    const int doctors = 0, employees = 1, suppliers = 2;
    QTest::newRow("doctors, empty code") << doctors << "addButton"
                                         << "codeEdit" << QString() << noCode;
    QTest::newRow("employees, blank code") << employees << "addButton"
                                           << "codeEdit" << QStringLiteral("   ") << noCode;
    QTest::newRow("suppliers, empty code") << suppliers << "addButton"
                                           << "codeEdit" << QString() << noCode;
    // The entries save "30 ว.", so the same term without the space must be refused.
    QTest::newRow("suppliers, term without the blank")
        << suppliers << "addButton"
        << "termCombo" << QStringLiteral("30ว.") << badTerm;
    QTest::newRow("suppliers, term emptied in edit") << suppliers << "editButton"
                                                     << "termCombo" << QString() << badTerm;
    QTest::newRow("doctors, commission emptied") << doctors << "editButton"
                                                 << "commissionEdit" << QString() << cannotSave;
    QTest::newRow("doctors, salary with a misplaced comma")
        << doctors << "addButton"
        << "salaryEdit" << QStringLiteral("1,50") << cannotSave;
    QTest::newRow("doctors, commission with an exponent")
        << doctors << "addButton"
        << "commissionEdit" << QStringLiteral("1e2") << cannotSave;
    QTest::newRow("employees, salary emptied") << employees << "editButton"
                                               << "salaryEdit" << QString() << cannotSave;
    QTest::newRow("employees, commission in words")
        << employees << "addButton"
        << "commissionEdit" << QStringLiteral("ห้า") << cannotSave;
    QTest::newRow("suppliers, discount with a sign after")
        << suppliers << "editButton"
        << "discountEdit" << QStringLiteral("5%") << cannotSave;
}

// The one fault must be the box under test: the name is always typed, and in add mode a code too
// unless the code box is the one being tested.
void TestPeopleWindows::refusedSavesWriteNothing() {
    QFETCH(int, index);
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const WindowCase& c = windows().at(index);
    TempClinic clinic;
    QVERIFY(Insert(clinic, c, QStringLiteral("A01"), QStringLiteral("ก")));
    // A snapshot of the whole table, compared after the refused save to prove nothing was written.
    const QStringList before = TableText(clinic, c.table, c.code);
    auto w = open(clinic, c);
    QVERIFY(ClickButton(w.get(), button));
    const QString mode = w->editor().modeName();
    // In edit mode the code box keeps A01.
    if (box != QLatin1String("codeEdit") && mode == QLatin1String("add"))
        TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("N01"));
    TypeText(Child<QLineEdit>(w.get(), "nameEdit"), QStringLiteral("ใหม่"));
    TypeText(Box(w.get(), box), typed);
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));

    // Exactly one dialog, with the expected message.
    QCOMPARE(clinic.dialogs.texts(), QStringList{message});
    QCOMPARE(TableText(clinic, c.table, c.code), before);
    QCOMPARE(w->editor().modeName(), mode);
    QVERIFY(IsEnabled(w.get(), "saveButton"));
    // Refusing a save returns the focus to the offending box, keeps the mode, and leaves save
    // enabled so the user can retry.
    QCOMPARE(FocusName(w.get()), box);
}

void TestPeopleWindows::emptiedDiscountIsWrittenAsZero() {
    // Index 2 is the suppliers window, the only one with a discount box.
    const WindowCase& c = windows().at(2);
    TempClinic clinic;
    QVERIFY(Insert(clinic, c, QStringLiteral("A01"), QStringLiteral("ก")));
    auto w = open(clinic, c);
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    // The stored 5.0 is shown as "5".
    QCOMPARE(BoxText(w.get(), QStringLiteral("discountEdit")), QStringLiteral("5"));
    TypeText(Child<QLineEdit>(w.get(), "discountEdit"), QString());
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    const QVariant discount =
        Column(clinic, c.table, QStringLiteral("A01"), QStringLiteral("cust_disc"));
    // The emptied box must be stored as the number 0, not as NULL.
    QVERIFY(discount.isValid() && !discount.isNull());
    QCOMPARE(discount.toDouble(), 0.0);
}

// Adding saves C03 next to A01 and B02, while editing renames B02 to C03, so add leaves three
// codes and edit two.
void TestPeopleWindows::duplicateCodeRefusedOnLeavingTheBox_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("codesAfter");
    for (int i = 0; i < windows().size(); ++i) {
        QTest::addRow("%s, add", windows().at(i).name)
            << i << "addButton" << QStringList{"A01", "B02", "C03"};
        QTest::addRow("%s, edit", windows().at(i).name)
            << i << "editButton" << QStringList{"A01", "C03"};
    }
}

// The check runs when Enter leaves the code box, not at save, and the lower-case "a01" shows it
// ignores letter case.
void TestPeopleWindows::duplicateCodeRefusedOnLeavingTheBox() {
    QFETCH(int, index);
    QFETCH(QString, button);
    QFETCH(QStringList, codesAfter);
    const WindowCase& c = windows().at(index);
    TempClinic clinic;
    QVERIFY(Insert(clinic, c, QStringLiteral("A01"), QStringLiteral("ก")));
    QVERIFY(Insert(clinic, c, QStringLiteral("B02"), QStringLiteral("ข")));
    auto w = open(clinic, c);
    // Moving to B02 first means edit mode changes B02, so typing A01's code collides with another
    // row and not with the row itself.
    QVERIFY(ClickButton(w.get(), QStringLiteral("nextButton")));
    QVERIFY(ClickButton(w.get(), button));
    auto* code = Child<QLineEdit>(w.get(), "codeEdit");
    TypeText(code, QStringLiteral("a01"));
    PressEnter(code);

    const QStringList duplicate = {QStringLiteral("รหัสข้อมูลซ้ำ ...")};
    QCOMPARE(clinic.dialogs.texts(), duplicate);
    // While the code is a duplicate, save stays disabled and the focus stays in the code box.
    QVERIFY(!IsEnabled(w.get(), "saveButton"));
    QCOMPARE(w->focusWidget(), code);

    TypeText(code, QStringLiteral("C03"));
    PressEnter(code);
    QVERIFY(IsEnabled(w.get(), "saveButton"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    // The save adds no second dialog: the list still holds only the duplicate message.
    QCOMPARE(clinic.dialogs.texts(), duplicate);
    // Reads every code in order to see which rows the save left.
    Query q(clinic.db, QStringLiteral("select %1 from %2 order by %1").arg(c.code, c.table));
    QStringList codes;
    QVERIFY(q.exec());
    while (q.next())
        codes << q.value(0).toString();
    QCOMPARE(codes, codesAfter);
}

// A01 is both the row the window opens on and the expected key whenever nothing should match, such
// as "dr." against "Dr. Lee" or the partial code "C0".
void TestPeopleWindows::searchGoesStraightToTheRow_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    for (int i = 0; i < windows().size(); ++i) {
        const char* name = windows().at(i).name;
        // Name search matches the start of the name; "สม" begins two names, and the first in code
        // order, A01, is chosen.
        QTest::addRow("%s, name begins with", name) << i << false << "สมห"
                                                    << "B02";
        QTest::addRow("%s, first of two names", name) << i << false << "สม"
                                                      << "A01";
        QTest::addRow("%s, name letter case counts", name) << i << false << "dr."
                                                           << "A01";
        QTest::addRow("%s, name in its case", name) << i << false << "Dr."
                                                    << "D04";
        // Code search ignores letter case but needs the whole code.
        QTest::addRow("%s, code ignoring case", name) << i << true << "c03"
                                                      << "C03";
        QTest::addRow("%s, code must be whole", name) << i << true << "C0"
                                                      << "A01";
    }
}

// The window opens on A01, so a search that finds nothing is seen as the key staying there, with
// no dialog shown.
void TestPeopleWindows::searchGoesStraightToTheRow() {
    QFETCH(int, index);
    QFETCH(bool, byCode);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const WindowCase& c = windows().at(index);
    TempClinic clinic;
    QVERIFY(Insert(clinic, c, QStringLiteral("A01"), QStringLiteral("สมชาย")));
    QVERIFY(Insert(clinic, c, QStringLiteral("B02"), QStringLiteral("สมหญิง")));
    QVERIFY(Insert(clinic, c, QStringLiteral("C03"), QStringLiteral("วิชัย")));
    QVERIFY(Insert(clinic, c, QStringLiteral("D04"), QStringLiteral("Dr. Lee")));
    auto w = open(clinic, c);
    QCOMPARE(w->editor().currentKey(), QStringLiteral("A01"));

    QVERIFY(ClickButton(w.get(), QStringLiteral("searchButton")));
    auto* title = Child<QLabel>(w.get(), "searchTitleLabel");
    auto* box = Child<QLineEdit>(w.get(), "searchEdit");
    // The panel may show only after events are processed, so the check waits for it.
    QTRY_VERIFY(box->isVisible());
    // The panel opens on the name, and has no list to pick from.
    QVERIFY(Child<QRadioButton>(w.get(), "search1Radio")->isChecked());
    QCOMPARE(title->text(), QStringLiteral("ชื่อที่ต้องการค้นหา"));
    QVERIFY(!Child<QTableWidget>(w.get(), "searchTable")->isVisible());
    QVERIFY(!IsEnabled(w.get(), "addButton"));
    QCOMPARE(w->focusWidget(), box);
    if (byCode) {
        // The code radio button switches the search to codes and changes the title.
        QTest::mouseClick(Child<QRadioButton>(w.get(), "search0Radio"), Qt::LeftButton);
        QCOMPARE(title->text(), QStringLiteral("รหัสที่ต้องการค้นหา"));
    }
    TypeText(box, typed);
    PressEnter(box);

    // Enter closes the panel, moves to the row found, and enables add and search again.
    QVERIFY(!box->isVisible());
    QCOMPARE(w->editor().currentKey(), expected);
    QCOMPARE(BoxText(w.get(), QStringLiteral("codeEdit")), expected);
    QVERIFY(IsEnabled(w.get(), "addButton"));
    QVERIFY(IsEnabled(w.get(), "searchButton"));
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

void TestPeopleWindows::envelopeAddressesTheRow() {
    QFETCH(int, index);
    const WindowCase& c = windows().at(index);
    TempClinic clinic;
    // The kelsys row gives the sender's name and address; of_add2 is empty, so the sender line
    // joins only add1, the province and the zip.
    QVERIFY(clinic.exec(QStringLiteral("update kelsys set of_name = :n, of_add1 = :a1, "
                                       "of_add2 = '', of_add4 = :a4, of_zip = :z"),
                        {{QStringLiteral("n"), QStringLiteral("คลินิกเวลมอรา")},
                         {QStringLiteral("a1"), QStringLiteral("99 ถ.นิมมาน")},
                         {QStringLiteral("a4"), QStringLiteral("เชียงใหม่")},
                         {QStringLiteral("z"), QStringLiteral("50200")}}));
    QVariantMap row = Numbers(c);
    row.insert(c.code, QStringLiteral("K01"));
    row.insert(c.nameColumn, QStringLiteral("คุณวิไล ศรีสุข"));
    row.insert(c.add1, QStringLiteral("1 ซ.3"));
    row.insert(c.add2, QStringLiteral("ต.ช้างเผือก"));
    row.insert(c.province, QStringLiteral("ลำพูน"));
    row.insert(c.zip, QStringLiteral("51000"));
    QVERIFY(InsertRow(clinic, c.table, row));
    auto w = open(clinic, c);
    std::optional<ReportDocument> printed;
    // The preview callback copies the document instead of showing it, so the test can read its
    // pages and texts.
    w->setPreview([&printed](const ReportDocument& doc) { printed = doc; });
    QVERIFY(ClickButton(w.get(), QStringLiteral("envelopeButton")));
    QVERIFY(printed);
    QCOMPARE(printed->pageCount(), 1);
    // The addressee's lines print as one block that wraps in the address window.
    QCOMPARE(printed->texts(), (QStringList{"คลินิกเวลมอรา", "99 ถ.นิมมาน เชียงใหม่ 50200", "กรุณาส่ง",
                                            "คุณวิไล ศรีสุข\n1 ซ.3\nต.ช้างเผือก\nลำพูน 51000"}));
}

// QTEST_MAIN because these tests show widgets.
QTEST_MAIN(TestPeopleWindows)
#include "test_people_windows.moc"
