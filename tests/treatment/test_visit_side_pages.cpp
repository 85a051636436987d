// The visit window's side pages as a user meets them: the appointment with
// its card, the lab result, the cash page and the drug-label panel.
#include "common/thai_text.h"
#include "data/failure_report.h"
#include "devices/pseudo_terminal.h"
#include "support/missing_tool.h"
#include "support/product_rows.h"
#include "support/table_rows.h"
#include "support/ticket_fixture.h"
#include "support/widget_input.h"
#include "tickets/ui/drug_label_panel.h"
#include "treatment/appointment.h"
#include "treatment/ui/appointment_page.h"
#include "treatment/ui/lab_page.h"
#include "treatment/ui/visit_window.h"
#include "visit_test_util.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kVisit = QStringLiteral("CLN01000001");

// Uses QWidget::isVisible, which is false while the widget or any of its parents is hidden, so a
// child box on a hidden page counts as not shown.
bool Shown(QWidget* window, const char* page) {
    return Child<QWidget>(window, page)->isVisible();
}

QString Text(QWidget* window, const char* box) {
    return Child<QLineEdit>(window, box)->text();
}

// Looks first for a QLineEdit with this name and otherwise falls back to a QPlainTextEdit, so the
// same check works for the single-line boxes and for labResultEdit.
bool Writable(QWidget* window, const char* box) {
    if (auto* line = window->findChild<QLineEdit*>(QString::fromLatin1(box)))
        return !line->isReadOnly();
    return !Child<QPlainTextEdit>(window, box)->isReadOnly();
}

// Reads one column of the seeded visit's stored row through TicketColumn, so the checks see what
// the database holds rather than what the window shows.
QVariant Visit(TempClinic& clinic, const char* column) {
    return TicketColumn(clinic, kVisit, QString::fromLatin1(column));
}

// Reads one column of the lab row for the seeded visit, found in the lap table by its serv_no.
QVariant Lab(TempClinic& clinic, const char* column) {
    return Column(clinic, QStringLiteral("lap"), kVisit, QString::fromLatin1(column),
                  QStringLiteral("serv_no"));
}

// The clinic with one visit of A002 ("มะลิ", born 10/01/2560) by the first
// doctor, with two lines, and an appointment already made.
void SeedVisit(TempClinic& clinic) {
    // The two lines give totals of 2 × 100 + 1 × 50.5 = 250.50, which the cash page test expects.
    // The AMX and VIT products carry the how_to_1 and how_to_4 texts that the drug labels print.
    SeedVisitClinic(clinic);
    QVERIFY(InsertTicket(clinic, kVisit, QStringLiteral("1"), QStringLiteral("A002"),
                         QStringLiteral("มะลิ"),
                         {{QStringLiteral("serv_date"), QStringLiteral("05/03/2567")},
                          {QStringLiteral("cust_owner"), QStringLiteral("คุณสมหญิง")},
                          {QStringLiteral("maker_name"), QStringLiteral("หมอสมชาย")},
                          {QStringLiteral("app_date"), QStringLiteral("12/03/2567")},
                          {QStringLiteral("app_time"), QStringLiteral("10:00")},
                          {QStringLiteral("app_for"), QStringLiteral("ตรวจซ้ำ")}}));
    QVERIFY(InsertTicketLine(clinic, kVisit, QStringLiteral("AMX"), 2, 100,
                             {{QStringLiteral("descrip"), QStringLiteral("อะม็อกซี")}}));
    QVERIFY(InsertTicketLine(clinic, kVisit, QStringLiteral("VIT"), 1, 50.5,
                             {{QStringLiteral("descrip"), QStringLiteral("วิตามิน")}}));
    QVERIFY(StoreTicketTotals(clinic, kVisit));
    for (const QString& code : {QStringLiteral("AMX"), QStringLiteral("VIT")})
        QVERIFY(InsertProduct(clinic, code, QStringLiteral("ยา ") + code,
                              {{QStringLiteral("how_to_1"), QStringLiteral("ครั้งละ 1 ") + code},
                               {QStringLiteral("how_to_4"), QStringLiteral("หลังอาหาร")}}));
}

// A SQLite trigger standing in for a database that refuses to write.
void RefuseWrites(TempClinic& clinic, const QString& table, const QString& what) {
    // For example, table "service" and what "update" create trigger refuse_service, which aborts
    // every update of service with the message 'locked'. The failure tests expect that word in the
    // dialog details, yet they expect the dialog text to be classed as FailureKind::Other.
    QVERIFY(clinic.exec(QStringLiteral("create trigger refuse_%1 before %2 on %1 "
                                       "begin select raise(abort, 'locked'); end")
                            .arg(table, what)));
}

} // namespace

class TestVisitSidePages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sidePagesNeedAShownVisit();
    void appointmentIsSavedAsTyped();
    void appointmentDateThatLooksWrongIsRefused_data();
    void appointmentDateThatLooksWrongIsRefused();
    void appointmentSaveThatFailsKeepsTheTyping_data();
    void appointmentSaveThatFailsKeepsTheTyping();
    void appointmentBackSavesNothing();
    void cardFollowsTheChoiceFile_data();
    void cardFollowsTheChoiceFile();
    void labResultIsAddedOnceThenEdited();
    void labCancelShowsTheStoredResult();
    void labSaveThatFailsKeepsTheTyping_data();
    void labSaveThatFailsKeepsTheTyping();
    void cashPageTakesTheShownTotal();
    void drugLabelPanelTakesClickedLines();
};

// Adding a visit and then cancelling the animal choice leaves no visit shown, and all four
// side-page buttons must then be disabled. Cancel brings the visit back and enables them again,
// for users of level 1 and of level 4.
void TestVisitSidePages::sidePagesNeedAShownVisit() {
    TempClinic clinic;
    SeedVisit(clinic);
    const QList<const char*> buttons = {"labButton", "appointmentButton", "cashButton",
                                        "drugLabelsButton"};
    // Level 4 may not change the visit, but sees its side pages.
    for (int level : {1, 4}) {
        // The level is set before the window opens, and a new window is opened for each level.
        clinic.session.user_level = level;
        auto w = OpenVisitWindow(clinic);
        for (const char* button : buttons)
            QVERIFY2(IsEnabled(w.get(), button), button);
        QVERIFY(ClickButton(w.get(), QStringLiteral("addButton")));
        QVERIFY(ClickButton(w.get(), QStringLiteral("animalCancelButton")));
        for (const char* button : buttons)
            QVERIFY2(!IsEnabled(w.get(), button), button);
        QVERIFY(ClickButton(w.get(), QStringLiteral("cancelButton")));
        for (const char* button : buttons)
            QVERIFY2(IsEnabled(w.get(), button), button);
    }
}

// Opens the appointment page on the seeded visit, edits it and saves it, then checks what the
// database holds and what the page shows again.
void TestVisitSidePages::appointmentIsSavedAsTyped() {
    TempClinic clinic;
    SeedVisit(clinic);
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentButton")));
    QVERIFY(Shown(w.get(), "appointmentPage"));
    // While a side page is shown the visit's ticket buttons are hidden; the back button shows both
    // of them again.
    QVERIFY(!Shown(w.get(), "ticketButtons"));
    // The visit, read only, and its stored appointment, locked.
    QCOMPARE(Text(w.get(), "appointmentVisitDateEdit"), QStringLiteral("05/03/2567"));
    QCOMPARE(Text(w.get(), "appointmentDoctorEdit"), QStringLiteral("หมอสมชาย"));
    QCOMPARE(Text(w.get(), "appointmentAnimalCodeEdit"), QStringLiteral("A002"));
    QCOMPARE(Text(w.get(), "appointmentAnimalNameEdit"), QStringLiteral("มะลิ"));
    QCOMPARE(Text(w.get(), "appointmentOwnerEdit"), QStringLiteral("คุณสมหญิง"));
    QCOMPARE(Text(w.get(), "appDateEdit"), QStringLiteral("12/03/2567"));
    QCOMPARE(Text(w.get(), "appTimeEdit"), QStringLiteral("10:00"));
    QCOMPARE(Text(w.get(), "appForEdit"), QStringLiteral("ตรวจซ้ำ"));
    // Before editing, every appointment box and the doctor box are read only, printing is allowed
    // and saving is not.
    for (const char* box : {"appDateEdit", "appTimeEdit", "appForEdit", "appointmentDoctorEdit"})
        QVERIFY2(!Writable(w.get(), box), box);
    QVERIFY(IsEnabled(w.get(), "printCardButton"));
    QVERIFY(!IsEnabled(w.get(), "appointmentSaveButton"));

    // Editing unlocks the date, time and purpose boxes and disables printing until the next save.
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentEditButton")));
    for (const char* box : {"appDateEdit", "appTimeEdit", "appForEdit"})
        QVERIFY2(Writable(w.get(), box), box);
    QVERIFY(!IsEnabled(w.get(), "printCardButton"));
    // Enter goes round date, time, purpose.
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "appDateEdit"));
    // Each Enter moves the focus one box on, and from the purpose box it wraps back to the date
    // box.
    for (const char* next : {"appTimeEdit", "appForEdit", "appDateEdit"}) {
        PressEnter(w->focusWidget());
        QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), next));
    }
    // A note in the date box is stored as typed.
    TypeText(Child<QLineEdit>(w.get(), "appDateEdit"), QStringLiteral("ปลายเดือน"));
    TypeText(Child<QLineEdit>(w.get(), "appTimeEdit"), QStringLiteral("14:30"));
    TypeText(Child<QLineEdit>(w.get(), "appForEdit"), QStringLiteral("ฉีดวัคซีนเข็มสอง"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentSaveButton")));
    QCOMPARE(Visit(clinic, "app_date"), QVariant(QStringLiteral("ปลายเดือน")));
    QCOMPARE(Visit(clinic, "app_time"), QVariant(QStringLiteral("14:30")));
    QCOMPARE(Visit(clinic, "app_for"), QVariant(QStringLiteral("ฉีดวัคซีนเข็มสอง")));
    // After a successful save the boxes lock again, printing comes back and the page stays open.
    QVERIFY(!Writable(w.get(), "appDateEdit"));
    QVERIFY(IsEnabled(w.get(), "printCardButton"));
    QVERIFY(Shown(w.get(), "appointmentPage"));
    // Nothing else of the visit changed.
    QCOMPARE(Visit(clinic, "serv_date"), QVariant(QStringLiteral("05/03/2567")));
    QCOMPARE(Visit(clinic, "maker_name"), QVariant(QStringLiteral("หมอสมชาย")));

    // The window read the visit again: the page opens on what was saved.
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentBackButton")));
    QVERIFY(Shown(w.get(), "mainPage"));
    QVERIFY(Shown(w.get(), "ticketButtons"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentButton")));
    QCOMPARE(Text(w.get(), "appDateEdit"), QStringLiteral("ปลายเดือน"));

    // An empty date clears the appointment.
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentEditButton")));
    // Saving an empty date stores an empty app_date. The whole test must end with no dialog shown.
    TypeText(Child<QLineEdit>(w.get(), "appDateEdit"), QString());
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentSaveButton")));
    QCOMPARE(Visit(clinic, "app_date"), QVariant(QString()));
    QCOMPARE(clinic.dialogs.texts(), QStringList());
}

// Each row gives a date and the exact message expected for it. "15/06/2024" is refused because
// Buddhist-era years are expected: 2024 + 543 = 2567, which matches the example in the message.
void TestVisitSidePages::appointmentDateThatLooksWrongIsRefused_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::newRow("day 00") << "00/04/2567" << QStringLiteral("วันที่ต้องเป็น 01 ขึ้นไป ไม่มีวันที่ 00 ...");
    QTest::newRow("Christian year")
        << "15/06/2024"
        << QStringLiteral("ปีต้องเป็นปีพุทธศักราช (พ.ศ.) คือ ค.ศ. + 543 เช่น 15/06/2567 ...");
}

// A refused date shows only its message, writes nothing (the stored date and purpose keep their
// seeded values) and leaves the box open with the typed date.
void TestVisitSidePages::appointmentDateThatLooksWrongIsRefused() {
    QFETCH(QString, date);
    QFETCH(QString, message);
    TempClinic clinic;
    SeedVisit(clinic);
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentEditButton")));
    TypeText(Child<QLineEdit>(w.get(), "appDateEdit"), date);
    TypeText(Child<QLineEdit>(w.get(), "appForEdit"), QStringLiteral("ผ่าตัด"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentSaveButton")));
    QCOMPARE(clinic.dialogs.texts(), QStringList{message});
    // Nothing written; the typing stays to be put right.
    QCOMPARE(Visit(clinic, "app_date"), QVariant(QStringLiteral("12/03/2567")));
    QCOMPARE(Visit(clinic, "app_for"), QVariant(QStringLiteral("ตรวจซ้ำ")));
    QVERIFY(Writable(w.get(), "appDateEdit"));
    QCOMPARE(Text(w.get(), "appDateEdit"), date);
}

void TestVisitSidePages::appointmentSaveThatFailsKeepsTheTyping_data() {
    QTest::addColumn<bool>("deleted"); // else the database refuses the write
    QTest::newRow("visit deleted on another computer") << true;
    QTest::newRow("database refuses") << false;
}

// The change is made after typing and before Save. A deleted visit yields the bare message; a
// refusing trigger yields the same message wrapped by FailureText as Other, with the trigger's
// 'locked' in the details.
void TestVisitSidePages::appointmentSaveThatFailsKeepsTheTyping() {
    QFETCH(bool, deleted);
    TempClinic clinic;
    SeedVisit(clinic);
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentEditButton")));
    TypeText(Child<QLineEdit>(w.get(), "appDateEdit"), QStringLiteral("20/03/2567"));
    TypeText(Child<QLineEdit>(w.get(), "appForEdit"), QStringLiteral("ผ่าตัด"));
    if (deleted)
        QVERIFY(clinic.exec(QStringLiteral("delete from service where serv_no = :serv_no"),
                            {{QStringLiteral("serv_no"), kVisit}}));
    else
        RefuseWrites(clinic, QStringLiteral("service"), QStringLiteral("update"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentSaveButton")));
    // A refusing database is no lock: it is said so, its words in the details.
    const QString notNow = QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ");
    QCOMPARE(clinic.dialogs.texts(),
             QStringList{deleted ? notNow : FailureText(FailureKind::Other, notNow)});
    QVERIFY(deleted || clinic.dialogs.shown.first().details.contains(QStringLiteral("locked")));
    // The typing stays, ready to be saved again.
    QVERIFY(Shown(w.get(), "appointmentPage"));
    QCOMPARE(Text(w.get(), "appDateEdit"), QStringLiteral("20/03/2567"));
    QCOMPARE(Text(w.get(), "appForEdit"), QStringLiteral("ผ่าตัด"));
    QVERIFY(Writable(w.get(), "appDateEdit"));
    QVERIFY(IsEnabled(w.get(), "appointmentSaveButton"));
    // The stored date is checked only when the row still exists, because in the deleted case there
    // is no row to read.
    if (!deleted)
        QCOMPARE(Visit(clinic, "app_date"), QVariant(QStringLiteral("12/03/2567")));
}

// Back discards the typed date: the database keeps 12/03/2567, and reopening the page shows it
// locked.
void TestVisitSidePages::appointmentBackSavesNothing() {
    TempClinic clinic;
    SeedVisit(clinic);
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentEditButton")));
    TypeText(Child<QLineEdit>(w.get(), "appDateEdit"), QStringLiteral("01/04/2567"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentBackButton")));
    QVERIFY(Shown(w.get(), "mainPage"));
    QCOMPARE(Visit(clinic, "app_date"), QVariant(QStringLiteral("12/03/2567")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentButton")));
    QCOMPARE(Text(w.get(), "appDateEdit"), QStringLiteral("12/03/2567"));
    QVERIFY(!Writable(w.get(), "appDateEdit"));
}

// The rows cover "0\r\n", which ends in a CR-LF, giving the narrow card; "1" giving the wide card;
// "2" giving only a message; an unknown "7" giving nothing; and a removed file giving nothing. In
// the last three rows the card column is empty, so nothing must be printed.
void TestVisitSidePages::cardFollowsTheChoiceFile_data() {
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<QString>("card");    // "narrow", "wide" or none
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("narrow, as the settings write it")
        << QByteArray("0\r\n") << "narrow" << QStringList();
    QTest::newRow("wide") << QByteArray("1\n") << "wide" << QStringList();
    QTest::newRow("custom-made") << QByteArray("2\n") << QString()
                                 << QStringList{QStringLiteral("สำหรับลูกค้าสั่งทำเท่านั้น...")};
    QTest::newRow("no such card") << QByteArray("7\n") << QString() << QStringList();
    QTest::newRow("no file") << QByteArray() << QString() << QStringList();
}

void TestVisitSidePages::cardFollowsTheChoiceFile() {
    QFETCH(QByteArray, file);
    QFETCH(QString, card);
    QFETCH(QStringList, shown);
    TempClinic clinic;
    SeedVisit(clinic);
    // A new data folder has the file with "0".
    QFile choice(clinic.session.dataFile(QStringLiteral("app_appointment.txt")));
    // An empty row removes the file, and QVERIFY requires the removal to succeed, which relies on
    // the new data folder already holding the file.
    if (file.isEmpty()) {
        QVERIFY(choice.remove());
    } else {
        QVERIFY(choice.open(QIODevice::WriteOnly | QIODevice::Truncate));
        choice.write(file);
        choice.close();
    }
    auto w = OpenVisitWindow(clinic);
    QList<ReportDocument> printed;
    // The preview hook collects each document in printed instead of printing it; the lambda
    // captures the list by reference, so the list must outlive the window's use of the hook.
    Child<AppointmentPage>(w.get(), "appointmentPage")
        ->setPreview([&printed](const ReportDocument& doc) { printed << doc; });
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentButton")));
    // The card prints what is stored, the latest save included.
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentEditButton")));
    TypeText(Child<QLineEdit>(w.get(), "appTimeEdit"), QStringLiteral("16:45"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("appointmentSaveButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("printCardButton")));
    QCOMPARE(clinic.dialogs.texts(), shown);
    QCOMPARE(printed.size(), card.isEmpty() ? 0 : 1);
    if (card.isEmpty())
        return;
    const ReportDocument& doc = printed.first();
    QVERIFY2(doc.isValid(), qPrintable(doc.errors().join(u'\n')));
    // The card page is 215.9 × 139.7 mm, that is 8.5 × 5.5 inches.
    QCOMPARE(doc.pageSizeMm(), QSizeF(215.9, 139.7));
    const QStringList texts = doc.texts();
    QVERIFY(texts.contains(QStringLiteral("ใบนัดตรวจ")));
    // The visit number is printed in groups as "CLN0-1-000001", not as the stored CLN01000001.
    QVERIFY(texts.contains(QStringLiteral("CLN0-1-000001")));
    QVERIFY(texts.contains(QStringLiteral("มะลิ")));
    // The narrow card puts date and time in one text separated by two spaces and has no staff
    // label. The wide card prints the time alone, adds the staff label and shows the owner's
    // address.
    if (card == QLatin1String("narrow")) {
        QVERIFY(texts.contains(QStringLiteral("12/03/2567  16:45")));
        QVERIFY(!texts.contains(QStringLiteral("เจ้าหน้าที่")));
    } else {
        QVERIFY(texts.contains(QStringLiteral("16:45")));
        QVERIFY(texts.contains(QStringLiteral("เจ้าหน้าที่")));
        // The owner's address from the animal register.
        QVERIFY(texts.contains(QStringLiteral("5 ซ.2 ต.ในเมือง เชียงใหม่")));
    }
}

// Follows a visit with no lab result through add, save, edit, save and print, and checks the
// buttons at each step and that only one lap row is ever stored.
void TestVisitSidePages::labResultIsAddedOnceThenEdited() {
    TempClinic clinic;
    SeedVisit(clinic);
    auto w = OpenVisitWindow(clinic);
    QList<ReportDocument> printed;
    Child<LabPage>(w.get(), "labPage")->setPreview([&printed](const ReportDocument& doc) {
        printed << doc;
    });
    QVERIFY(ClickButton(w.get(), QStringLiteral("labButton")));
    QVERIFY(Shown(w.get(), "labPage"));
    QVERIFY(!Shown(w.get(), "ticketButtons"));
    QCOMPARE(Text(w.get(), "labVisitDateEdit"), QStringLiteral("05/03/2567"));
    QCOMPARE(Text(w.get(), "labDoctorEdit"), QStringLiteral("หมอสมชาย"));
    QCOMPARE(Text(w.get(), "labAnimalCodeEdit"), QStringLiteral("A002"));
    QCOMPARE(Text(w.get(), "labOwnerEdit"), QStringLiteral("คุณสมหญิง"));
    QCOMPARE(Text(w.get(), "labAnimalNameEdit"), QStringLiteral("มะลิ"));
    // No result yet.
    QVERIFY(IsEnabled(w.get(), "labAddButton"));
    // With no result stored only Add is enabled, and every box is read only.
    for (const char* off : {"labEditButton", "labCancelButton", "labSaveButton", "printLabButton"})
        QVERIFY2(!IsEnabled(w.get(), off), off);
    for (const char* box : {"labNumberEdit", "labPurposeEdit", "labResultEdit", "labExaminerEdit"})
        QVERIFY2(!Writable(w.get(), box), box);

    QVERIFY(ClickButton(w.get(), QStringLiteral("labAddButton")));
    for (const char* box : {"labNumberEdit", "labPurposeEdit", "labResultEdit", "labExaminerEdit"})
        QVERIFY2(Writable(w.get(), box), box);
    QVERIFY(!IsEnabled(w.get(), "labAddButton"));
    QVERIFY(IsEnabled(w.get(), "labSaveButton"));
    QVERIFY(IsEnabled(w.get(), "labCancelButton"));
    // Enter: number, purpose, result; from the examiner back to the number.
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "labNumberEdit"));
    PressEnter(w->focusWidget());
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "labPurposeEdit"));
    PressEnter(w->focusWidget());
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "labResultEdit"));
    Child<QWidget>(w.get(), "labExaminerEdit")->setFocus();
    PressEnter(w->focusWidget());
    QCOMPARE(w->focusWidget(), Child<QWidget>(w.get(), "labNumberEdit"));

    TypeText(Child<QLineEdit>(w.get(), "labNumberEdit"), QStringLiteral("L67-0012"));
    TypeText(Child<QLineEdit>(w.get(), "labPurposeEdit"), QStringLiteral("ตรวจเลือด"));
    TypeText(Child<QPlainTextEdit>(w.get(), "labResultEdit"), QStringLiteral("ค่าไตปกติ"));
    TypeText(Child<QLineEdit>(w.get(), "labExaminerEdit"), QStringLiteral("นายทดสอบ"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("labSaveButton")));
    // The save adds one lap row. Its lap_date is the visit's date 05/03/2567, not the day of the
    // test.
    QCOMPARE(RowCount(clinic, QStringLiteral("lap")), 1);
    QCOMPARE(Lab(clinic, "lap_no"), QVariant(QStringLiteral("L67-0012")));
    QCOMPARE(Lab(clinic, "lap_date"), QVariant(QStringLiteral("05/03/2567")));
    QCOMPARE(Lab(clinic, "lap_for"), QVariant(QStringLiteral("ตรวจเลือด")));
    QCOMPARE(Lab(clinic, "lap_rem"), QVariant(QStringLiteral("ค่าไตปกติ")));
    QCOMPARE(Lab(clinic, "lap_per_name"), QVariant(QStringLiteral("นายทดสอบ")));
    // Stored: edit, not add, and the boxes locked again.
    QVERIFY(!IsEnabled(w.get(), "labAddButton"));
    QVERIFY(IsEnabled(w.get(), "labEditButton"));
    QVERIFY(!IsEnabled(w.get(), "labSaveButton"));
    QVERIFY(!Writable(w.get(), "labResultEdit"));

    // Editing keeps the stored number, and saving updates the same row, so the count stays at 1.
    QVERIFY(ClickButton(w.get(), QStringLiteral("labEditButton")));
    QVERIFY(!IsEnabled(w.get(), "labEditButton"));
    QCOMPARE(Text(w.get(), "labNumberEdit"), QStringLiteral("L67-0012"));
    TypeText(Child<QPlainTextEdit>(w.get(), "labResultEdit"),
             QStringLiteral("ค่าไตสูงเล็กน้อย ให้ดื่มน้ำมาก"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("labSaveButton")));
    QCOMPARE(RowCount(clinic, QStringLiteral("lap")), 1);
    QCOMPARE(Lab(clinic, "lap_rem"), QVariant(QStringLiteral("ค่าไตสูงเล็กน้อย ให้ดื่มน้ำมาก")));
    QCOMPARE(Lab(clinic, "lap_no"), QVariant(QStringLiteral("L67-0012")));

    // The printed result holds the visit and lab fields together with today's date in Thai form,
    // computed with DateToThaiText so the check does not depend on the day of the run.
    QVERIFY(ClickButton(w.get(), QStringLiteral("printLabButton")));
    QCOMPARE(printed.size(), 1);
    QVERIFY2(printed.first().isValid(), qPrintable(printed.first().errors().join(u'\n')));
    const QStringList texts = printed.first().texts();
    for (const char* text : {"ผลตรวจแลบ", "L67-0012", "มะลิ", "CLN01000001", "หมอสมชาย", "ตรวจเลือด",
                             "ค่าไตสูงเล็กน้อย ให้ดื่มน้ำมาก", "ผู้ตรวจ", "นายทดสอบ"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    QVERIFY(texts.contains(DateToThaiText(QDate::currentDate())));
    QVERIFY(ClickButton(w.get(), QStringLiteral("labBackButton")));
    QVERIFY(Shown(w.get(), "mainPage"));
    QCOMPARE(clinic.dialogs.texts(), QStringList());
}

// A lab row is inserted before the window opens, so the page starts with a stored result: Add is
// disabled and Print is enabled. Cancelling an edit returns to the main page and leaves the stored
// text.
void TestVisitSidePages::labCancelShowsTheStoredResult() {
    TempClinic clinic;
    SeedVisit(clinic);
    QVERIFY(InsertRow(clinic, QStringLiteral("lap"),
                      {{QStringLiteral("serv_no"), kVisit},
                       {QStringLiteral("lap_no"), QStringLiteral("L1")},
                       {QStringLiteral("lap_date"), QStringLiteral("05/03/2567")},
                       {QStringLiteral("lap_for"), QStringLiteral("ตรวจปัสสาวะ")},
                       {QStringLiteral("lap_rem"), QStringLiteral("ปกติ")},
                       {QStringLiteral("lap_per_name"), QStringLiteral("นายทดสอบ")}}));
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("labButton")));
    QCOMPARE(Child<QPlainTextEdit>(w.get(), "labResultEdit")->toPlainText(), QStringLiteral("ปกติ"));
    QVERIFY(!IsEnabled(w.get(), "labAddButton"));
    QVERIFY(IsEnabled(w.get(), "printLabButton"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("labEditButton")));
    TypeText(Child<QPlainTextEdit>(w.get(), "labResultEdit"), QStringLiteral("ไม่ปกติ"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("labCancelButton")));
    QVERIFY(Shown(w.get(), "mainPage"));
    QCOMPARE(Lab(clinic, "lap_rem"), QVariant(QStringLiteral("ปกติ")));
    // Reopening the page must show the stored "ปกติ" locked, not the text typed before the cancel.
    QVERIFY(ClickButton(w.get(), QStringLiteral("labButton")));
    QCOMPARE(Child<QPlainTextEdit>(w.get(), "labResultEdit")->toPlainText(), QStringLiteral("ปกติ"));
    QVERIFY(!Writable(w.get(), "labResultEdit"));
}

void TestVisitSidePages::labSaveThatFailsKeepsTheTyping_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("visit deleted on another computer") << "deleted";
    QTest::newRow("result added on another computer") << "added";
    QTest::newRow("database refuses") << "refused";
}

// Between typing and Save, the visit is deleted, another result is added, or inserts into lap are
// refused. Each case must show one message and keep the boxes filled and writable, with Save still
// enabled.
void TestVisitSidePages::labSaveThatFailsKeepsTheTyping() {
    QFETCH(QString, meanwhile);
    TempClinic clinic;
    SeedVisit(clinic);
    auto w = OpenVisitWindow(clinic);
    QVERIFY(ClickButton(w.get(), QStringLiteral("labButton")));
    QVERIFY(ClickButton(w.get(), QStringLiteral("labAddButton")));
    TypeText(Child<QLineEdit>(w.get(), "labNumberEdit"), QStringLiteral("L2"));
    TypeText(Child<QPlainTextEdit>(w.get(), "labResultEdit"), QStringLiteral("พบพยาธิ"));
    if (meanwhile == QLatin1String("deleted"))
        QVERIFY(clinic.exec(QStringLiteral("delete from service where serv_no = :serv_no"),
                            {{QStringLiteral("serv_no"), kVisit}}));
    else if (meanwhile == QLatin1String("added"))
        QVERIFY(InsertRow(clinic, QStringLiteral("lap"),
                          {{QStringLiteral("serv_no"), kVisit},
                           {QStringLiteral("lap_no"), QStringLiteral("L1")}}));
    else
        RefuseWrites(clinic, QStringLiteral("lap"), QStringLiteral("insert"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("labSaveButton")));
    // A refusing database is no lock: it is said so, its words in the details.
    const QString notNow = QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ");
    const bool refused = meanwhile == QLatin1String("refused");
    // Only the refused case wraps the message as FailureKind::Other with 'locked' in the details;
    // the deleted and added cases show the bare message.
    QCOMPARE(clinic.dialogs.texts(),
             QStringList{refused ? FailureText(FailureKind::Other, notNow) : notNow});
    QVERIFY(!refused || clinic.dialogs.shown.first().details.contains(QStringLiteral("locked")));
    QCOMPARE(Text(w.get(), "labNumberEdit"), QStringLiteral("L2"));
    QCOMPARE(Child<QPlainTextEdit>(w.get(), "labResultEdit")->toPlainText(),
             QStringLiteral("พบพยาธิ"));
    QVERIFY(Writable(w.get(), "labNumberEdit"));
    QVERIFY(IsEnabled(w.get(), "labSaveButton"));
    // Never a second result for the visit, nor one for a visit that is gone.
    QCOMPARE(RowCount(clinic, QStringLiteral("lap")), meanwhile == QLatin1String("added") ? 1 : 0);
}

// Without a pseudo terminal the test fails on CI and otherwise runs with com_port "0", reporting
// the missing tool only at the end.
void TestVisitSidePages::cashPageTakesTheShownTotal() {
    PseudoTerminal pty;
    if (!pty.isValid() && UnderCi())
        QFAIL(qPrintable(pty.error()));
    TempClinic clinic;
    SeedVisit(clinic);
    // Without a device the page is still checked, with no drawer.
    QVERIFY(clinic.exec(
        QStringLiteral("update sevrsys set com_port = :p"),
        {{QStringLiteral("p"), pty.isValid() ? QStringLiteral("3") : QStringLiteral("0")}}));
    // All eight entries name the same device, so whichever entry the port setting selects opens
    // the pseudo terminal.
    clinic.ctx.local.serialPorts = QStringList(8, pty.deviceName());
    auto w = OpenVisitWindow(clinic);
    // 250.50 is the seeded visit's total, 2 × 100 + 1 × 50.5, and the cash page takes it as the
    // amount due.
    QCOMPARE(Text(w.get(), "totalEdit"), QStringLiteral("250.50"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("cashButton")));
    QVERIFY(Shown(w.get(), "cashPage"));
    QVERIFY(!Shown(w.get(), "ticketButtons"));
    QCOMPARE(Text(w.get(), "amountDueEdit"), QStringLiteral("250.50"));
    auto* received = Child<QLineEdit>(w.get(), "receivedEdit");
    TypeText(received, QStringLiteral("250.50"));
    PressEnter(received);
    // Receiving exactly the amount due gives a change of 250.50 − 250.50 = 0.00.
    QCOMPARE(Text(w.get(), "changeEdit"), QStringLiteral("0.00"));
    // The port of the working settings, for a user of level 1.
    bool closed = false;
    if (pty.isValid())
        QCOMPARE(pty.received(&closed), QByteArray("0"));
    QVERIFY(ClickButton(w.get(), QStringLiteral("finishCashButton")));
    QVERIFY(Shown(w.get(), "mainPage"));
    QVERIFY(Shown(w.get(), "ticketButtons"));
    QCOMPARE(clinic.dialogs.texts(), QStringList());
    // The missing tool is reported only after every other check has passed without the device.
    if (!pty.isValid())
        VELMORA_MISSING_TOOL(pty.error());
}

void TestVisitSidePages::drugLabelPanelTakesClickedLines() {
    TempClinic clinic;
    SeedVisit(clinic);
    clinic.session.clinic_name = QStringLiteral("คลินิกเวลมอรา");
    // The label margins stored in the settings appear in the panel's boxes and set where the
    // labels are placed.
    QVERIFY(clinic.exec(QStringLiteral("update sevrsys set label_top = 3, label_left = 7.5")));
    auto w = OpenVisitWindow(clinic);
    auto* panel = Child<DrugLabelPanel>(w.get(), "drugLabelPanel");
    QList<ReportDocument> printed;
    panel->setPreview([&printed](const ReportDocument& doc) { printed << doc; });
    QVERIFY(!panel->isVisible());
    QVERIFY(ClickButton(w.get(), QStringLiteral("drugLabelsButton")));
    // In the header's place, over the lines, which stay usable.
    QVERIFY(panel->isVisible());
    QVERIFY(!Shown(w.get(), "visitHeader"));
    QVERIFY(Shown(w.get(), "ticketButtons"));
    QVERIFY(IsEnabled(w.get(), "linesTable"));
    for (const char* off : {"addButton", "editButton", "nextButton", "addLineButton", "cashButton",
                            "drugLabelsButton"})
        QVERIFY2(!IsEnabled(w.get(), off), off);
    QCOMPARE(Text(w.get(), "labelTopEdit"), QStringLiteral("3"));
    QCOMPARE(Text(w.get(), "labelLeftEdit"), QStringLiteral("7.5"));

    // No line was clicked yet, and the grid shows none chosen.
    auto* grid = Child<QTableWidget>(w.get(), "linesTable");
    // No line is current yet, so ticking a position shows a message and leaves the check box
    // unticked.
    QCOMPARE(grid->currentRow(), -1);
    QVERIFY(grid->selectedItems().isEmpty());
    QTest::mouseClick(Child<QCheckBox>(w.get(), "position1Check"), Qt::LeftButton);
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("ยังไม่ได้เลือกรายการ...")});
    QVERIFY(!Child<QCheckBox>(w.get(), "position1Check")->isChecked());

    ClickLine(w.get(), 1);
    QTest::mouseClick(Child<QCheckBox>(w.get(), "position3Check"), Qt::LeftButton);
    ClickLine(w.get(), 0);
    QTest::mouseClick(Child<QCheckBox>(w.get(), "position4Check"), Qt::LeftButton);
    QCOMPARE(Text(w.get(), "position3Edit"), QStringLiteral("VIT"));
    QCOMPARE(Text(w.get(), "position4Edit"), QStringLiteral("AMX"));
    const DrugLabelJob job = panel->job();
    QCOMPARE(job.source, QStringLiteral("1"));
    QCOMPARE(job.subject.code, QStringLiteral("A002"));
    QCOMPARE(job.subject.name, QStringLiteral("มะลิ"));
    // The age is computed from today's date and the birth date 10/01/2560, so the check stays
    // right as time passes.
    QCOMPARE(job.subject.ageYears,
             AgeYears(QDate::currentDate(), ThaiTextToDate(QStringLiteral("10/01/2560"))));

    QVERIFY(ClickButton(w.get(), QStringLiteral("printLabelsButton")));
    QVERIFY(!panel->isVisible());
    QVERIFY(Shown(w.get(), "visitHeader"));
    QVERIFY(IsEnabled(w.get(), "addButton"));
    QVERIFY(IsEnabled(w.get(), "drugLabelsButton"));
    QCOMPARE(printed.size(), 1);
    QVERIFY2(printed.first().isValid(), qPrintable(printed.first().errors().join(u'\n')));
    // Labels come out in position order, position 3 (VIT) before position 4 (AMX). Each label is
    // the clinic name, then the animal name, "ยา " plus the code, how_to_1 and how_to_4.
    QCOMPARE(printed.first().texts(),
             (QStringList{"คลินิกเวลมอรา", "มะลิ\nยา VIT\nครั้งละ 1 VIT\nหลังอาหาร", "คลินิกเวลมอรา",
                          "มะลิ\nยา AMX\nครั้งละ 1 AMX\nหลังอาหาร"}));
    // The margins of the settings: position 3 is the second row's left label.
    const PlacedItem& third = printed.first().items(0).first();
    // Position 3 is the left label of the second row. Its corner is the left margin 7.5 across and
    // the top margin plus one row, 3 + 36.8 = 39.8 mm, down.
    QCOMPARE(third.rectMm.topLeft(), QPointF(7.5, 3 + 36.8));

    // "กลับ" closes the panel and prints nothing.
    QVERIFY(ClickButton(w.get(), QStringLiteral("drugLabelsButton")));
    // Reopening the panel starts with no position ticked, so earlier choices are not carried over.
    QVERIFY(!Child<QCheckBox>(w.get(), "position3Check")->isChecked());
    // Back closes the panel and restores the visit buttons; printed still holds only the earlier
    // document.
    QVERIFY(ClickButton(w.get(), QStringLiteral("labelsBackButton")));
    QVERIFY(!panel->isVisible());
    QVERIFY(IsEnabled(w.get(), "addButton"));
    QCOMPARE(printed.size(), 1);
}

// Creates the application object and runs every private slot of the side-page test class.
QTEST_MAIN(TestVisitSidePages)
#include "test_visit_side_pages.moc"
