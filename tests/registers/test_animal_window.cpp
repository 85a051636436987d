/*
 * Exercises AnimalWindow, the record-by-record editor for cust_animal, together with the free
 * function AnimalAgeLine. Each test makes a fresh TempClinic, seeds rows with InsertRow from
 * Animal, and opens a shown window that starts on the last seeded row. The tests cover adds and
 * edits down to each stored column, deleting to an empty table, cancel, refused saves and their
 * messages, box lengths, age text, picture lookup and the kind picker. Dates are written
 * day/month/year with the year plus 543: 15/03/2566 stands for 15 March 2023.
 */
#include "registers/animal_details.h"
#include "registers/ui/animal_window.h"
#include "support/table_rows.h"
#include "support/widget_input.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kAnimal = QStringLiteral("cust_animal");

// Fills every column the tests read. The owner, credit text and 5.0 discount are later checked to
// prove that an edit keeps hidden values.
QVariantMap Animal(const QString& code, const QString& name, const QString& birth = QString()) {
    return {{QStringLiteral("cust_no"), code},
            {QStringLiteral("cust_name"), name},
            {QStringLiteral("cust_owner"), QStringLiteral("คุณสมชาย")},
            {QStringLiteral("cust_birth"), birth},
            {QStringLiteral("cust_card"), QString()},
            {QStringLiteral("cust_cre"), QStringLiteral("30 ว.")},
            {QStringLiteral("cust_disc"), 5.0}};
}

} // namespace

class TestAnimalWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addWritesTheBoxesWithAnEmptyCard();
    void editWithACodeChangeWritesTheOwnerIntoTheCard();
    void deleteDownToAnEmptyTable();
    void cancelAfterAddLeavesTheTableUnchanged();
    void refusedSaves_data();
    void refusedSaves();
    void boxesTakeNoMoreThanTheirColumns_data();
    void boxesTakeNoMoreThanTheirColumns();
    void ageCases_data();
    void ageCases();
    void ageLineWithoutMessages_data();
    void ageLineWithoutMessages();
    void pictureOrPlaceholder_data();
    void pictureOrPlaceholder();
    void kindListFillsTheKindBox_data();
    void kindListFillsTheKindBox();

private:
    std::unique_ptr<AnimalWindow> open(TempClinic& clinic) {
        auto window = std::make_unique<AnimalWindow>(clinic.ctx);
        window->show();
        return window;
    }
};

void TestAnimalWindow::addWritesTheBoxesWithAnEmptyCard() {
    TempClinic clinic;
    QVERIFY(InsertRow(clinic, kAnimal, Animal(QStringLiteral("D001"), QStringLiteral("โบ้"))));
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    // A new record starts with weight and height "0" and an empty age label.
    QCOMPARE(Child<QLineEdit>(w.get(), "weightEdit")->text(), QStringLiteral("0"));
    QCOMPARE(Child<QLineEdit>(w.get(), "heightEdit")->text(), QStringLiteral("0"));
    QCOMPARE(Child<QLabel>(w.get(), "ageLabel")->text(), QString());

    // The order of this list must match columns below entry for entry, because the loop compares
    // columns.at(i) with typed.at(i).
    const QList<std::pair<const char*, QString>> typed = {
        {"codeEdit", QStringLiteral("C0001")},       {"nameEdit", QStringLiteral("มะลิ")},
        {"kindEdit", QStringLiteral("แมว")},         {"birthEdit", QStringLiteral("10/01/2565")},
        {"sexEdit", QStringLiteral("เมีย")},          {"ownerEdit", QStringLiteral("คุณสมหญิง")},
        {"address1Edit", QStringLiteral("5 ซ.2")},   {"address2Edit", QStringLiteral("ต.ในเมือง")},
        {"provinceEdit", QStringLiteral("เชียงใหม่")}, {"zipEdit", QStringLiteral("50000")},
        {"telEdit", QStringLiteral("053-111222")},   {"faxEdit", QStringLiteral("053-111223")},
        {"bloodEdit", QStringLiteral("A")},          {"weightEdit", QStringLiteral("4.2")},
        {"heightEdit", QStringLiteral("25")},        {"allergyEdit", QStringLiteral("เพนิซิลลิน")},
        {"gradeEdit", QStringLiteral("1")},
    };
    for (const auto& [box, text] : typed)
        TypeText(Child<QLineEdit>(w.get(), box), text);
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));

    // The dialog texts are the failure message, so a refused save shows its reason.
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    QCOMPARE(RowCount(clinic, kAnimal), 2);
    const QStringList columns = {"cust_no",    "cust_name", "cust_type",  "cust_birth", "cust_sex",
                                 "cust_owner", "cust_add1", "cust_add2",  "cust_add4",  "cust_zip",
                                 "cust_tel",   "cust_fax",  "cust_blood", "cust_wght",  "cust_tall",
                                 "cust_hps",   "cust_group"};
    for (int i = 0; i < columns.size(); ++i)
        QCOMPARE(Column(clinic, kAnimal, QStringLiteral("C0001"), columns.at(i)).toString(),
                 typed.at(i).second);
    // Hidden boxes give a new animal cash terms and no discount; the card column is empty text.
    QCOMPARE(
        Column(clinic, kAnimal, QStringLiteral("C0001"), QStringLiteral("cust_cre")).toString(),
        QStringLiteral("สด"));
    QCOMPARE(
        Column(clinic, kAnimal, QStringLiteral("C0001"), QStringLiteral("cust_disc")).toDouble(),
        0.0);
    // Matching with = '' in SQL shows the card is an empty string, which toString on a null column
    // would not distinguish.
    QCOMPARE(clinic
                 .scalar(QStringLiteral("select count(*) from cust_animal where cust_no = 'C0001' "
                                        "and cust_card = ''"))
                 .toInt(),
             1);
    // After the save the window stays on the new record.
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("C0001"));
}

void TestAnimalWindow::editWithACodeChangeWritesTheOwnerIntoTheCard() {
    TempClinic clinic;
    QVERIFY(InsertRow(clinic, kAnimal, Animal(QStringLiteral("D001"), QStringLiteral("โบ้"))));
    QVERIFY(InsertRow(clinic, kAnimal, Animal(QStringLiteral("D002"), QStringLiteral("ด่าง"))));
    // D002 was inserted last, so the window opens on it and the edit below renames D002.
    auto w = open(clinic); // stands on the last row
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("D002"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("editButton")));
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("A002"));
    TypeText(Child<QLineEdit>(w.get(), "ownerEdit"), QStringLiteral("คุณวิชัย"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));

    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    // Only A002 and D001 remain, so the code change renamed the row instead of adding a copy.
    QCOMPARE(Codes(clinic, kAnimal), (QStringList{"A002", "D001"}));
    // The owner typed during the edit is also written into cust_card.
    QCOMPARE(
        Column(clinic, kAnimal, QStringLiteral("A002"), QStringLiteral("cust_card")).toString(),
        QStringLiteral("คุณวิชัย"));
    QCOMPARE(
        Column(clinic, kAnimal, QStringLiteral("A002"), QStringLiteral("cust_name")).toString(),
        QStringLiteral("ด่าง"));
    // The hidden boxes kept the row's own values.
    QCOMPARE(Column(clinic, kAnimal, QStringLiteral("A002"), QStringLiteral("cust_cre")).toString(),
             QStringLiteral("30 ว."));
    QCOMPARE(
        Column(clinic, kAnimal, QStringLiteral("A002"), QStringLiteral("cust_disc")).toDouble(),
        5.0);
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("A002"));
}

void TestAnimalWindow::deleteDownToAnEmptyTable() {
    TempClinic clinic;
    QVERIFY(InsertRow(clinic, kAnimal, Animal(QStringLiteral("D001"), QStringLiteral("โบ้"))));
    QVERIFY(InsertRow(clinic, kAnimal, Animal(QStringLiteral("D002"), QStringLiteral("ด่าง"))));
    auto w = open(clinic);
    // One yes answer is queued for each of the two delete confirmations.
    clinic.dialogs.answerQuestions({true, true});
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    // Deleting the current row D002 moves the window to the remaining row D001.
    QCOMPARE(Codes(clinic, kAnimal), QStringList{"D001"});
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("D001"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("deleteButton")));
    QCOMPARE(RowCount(clinic, kAnimal), 0);
    QCOMPARE(clinic.dialogs.texts(), QStringList(2, QStringLiteral("ต้องการลบข้อมูลนี้ ?")));
    // With the table empty the boxes clear, and buttons that need a record are disabled.
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QString());
    for (const char* off : {"deleteButton", "editButton", "envelopeButton", "cardButton"})
        QVERIFY2(!w->findChild<QPushButton*>(QString::fromLatin1(off))->isEnabled(), off);
}

void TestAnimalWindow::cancelAfterAddLeavesTheTableUnchanged() {
    TempClinic clinic;
    QVERIFY(InsertRow(clinic, kAnimal, Animal(QStringLiteral("D001"), QStringLiteral("โบ้"))));
    QVERIFY(InsertRow(clinic, kAnimal, Animal(QStringLiteral("D002"), QStringLiteral("ด่าง"))));
    auto w = open(clinic);
    // Stepping back to D001 first shows where cancel lands: the window ends on D002, not on the
    // row where the add began.
    QVERIFY(ClickButton(w.get(), QStringLiteral("previousButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("X1"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("cancelButton")));
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("ข้อมูล ถูกยกเลิก... ")});
    QCOMPARE(Codes(clinic, kAnimal), (QStringList{"D001", "D002"}));
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), QStringLiteral("D002"));
    QCOMPARE(w->editor().modeName(), QStringLiteral("normal"));
}

// Each row pairs the button that starts the save with the code typed and the one message expected.
// An empty code and a code that already exists are refused in both add and edit.
void TestAnimalWindow::refusedSaves_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    const QString noCode = QStringLiteral("ไม่มีข้อมูลรหัสลูกค้า ... ");
    const QString duplicate = QStringLiteral("รหัสข้อมูลซ้ำ ...");
    QTest::newRow("add, empty code") << "addButton" << QString() << noCode;
    QTest::newRow("edit, code emptied") << "editButton" << QString() << noCode;
    QTest::newRow("add, existing code") << "addButton" << QStringLiteral("D001") << duplicate;
    QTest::newRow("edit, changed to an existing code")
        << "editButton" << QStringLiteral("D001") << duplicate;
}

void TestAnimalWindow::refusedSaves() {
    QFETCH(QString, button);
    QFETCH(QString, code);
    QFETCH(QString, message);
    TempClinic clinic;
    QVERIFY(InsertRow(clinic, kAnimal, Animal(QStringLiteral("D001"), QStringLiteral("โบ้"))));
    QVERIFY(InsertRow(clinic, kAnimal, Animal(QStringLiteral("D002"), QStringLiteral("ด่าง"))));
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), button));
    const QString mode = w->editor().modeName();
    // In edit mode the window is on D002, so typing D001 turns D002's code into an existing one.
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), code);
    // A new name is typed as well, so the check on D002's stored name proves nothing was written.
    TypeText(Child<QLineEdit>(w.get(), "nameEdit"), QStringLiteral("ใหม่"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QCOMPARE(clinic.dialogs.texts(), QStringList{message});
    QCOMPARE(Codes(clinic, kAnimal), (QStringList{"D001", "D002"}));
    QCOMPARE(
        Column(clinic, kAnimal, QStringLiteral("D002"), QStringLiteral("cust_name")).toString(),
        QStringLiteral("ด่าง"));
    QCOMPARE(w->editor().modeName(), mode);
    // After a refusal, focus returns to the code box.
    QCOMPARE(w->focusWidget(), Child<QLineEdit>(w.get(), "codeEdit"));
}

void TestAnimalWindow::boxesTakeNoMoreThanTheirColumns_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    // The code column and the visit window hold 10 characters.
    QTest::newRow("code") << "codeEdit"
                          << "cust_no"
                          << "ABCDEFGHIJ";
    // The typed text is each stored value plus extra characters, and only the stored value reaches
    // the column: 15 characters for blood group, 7 each for weight and height.
    QTest::newRow("blood group") << "bloodEdit"
                                 << "cust_blood"
                                 << "ABCDEFGHIJKLMNO";
    QTest::newRow("weight") << "weightEdit"
                            << "cust_wght"
                            << "1234567";
    QTest::newRow("height") << "heightEdit"
                            << "cust_tall"
                            << "1234567";
}

void TestAnimalWindow::boxesTakeNoMoreThanTheirColumns() {
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    TempClinic clinic;
    auto w = open(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    TypeText(Child<QLineEdit>(w.get(), "codeEdit"), QStringLiteral("C1"));
    TypeText(w->findChild<QLineEdit*>(box), stored + QStringLiteral("XYZ0123456789"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("saveButton")));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
    // The table starts empty and the add writes one row, so a select without a where clause reads
    // exactly that row.
    QCOMPARE(clinic.scalar(QStringLiteral("select %1 from cust_animal").arg(column)).toString(),
             stored);
}

// Only whole months count, and a birth date after today gives zero instead of a negative age. For
// "day before", 25/03/2565 is 2022-03-25; on 2023-03-20 that is 11 complete months. For "leap
// day", 29/02/2567 is 2024-02-29, and on 2025-03-01 one full year has passed. 29/02/2566 falls in
// 2023, which has no 29 February, so the age is empty.
void TestAnimalWindow::ageCases_data() {
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("age");
    QTest::newRow("1 y 2 m") << "10/01/2565" << QDate(2023, 3, 15) << QStringLiteral("อายุ 1 ป-2 ด");
    QTest::newRow("birthday") << "20/03/2565" << QDate(2023, 3, 20)
                              << QStringLiteral("อายุ 1 ป-0 ด");
    QTest::newRow("day before") << "25/03/2565" << QDate(2023, 3, 20)
                                << QStringLiteral("อายุ 0 ป-11 ด");
    QTest::newRow("born tomorrow")
        << "16/03/2566" << QDate(2023, 3, 15) << QStringLiteral("อายุ 0 ป-0 ด");
    QTest::newRow("leap day") << "29/02/2567" << QDate(2025, 3, 1) << QStringLiteral("อายุ 1 ป-0 ด");
    QTest::newRow("no such day") << "29/02/2566" << QDate(2025, 3, 1) << QString();
}

void TestAnimalWindow::ageCases() {
    QFETCH(QString, birth);
    QFETCH(QDate, today);
    QFETCH(QString, age);
    QCOMPARE(AnimalAgeLine(today, birth), age);
}

void TestAnimalWindow::ageLineWithoutMessages_data() {
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("age");
    // The valid row matches the first age case: 10/01/2565 is 2022-01-10, and with today set to
    // 2023-03-15 that is 1 year 2 months.
    QTest::newRow("valid") << "10/01/2565" << QStringLiteral("อายุ 1 ป-2 ด");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no such day") << "31/02/2565"
                                 << "";
    QTest::newRow("short form") << "5/3/2565"
                                << "";
    QTest::newRow("letters") << "ab/cd/efgh"
                             << "";
    QTest::newRow("day 00") << "00/01/2565"
                            << "";
    QTest::newRow("empty date text") << "  /  /    "
                                     << "";
}

// A bad date of birth gives an empty age, never an age from the zero date,
// and browsing shows no message box.
void TestAnimalWindow::ageLineWithoutMessages() {
    QFETCH(QString, birth);
    QFETCH(QString, age);
    TempClinic clinic;
    QVERIFY(
        InsertRow(clinic, kAnimal, Animal(QStringLiteral("D001"), QStringLiteral("โบ้"), birth)));
    // D002 has a valid birth date and is inserted last, so the window opens on it. Moving back to
    // D001 then shows that browsing to a bad date clears the age.
    QVERIFY(InsertRow(
        clinic, kAnimal,
        Animal(QStringLiteral("D002"), QStringLiteral("ด่าง"), QStringLiteral("01/01/2560"))));
    AnimalWindow w(clinic.ctx);
    // setToday comes before show, so the first age line is already computed with the fixed date.
    w.setToday(QDate(2023, 3, 15)); // 15/03/2566
    w.show();
    QVERIFY(ClickButton(&w, QStringLiteral("previousButton")));
    QCOMPARE(Child<QLineEdit>(&w, "codeEdit")->text(), QStringLiteral("D001"));
    QCOMPARE(Child<QLabel>(&w, "ageLabel")->text(), age);
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.texts().join(u'|')));
}

void TestAnimalWindow::pictureOrPlaceholder_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("placeholderFile");
    QTest::addColumn<QString>("name");
    // Each row gives the code, whether the placeholder temp.jpg exists, the expected picture name,
    // and the colour expected at the picture's centre.
    QTest::addColumn<QRgb>("colour"); // 0: no picture at all
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    QTest::newRow("own picture") << "D001" << true << "D001.jpg" << red;
    QTest::newRow("no picture") << "D002" << true << QStringLiteral("ไม่พบรูป ...") << blue;
    QTest::newRow("no picture, no placeholder")
        << "D002" << false << QStringLiteral("ไม่พบรูป ...") << QRgb(0);
    // The picture outside the folder exists, yet the code never reaches it.
    QTest::newRow("parent folder") << "../evil" << true << QStringLiteral("ไม่พบรูป ...") << blue;
    QTest::newRow("slash") << "sub/D001" << true << QStringLiteral("ไม่พบรูป ...") << blue;
    QTest::newRow("backslash") << "sub\\D001" << true << QStringLiteral("ไม่พบรูป ...") << blue;
    QTest::newRow("dots in the name") << "..evil" << true << QStringLiteral("ไม่พบรูป ...") << blue;
}

void TestAnimalWindow::pictureOrPlaceholder() {
    QFETCH(QString, code);
    QFETCH(bool, placeholderFile);
    QFETCH(QString, name);
    QFETCH(QRgb, colour);
    TempClinic clinic;
    const QDir data(clinic.dataFolder());
    // Files are written for every path a code could resolve to: pict_member/D001.jpg,
    // pict_member/sub/D001.jpg, evil.jpg beside pict_member, and pict_member/..evil.jpg.
    QVERIFY(SaveJpeg(data.filePath(QStringLiteral("pict_member/D001.jpg")), Qt::red));
    QVERIFY(SaveJpeg(data.filePath(QStringLiteral("pict_member/sub/D001.jpg")), Qt::red));
    QVERIFY(SaveJpeg(data.filePath(QStringLiteral("evil.jpg")), Qt::red));
    QVERIFY(SaveJpeg(data.filePath(QStringLiteral("pict_member/..evil.jpg")), Qt::red));
    if (placeholderFile)
        QVERIFY(SaveJpeg(data.filePath(QStringLiteral("pict_member/temp.jpg")), Qt::blue));
    QVERIFY(InsertRow(clinic, kAnimal, Animal(code, QStringLiteral("โบ้"))));
    auto w = open(clinic);
    QCOMPARE(Child<QLineEdit>(w.get(), "codeEdit")->text(), code);
    QCOMPARE(Child<QLabel>(w.get(), "pictureNameLabel")->text(), name);
    const QPixmap shown = w->findChild<QLabel*>(QStringLiteral("pictureLabel"))->pixmap();
    if (colour == 0) {
        QVERIFY(shown.isNull());
    } else {
        QVERIFY(!shown.isNull());
        const QColor centre = shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2);
        // JPEG is lossy, so the centre pixel only has to be within 40 of the expected red and blue
        // values instead of matching exactly.
        QVERIFY2(qAbs(centre.red() - qRed(colour)) < 40 && qAbs(centre.blue() - qBlue(colour)) < 40,
                 qPrintable(centre.name()));
    }
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

// With kinds present, leaving the list puts its first row in dictionary order into the kind box.
// With an empty table, the typed text stays.
void TestAnimalWindow::kindListFillsTheKindBox_data() {
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("kindAfter");
    // The first row in dictionary order: "แมว" sorts by its ม, before "สุนัข".
    QTest::newRow("kinds") << QStringList{"สุนัข", "แมว"} << QStringLiteral("แมว");
    QTest::newRow("empty kinds table") << QStringList{} << QStringLiteral("นก");
}

void TestAnimalWindow::kindListFillsTheKindBox() {
    QFETCH(QStringList, kinds);
    QFETCH(QString, kindAfter);
    TempClinic clinic;
    for (const QString& kind : kinds)
        QVERIFY(InsertRow(clinic, QStringLiteral("type_animal"), {{QStringLiteral("type"), kind}}));
    auto w = open(clinic);
    auto* kindButton = w->findChild<QPushButton*>(QStringLiteral("kindsButton"));
    // The kind picker is off in normal mode and turns on once add starts.
    QVERIFY(!kindButton->isEnabled()); // only while adding or editing
    QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
    TypeText(Child<QLineEdit>(w.get(), "kindEdit"), QStringLiteral("นก"));
    QVERIFY(kindButton->isEnabled());
    QVERIFY(ClickButton(w.get(), QStringLiteral("kindsButton")));
    auto* list = w->findChild<QTableWidget*>(QStringLiteral("kindsTable"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->rowCount(), kinds.size());
    // Save is disabled while the kind list is showing, and enabled again after going back.
    QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled());
    QVERIFY(ClickButton(w.get(), QStringLiteral("kindBackButton")));
    QVERIFY(!list->isVisible());
    QCOMPARE(Child<QLineEdit>(w.get(), "kindEdit")->text(), kindAfter);
    // Returning from the list keeps the window in add mode and shows no message box.
    QCOMPARE(w->editor().modeName(), QStringLiteral("add"));
    QVERIFY(w->findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled());
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestAnimalWindow)
#include "test_animal_window.moc"
