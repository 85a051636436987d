// What every register shares, tested once over a row per register description:
// a later register joins by adding its row to kRegisters.
#include "registers/animal_register.h"
#include "registers/customer_register.h"
#include "registers/disease_register.h"
#include "registers/product_register.h"
#include "registers/register_editor.h"
#include "registers/staff_register.h"
#include "registers/supplier_register.h"
#include "support/table_rows.h"

#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::test;

namespace {

// Describes one register for the tests that run over every register, and each test row carries its
// index into registers(); name is the QTest row name.
struct RegisterCase {
    const char* name;
    // Builds the configuration anew on each call. The same function feeds the editor, the derived
    // list statement and the messages a test expects, so they cannot drift apart.
    std::function<RegisterConfig()> config;
    // The column a user types to tell rows apart: the code, or the text of a
    // list addressed by number.
    QString column;
    // What the boxes hold for a new row with `text` in `column`.
    std::function<RegisterRecord(const QString& text)> boxes;
    // The refusal of a save with `column` left blank.
    QString blankMessage;
};

// Fills every configured field the record leaves out with that field's addValue, or an empty
// string when it has none. Columns the record already names keep their given text. For the
// customer row, CUST_NO and CUST_NAME come from the case and every other field takes its add
// value, so the record given to save names every configured column.
RegisterRecord withDefaults(const RegisterConfig& c, RegisterRecord r) {
    for (const RegisterField& f : c.fields)
        if (!r.contains(f.column))
            r.insert(f.column, f.addValue.value_or(QString()));
    return r;
}

// Built once on first use and kept as a function-local static. The row index chosen in a _data
// function therefore still points at the same case when the test function runs, and OpenRegister
// may keep a reference into it.
const QList<RegisterCase>& registers() {
    static const QList<RegisterCase> cases = {
        {"customer", CustomerRegisterConfig, QStringLiteral("CUST_NO"),
         [](const QString& code) {
             // The name box gets a fixed prefix before the code, so it is never blank even when
             // the code is blank. In the blank-save test, only the typed column is then empty.
             return withDefaults(CustomerRegisterConfig(),
                                 {{QStringLiteral("CUST_NO"), code},
                                  {QStringLiteral("CUST_NAME"), QStringLiteral("ร้าน ") + code}});
         },
         QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ")},
        {"animal", AnimalRegisterConfig, QStringLiteral("CUST_NO"),
         [](const QString& code) {
             // The owner box holds the same fixed text for every row; only the code and the name
             // follow the typed text.
             return withDefaults(AnimalRegisterConfig(),
                                 {{QStringLiteral("CUST_NO"), code},
                                  {QStringLiteral("CUST_NAME"), QStringLiteral("เจ้าตูบ ") + code},
                                  {QStringLiteral("CUST_OWNER"), QStringLiteral("คุณสมชาย")}});
         },
         QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ")},
        {"animal kind", AnimalKindRegisterConfig, QStringLiteral("TYPE"),
         [](const QString& kind) {
             // A list register with a single typed column: the typed text is the only box the case
             // fills itself.
             return withDefaults(AnimalKindRegisterConfig(), {{QStringLiteral("TYPE"), kind}});
         },
         QStringLiteral("ยังไม่มีข้อมูล...")},
        {"doctor", DoctorRegisterConfig, QStringLiteral("MAK_NO"),
         [](const QString& code) {
             return withDefaults(DoctorRegisterConfig(),
                                 {{QStringLiteral("MAK_NO"), code},
                                  {QStringLiteral("MAK_NAME"), QStringLiteral("น.สพ. ") + code}});
         },
         QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ")},
        {"employee", EmployeeRegisterConfig, QStringLiteral("SALE_NO"),
         [](const QString& code) {
             return withDefaults(EmployeeRegisterConfig(),
                                 {{QStringLiteral("SALE_NO"), code},
                                  {QStringLiteral("SALE_NAME"), QStringLiteral("นางสาว ") + code}});
         },
         QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ")},
        {"supplier", SupplierRegisterConfig, QStringLiteral("CUST_NO"),
         [](const QString& code) {
             return withDefaults(SupplierRegisterConfig(),
                                 {{QStringLiteral("CUST_NO"), code},
                                  {QStringLiteral("CUST_NAME"), QStringLiteral("บริษัท ") + code}});
         },
         QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ")},
        {"disease", DiseaseRegisterConfig, QStringLiteral("SICKNESS"),
         [](const QString& name) {
             // Every disease row gets the same group "01"; only the disease text varies.
             return withDefaults(DiseaseRegisterConfig(), {{QStringLiteral("SICKNESS"), name},
                                                           {QStringLiteral("SICK_GROUP"), "01"}});
         },
         QStringLiteral("ยังไม่มีข้อมูล...")},
        {"product", ProductRegisterConfig, QStringLiteral("PRO_NO"),
         [](const QString& code) {
             // Same pattern as the other coded registers: the typed code plus a name that has a
             // fixed prefix before the code.
             return withDefaults(ProductRegisterConfig(), {{QStringLiteral("PRO_NO"), code},
                                                           {QStringLiteral("PRO_NAME"),
                                                            QStringLiteral("ยาถ่ายพยาธิ ") + code}});
         },
         QStringLiteral("ข้อมูลไม่ครบ ....")},
        {"drug kind", DrugKindRegisterConfig, QStringLiteral("TYPE"),
         [](const QString& kind) {
             return withDefaults(DrugKindRegisterConfig(), {{QStringLiteral("TYPE"), kind}});
         },
         QStringLiteral("ยังไม่มีข้อมูล...")},
        {"usage text", UsageTextRegisterConfig, QStringLiteral("HOW_TO"),
         [](const QString& text) {
             return withDefaults(UsageTextRegisterConfig(), {{QStringLiteral("HOW_TO"), text}});
         },
         QStringLiteral("ยังไม่มีข้อมูล...")},
    };
    // Returns a reference to the static list, which stays valid for the whole run.
    return cases;
}

// The typed column of every row, in the register's own order.
QStringList stored(TempClinic& clinic, const RegisterCase& r) {
    // Reads through the list statement derived from the register's own configuration, so the order
    // compared is the register's, not one the test picks.
    const RegisterConfig c = r.config();
    Query q(clinic.db, RegisterStatements::derive(c).list);
    QStringList values;
    // A failed statement only warns with its SQL text. The function still returns whatever values
    // it collected, so the comparison that follows fails and shows the SQL in the log.
    if (!q.exec())
        qWarning("%s", qPrintable(q.errorWithSql()));
    while (q.next())
        values << q.text(r.column);
    return values;
}

// Adds an "index" column and one row per register, named after it. With codesOnly set, any
// register whose configuration has autoKey set is skipped.
void addRegisterRows(bool codesOnly = false) {
    QTest::addColumn<int>("index");
    for (int i = 0; i < registers().size(); ++i)
        if (!codesOnly || !registers().at(i).config().autoKey)
            QTest::newRow(registers().at(i).name) << i;
}

// Puts the editor in add mode before saving, because a save outside add or edit mode writes
// nothing (see cancelAfterAddWritesNothing).
bool add(RegisterEditor& editor, const RegisterCase& r, const QString& text) {
    editor.beginAdd();
    const RegisterOutcome out = editor.save(r.boxes(text));
    // A refused add logs its message and detail, so a failing fixture shows why before the QVERIFY
    // on ready fails.
    if (!out.done)
        qWarning("add %s refused: %s %s", qPrintable(text), qPrintable(out.message),
                 qPrintable(out.detail));
    return out.done;
}

// A fresh clinic with the register open and `texts` added through it.
struct OpenRegister {
    // The members are built in declaration order: r, then clinic, then editor. The editor takes
    // clinic.db, so clinic must stay declared before editor. The && stops adding texts after the
    // first refusal and leaves ready false.
    explicit OpenRegister(int index, const QStringList& texts = {})
        : r(registers().at(index)), editor(clinic.db, r.config()) {
        QString error;
        ready = clinic.isValid() && editor.open(&error);
        for (const QString& text : texts)
            ready = ready && add(editor, r, text);
    }
    // Points into the static list from registers(), so it outlives the fixture.
    const RegisterCase& r;
    TempClinic clinic;
    RegisterEditor editor;
    // Stays false unless the clinic is valid, the editor opened and every text was added.
    bool ready = false;
};

} // namespace

// Each test has a _data function that fills the row table, and QTest runs the test once per row.
// Every row gets a fresh OpenRegister, so no state passes between rows.
class TestRegisterBehaviour : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addEditAndDeleteDownToEmpty_data() { addRegisterRows(); }
    void addEditAndDeleteDownToEmpty();
    void cancelAfterAddWritesNothing_data() { addRegisterRows(); }
    void cancelAfterAddWritesNothing();
    void blankSaveIsRefusedAndKeepsTheMode_data() { addRegisterRows(); }
    void blankSaveIsRefusedAndKeepsTheMode();
    // Has its own data function, because each register is crossed with three spellings of the same
    // code.
    void duplicateCodeRefusedInBothModes_data();
    void duplicateCodeRefusedInBothModes();
    void codesAreStoredTrimmed_data() { addRegisterRows(true); }
    void codesAreStoredTrimmed();
    void codeTakenMeanwhileIsRefusedBySave_data() { addRegisterRows(true); }
    void codeTakenMeanwhileIsRefusedBySave();
    void rowDeletedMeanwhile_data() { addRegisterRows(); }
    void rowDeletedMeanwhile();
};

// Walks one register through its whole life: empty, two adds, one edit, then removes down to
// empty, checking the buttons offered at each end.
void TestRegisterBehaviour::addEditAndDeleteDownToEmpty() {
    QFETCH(int, index);
    OpenRegister f(index);
    QVERIFY(f.ready);
    const RegisterCase& r = f.r;
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;
    QVERIFY(!editor.hasRow());
    // An empty register offers neither edit nor remove.
    QVERIFY(!editor.buttons().edit && !editor.buttons().remove);

    // "B002" is added before "A001", so the expected {"A001", "B002"} proves the list keeps the
    // register's order, not the order of insertion.
    QVERIFY(add(editor, r, QStringLiteral("B002")));
    QVERIFY(add(editor, r, QStringLiteral("A001")));
    QCOMPARE(stored(clinic, r), (QStringList{"A001", "B002"}));
    QCOMPARE(editor.modeName(), QStringLiteral("normal"));

    // Edit the row standing on "B002" into "C003": one row moves, none is added.
    editor.moveTo(editor.findBy(r.column, QStringLiteral("B002")));
    // beginEdit returns the boxes of the current row, which moveTo has just set to the row with
    // "B002".
    RegisterRecord boxes = editor.beginEdit();
    QCOMPARE(boxes.value(r.column), QStringLiteral("B002"));
    boxes.insert(r.column, QStringLiteral("C003"));
    const RegisterOutcome edited = editor.save(boxes);
    QVERIFY2(edited.done, qPrintable(edited.message + edited.detail));
    QCOMPARE(stored(clinic, r), (QStringList{"A001", "C003"}));
    QCOMPARE(editor.current().value(r.column), QStringLiteral("C003"));

    // Each remove deletes the current row. The count drops from 2 to 1, then to 0. An empty
    // message means the remove went through without a notice.
    for (int left = 1; left >= 0; --left) {
        const RegisterOutcome removed = editor.remove();
        QVERIFY2(removed.done && removed.message.isEmpty(), qPrintable(removed.message));
        QCOMPARE(stored(clinic, r).size(), left);
    }
    QVERIFY(!editor.hasRow());
    // With no row left, only add stays offered.
    QVERIFY(!editor.buttons().edit && !editor.buttons().remove && editor.buttons().add);
}

// Cancelling an add returns the register's configured cancel message and goes back to normal mode
// without writing.
void TestRegisterBehaviour::cancelAfterAddWritesNothing() {
    QFETCH(int, index);
    OpenRegister f(index, {"A001"});
    QVERIFY(f.ready);
    const RegisterCase& r = f.r;
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;
    editor.beginAdd();
    QCOMPARE(editor.cancel(), r.config().cancelMessage);
    QCOMPARE(editor.modeName(), QStringLiteral("normal"));
    QCOMPARE(stored(clinic, r), QStringList{"A001"});
    // A save after the cancel has nothing to write.
    QVERIFY(!editor.save(r.boxes(QStringLiteral("Z999"))).done);
    QCOMPARE(stored(clinic, r), QStringList{"A001"});
}

void TestRegisterBehaviour::blankSaveIsRefusedAndKeepsTheMode() {
    QFETCH(int, index);
    OpenRegister f(index);
    QVERIFY(f.ready);
    const RegisterCase& r = f.r;
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;
    // Both an empty string and a spaces-only string count as blank, so the blank check runs on the
    // trimmed code. Each pass cancels, so the next one starts again from normal mode.
    for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        editor.beginAdd();
        const RegisterOutcome out = editor.save(r.boxes(blank));
        QVERIFY(!out.done);
        // The refusal names the register's own message and puts the focus on the typed column. The
        // mode stays "add", so the user can correct the box and save again.
        QCOMPARE(out.message, r.blankMessage);
        QCOMPARE(out.focusColumn, r.column);
        QCOMPARE(editor.modeName(), QStringLiteral("add"));
        editor.cancel();
    }
    QVERIFY(stored(clinic, r).isEmpty());
}

// Only registers without autoKey get rows. Each code is tried exact, in lower case and with
// surrounding spaces; all three must clash with the stored "A001", so the duplicate check ignores
// letter case and trims.
void TestRegisterBehaviour::duplicateCodeRefusedInBothModes_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    for (int i = 0; i < registers().size(); ++i) {
        if (registers().at(i).config().autoKey)
            continue;
        for (const char* typed : {"A001", "a001", " A001 "})
            QTest::addRow("%s, \"%s\"", registers().at(i).name, typed)
                << i << QString::fromUtf8(typed);
    }
}

// The duplicate is refused twice in each mode. First checkCode refuses it when the cursor leaves
// the code box and the save button is turned off; then save refuses it again. The edit case uses
// its own message, duplicateEditMessage.
void TestRegisterBehaviour::duplicateCodeRefusedInBothModes() {
    QFETCH(int, index);
    QFETCH(QString, typed);
    OpenRegister f(index, {"A001", "B002"});
    QVERIFY(f.ready);
    const RegisterCase& r = f.r;
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;

    editor.beginAdd();
    const std::optional<Refusal> onLeave = editor.checkCode(typed);
    QVERIFY(onLeave);
    QCOMPARE(onLeave->message, r.config().duplicateMessage);
    QVERIFY(!editor.buttons().save);
    const RegisterOutcome added = editor.save(r.boxes(typed));
    QVERIFY(!added.done);
    QCOMPARE(added.message, r.config().duplicateMessage);
    QCOMPARE(editor.modeName(), QStringLiteral("add"));
    editor.cancel();

    // Editing "B002" into any spelling of "A001" clashes with a different row, so it is refused
    // and both rows stay as they were.
    editor.moveTo(editor.findBy(r.column, QStringLiteral("B002")));
    RegisterRecord boxes = editor.beginEdit();
    QVERIFY(editor.checkCode(typed));
    boxes.insert(r.column, typed);
    const RegisterOutcome edited = editor.save(boxes);
    QVERIFY(!edited.done);
    QCOMPARE(edited.message, r.config().duplicateEditMessage);
    QCOMPARE(editor.modeName(), QStringLiteral("edit"));
    editor.cancel();
    QCOMPARE(stored(clinic, r), (QStringList{"A001", "B002"}));

    // A row may change the letter case of its own code.
    editor.moveTo(editor.findBy(r.column, QStringLiteral("A001")));
    boxes = editor.beginEdit();
    // The clash check leaves out the row being edited, so its own code in another case is free.
    QVERIFY(!editor.checkCode(QStringLiteral("a001")));
    boxes.insert(r.column, QStringLiteral("a001"));
    QVERIFY(editor.save(boxes).done);
    // "B002" now lists before "a001": the register's order sorts upper-case letters ahead of
    // lower-case, as character-code order does.
    QCOMPARE(stored(clinic, r), (QStringList{"B002", "a001"}));
}

// Only for registers without autoKey. The code is added with spaces on both sides and must come
// back trimmed, both in the database and from currentKey.
void TestRegisterBehaviour::codesAreStoredTrimmed() {
    QFETCH(int, index);
    OpenRegister f(index, {"  A001 "});
    QVERIFY(f.ready);
    const RegisterCase& r = f.r;
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;
    QCOMPARE(stored(clinic, r), QStringList{"A001"});
    // No moveTo is needed: after the add, the current row is the only row, the one just added.
    RegisterRecord boxes = editor.beginEdit();
    boxes.insert(r.column, QStringLiteral(" B002  "));
    QVERIFY(editor.save(boxes).done);
    QCOMPARE(stored(clinic, r), QStringList{"B002"});
    QCOMPARE(editor.currentKey(), QStringLiteral("B002"));
}

// The check when the cursor left the code box found the code free; another
// computer took it before the save. The save checks again in its own write
// transaction and refuses, in both modes.
void TestRegisterBehaviour::codeTakenMeanwhileIsRefusedBySave() {
    QFETCH(int, index);
    OpenRegister f(index, {"A001"});
    QVERIFY(f.ready);
    const RegisterCase& r = f.r;
    const RegisterConfig c = r.config();
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;
    // A bare insert that fills only the typed column, the way another computer would write the
    // row. Lower-case "n001" and "m001" are used, so the save's own check must also ignore letter
    // case.
    const QString other =
        QStringLiteral("insert into %1 (%2) values (:text)").arg(c.table, r.column);

    editor.beginAdd();
    QVERIFY(!editor.checkCode(QStringLiteral("N001")));
    QVERIFY(editor.buttons().save);
    QVERIFY(clinic.exec(other, {{QStringLiteral("text"), QStringLiteral("n001")}}));
    const RegisterOutcome added = editor.save(r.boxes(QStringLiteral("N001")));
    QVERIFY(!added.done);
    QCOMPARE(added.message, c.duplicateMessage);
    QCOMPARE(added.focusColumn, r.column);
    QCOMPARE(editor.modeName(), QStringLiteral("add"));
    // After the refusal, the save button is off again, just as after a refusal from checkCode.
    QVERIFY(!editor.buttons().save);
    editor.cancel();

    editor.moveTo(editor.findBy(r.column, QStringLiteral("A001")));
    RegisterRecord boxes = editor.beginEdit();
    QVERIFY(!editor.checkCode(QStringLiteral("M001")));
    QVERIFY(clinic.exec(other, {{QStringLiteral("text"), QStringLiteral("m001")}}));
    boxes.insert(r.column, QStringLiteral("M001"));
    const RegisterOutcome edited = editor.save(boxes);
    QVERIFY(!edited.done);
    QCOMPARE(edited.message, c.duplicateEditMessage);
    QCOMPARE(editor.modeName(), QStringLiteral("edit"));
    // Both foreign rows stayed, and the refused edit left "A001" unchanged. Upper-case "A001"
    // lists first.
    QCOMPARE(stored(clinic, r), (QStringList{"A001", "m001", "n001"}));
}

void TestRegisterBehaviour::rowDeletedMeanwhile() {
    QFETCH(int, index);
    OpenRegister f(index, {"A001", "B002"});
    QVERIFY(f.ready);
    const RegisterCase& r = f.r;
    const RegisterConfig c = r.config();
    TempClinic& clinic = f.clinic;
    RegisterEditor& editor = f.editor;
    QString error;
    editor.moveTo(editor.findBy(r.column, QStringLiteral("A001")));
    // Deletes by the typed column, so the SQL stays correct for every register.
    const QString gone = QStringLiteral("delete from %1 where %2 = :text").arg(c.table, r.column);

    // An edit of a row another computer deleted saves nothing and stays in edit.
    RegisterRecord boxes = editor.beginEdit();
    QVERIFY(clinic.exec(gone, {{QStringLiteral("text"), QStringLiteral("A001")}}));
    boxes.insert(r.column, QStringLiteral("A009"));
    const RegisterOutcome edited = editor.save(boxes);
    QVERIFY(!edited.done);
    // The edit of a vanished row is refused with the general failure message, not a duplicate
    // message. The remaining "B002" stays untouched.
    QCOMPARE(edited.message, c.failureMessage);
    QCOMPARE(editor.modeName(), QStringLiteral("edit"));
    QCOMPARE(stored(clinic, r), QStringList{"B002"});
    editor.cancel();

    // A delete that finds no row says so and shows the list as it is now.
    QVERIFY(editor.reload(&error));
    editor.moveTo(editor.findBy(r.column, QStringLiteral("B002")));
    QVERIFY(clinic.exec(gone, {{QStringLiteral("text"), QStringLiteral("B002")}}));
    const RegisterOutcome removed = editor.remove();
    QVERIFY(!removed.done);
    QCOMPARE(removed.message, c.failureMessage);
    // "B002" was the last row, so after the refused remove the refreshed list is empty.
    QCOMPARE(editor.rowCount(), 0);
}

// These tests need only the database and the editor, so the test runs with a console application
// and no display.
QTEST_GUILESS_MAIN(TestRegisterBehaviour)
#include "test_register_behaviour.moc"
