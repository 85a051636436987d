// The appointment schedule as a user works it: the period on the appointment
// date, the doctors offered once each, the one-doctor choice refused until a
// run over all doctors found rows, both reports, and the phone list file.
#include "accounts/bill_fixture.h"
#include "export_lines.h"
#include "print/document_checks.h"
#include "print/print_test_util.h"
#include "reports/appointment_report.h"
#include "reports/ui/appointment_window.h"
#include "support/widget_input.h"
#include "visit_rows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Drives the appointment window through a TempClinic seeded with nine booked visits, then checks
// what its grid, doctor combo, radio buttons, previewed reports and export file show. Book and
// Seed fill the database. The Window helper builds the window with a fixed date and collects every
// previewed document in previews instead of displaying it. Process must find rows before a single
// doctor can be chosen. Sample builds appointments in memory for the export function and the
// printed documents, which never read the database, and the last test checks the query plans of
// the window's statements.
const QString kDoctorA = QStringLiteral("สพ.ญ.ใจดี");
const QString kDoctorB = QStringLiteral("สพ.ช.กล้า");

// Books one visit with a 10:30 vaccination appointment and a 15/01/2567 service date at an amount
// of 100. Each key in more overwrites the default of that name, because QVariantMap::insert
// replaces an existing key. So when more sets serv_date, InsertVisit receives the overridden
// service date.
bool Book(TempClinic& clinic, const QString& servNo, const QString& appDate, const QString& animal,
          const QString& doctor, const QVariantMap& more = {}) {
    QVariantMap values{{"app_date", appDate}, {"app_time", "10:30"},  {"app_for", "ฉีดวัคซีน"},
                       {"cust_name", animal}, {"maker_name", doctor}, {"serv_date", "15/01/2567"}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        values.insert(it.key(), it.value());
    return InsertVisit(clinic, servNo, values.value("serv_date").toString(), 100, values);
}

// Doctor A's animals sort between doctor B's; V5 is a counter sale.
void Seed(TempClinic& clinic) {
    // Vouchers are inserted out of order, so a grid sorted by voucher proves the sort. February
    // holds V1 to V5 and V9, V6 falls on 31 January and V7 on 1 March, V8 has no appointment date
    // and V9 no doctor.
    QVERIFY(Book(clinic, "V4", "03/02/2567", "ค้างคาว", kDoctorB));
    // V2 and V3 get January service dates of their own; the one-doctor report prints V2's
    // 10/01/2567 as its first cell.
    QVERIFY(Book(clinic, "V2", "01/02/2567", "ขนุน", kDoctorA, {{"serv_date", "10/01/2567"}}));
    QVERIFY(Book(clinic, "V1", "29/02/2567", "กะทิ", kDoctorB));
    QVERIFY(Book(clinic, "V3", "02/02/2567", "ขมิ้น", kDoctorA, {{"serv_date", "11/01/2567"}}));
    QVERIFY(Book(clinic, "V5", "05/02/2567", "คะน้า", kDoctorB, {{"type_business", "2"}}));
    QVERIFY(Book(clinic, "V6", "31/01/2567", "งา", kDoctorA));
    QVERIFY(Book(clinic, "V7", "01/03/2567", "จำปา", kDoctorA));
    QVERIFY(Book(clinic, "V8", "", "ฉิ่ง", kDoctorA));
    QVERIFY(Book(clinic, "V9", "04/02/2567", "ชมพู่", ""));
}

// Collects a grid column's texts in row order, which is the order the window sorted the rows into.
QStringList Column(QTableWidget* table, int column) {
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, column)->text();
    return out;
}

// Lists the combo entries in order, so tests compare both the doctors offered and their sequence.
QStringList Items(QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Builds the window with a fixed date rather than the clock, so every run sees the same window
// state.
struct Window {
    explicit Window(TempClinic& clinic) : window(clinic.ctx, QDate(2024, 2, 15)) {
        // Each previewed document is appended here instead of being shown, so a test can count and
        // inspect them.
        window.setPreview([this](const ReportDocument& d) { previews.append(d); });
        // The window is shown so isVisible on its panels can return true; a child of a hidden
        // window never reports visible.
        window.show();
    }
    QTableWidget* grid() { return Child<QTableWidget>(&window, "rowsTable"); }
    QComboBox* doctors() { return Child<QComboBox>(&window, "doctorCombo"); }
    // Types the period into both date edits, then presses process and returns ClickButton's result
    // for the caller to verify.
    bool process(const QString& from, const QString& to) {
        Child<QLineEdit>(&window, "fromDateEdit")->setText(from);
        Child<QLineEdit>(&window, "toDateEdit")->setText(to);
        return ClickButton(&window, "processButton");
    }
    // Chooses a doctor the way a user does. The radio click passes through the window's check for
    // a found run. The combo index is then set and activated is emitted by hand, since
    // setCurrentIndex alone does not emit activated.
    void chooseDoctor(const QString& name) {
        QTest::mouseClick(Child<QRadioButton>(&window, "oneDoctorRadio"), Qt::LeftButton);
        const int i = doctors()->findText(name);
        doctors()->setCurrentIndex(i);
        emit doctors()->activated(i);
    }
    AppointmentWindow window;
    QList<ReportDocument> previews;
};

// Builds n appointments, all for the same doctor. Voucher i is VM0110 followed by i padded to five
// digits, and both dates fall on day i % 28 + 1. The hour is 1 followed by i % 8, so i = 1 gives
// 02/02/2567 at 11:00 and i = 2 gives 03/02/2567 at 12:00.
QList<ScheduledAppointment> Sample(int n) {
    QList<ScheduledAppointment> out;
    for (int i = 1; i <= n; ++i)
        out.append({QStringLiteral("VM0110%1").arg(i, 5, 10, QLatin1Char('0')),
                    QStringLiteral("%1/01/2567").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                    QStringLiteral("ข้าวปั้น %1").arg(i),
                    QStringLiteral("%1/02/2567").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                    QStringLiteral("1%1:00").arg(i % 8), QStringLiteral("ฉีดวัคซีนพิษสุนัขบ้า"),
                    QStringLiteral("D1"), QStringLiteral("สพ.ญ.ใจดี")});
    return out;
}

} // namespace

class TestAppointmentWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void periodSelectsOnAppointmentDate_data();
    void periodSelectsOnAppointmentDate();
    void doctorsOfferedOnceInOrderOfAnimals();
    void oneDoctorNeedsAFoundRunFirst_data();
    void oneDoctorNeedsAFoundRunFirst();
    void oneDoctorListsOnlyTheirAppointments();
    void reportsPrintTheirColumns_data();
    void reportsPrintTheirColumns();
    void startCaptionFollowsCategory_data();
    void startCaptionFollowsCategory();
    void exportWritesThePhoneList_data();
    void exportWritesThePhoneList();
    void windowExportsTheListedRows_data();
    void windowExportsTheListedRows();
    void documentsMatchGoldenFiles_data();
    void documentsMatchGoldenFiles();
    void statementsUseAppointmentDateIndex_data();
    void statementsUseAppointmentDateIndex();
};

// Each row gives a period and the vouchers that column 5 must list in voucher order. February
// takes in V5, the counter sale, and V9, which has no doctor. V8 has an empty appointment date and
// matches no period, and an end before the start finds nothing.
void TestAppointmentWindow::periodSelectsOnAppointmentDate_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("february, sales too, by voucher")
        << "01/02/2567"
        << "29/02/2567" << QStringList{"V1", "V2", "V3", "V4", "V5", "V9"};
    // V2's service date 10/01/2567 lies in January, yet only V6 is listed, so the filter is on the
    // appointment date. The end day 31/01 is included.
    QTest::newRow("january: 31st in, 1 February out") << "01/01/2567"
                                                      << "31/01/2567" << QStringList{"V6"};
    // Both ends are inclusive, and 29/02/2567 exists because that year is a leap year.
    QTest::newRow("leap day and the first of March") << "29/02/2567"
                                                     << "01/03/2567" << QStringList{"V1", "V7"};
    QTest::newRow("end before start") << "29/02/2567"
                                      << "01/02/2567" << QStringList{};
}

// Each data row gets a fresh clinic, so rows share no data.
void TestAppointmentWindow::periodSelectsOnAppointmentDate() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, numbers);
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    QVERIFY(w.process(from, to));
    QCOMPARE(Column(w.grid(), 5), numbers);
}

void TestAppointmentWindow::doctorsOfferedOnceInOrderOfAnimals() {
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    // By animal: กะทิ (B), ขนุน (A), ขมิ้น (A), ค้างคาว (B), คะน้า (B), ชมพู่ (no doctor).
    QVERIFY(w.process("01/02/2567", "29/02/2567"));
    // B has three February bookings and A two, yet each appears once, and V9's empty doctor adds
    // no entry. The first entry is selected.
    QCOMPARE(Items(w.doctors()), (QStringList{kDoctorB, kDoctorA}));
    QCOMPARE(w.doctors()->currentIndex(), 0);
    // A run over another period offers only its doctors.
    QVERIFY(w.process("01/01/2567", "31/01/2567"));
    QCOMPARE(Items(w.doctors()), QStringList{kDoctorA});
}

// The refusal depends on the last run finding rows: an empty June period is refused just like
// having run nothing.
void TestAppointmentWindow::oneDoctorNeedsAFoundRunFirst_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("nothing run yet") << ""
                                     << "" << false;
    QTest::newRow("a run that found nothing") << "01/06/2567"
                                              << "30/06/2567" << false;
    QTest::newRow("a run that found rows") << "01/02/2567"
                                           << "29/02/2567" << true;
}

void TestAppointmentWindow::oneDoctorNeedsAFoundRunFirst() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    // The first row skips processing entirely.
    if (!from.isEmpty())
        QVERIFY(w.process(from, to));
    // Earlier dialogs are cleared, so only a refusal raised by the radio click is counted.
    clinic.dialogs.clear();
    QTest::mouseClick(Child<QRadioButton>(&w.window, "oneDoctorRadio"), Qt::LeftButton);
    const QString refusal = QStringLiteral("ประมวลผลทั้งหมดก่อน หากพบข้อมูลจึงสามารถเลือกเฉพาะรายได้.");
    // On refusal the window shows the message, puts the choice back on all doctors and keeps the
    // doctor panel hidden.
    QCOMPARE(clinic.dialogs.texts().contains(refusal), !allowed);
    QCOMPARE(Child<QRadioButton>(&w.window, "oneDoctorRadio")->isChecked(), allowed);
    QCOMPARE(Child<QRadioButton>(&w.window, "allDoctorsRadio")->isChecked(), !allowed);
    QCOMPARE(Child<QWidget>(&w.window, "doctorPanel")->isVisible(), allowed);
}

// After a February run, choosing A lists only V2 and V3, because A's other bookings fall outside
// the period. Choosing B then replaces that list rather than adding to it.
void TestAppointmentWindow::oneDoctorListsOnlyTheirAppointments() {
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    QVERIFY(w.process("01/02/2567", "29/02/2567"));
    w.chooseDoctor(kDoctorA);
    QCOMPARE(Column(w.grid(), 5), (QStringList{"V2", "V3"}));
    QCOMPARE(Column(w.grid(), 0), (QStringList{kDoctorA, kDoctorA}));
    w.chooseDoctor(kDoctorB);
    QCOMPARE(Column(w.grid(), 5), (QStringList{"V1", "V4", "V5"}));
    // Back to all: every appointment again, and the doctors offered anew.
    QTest::mouseClick(Child<QRadioButton>(&w.window, "allDoctorsRadio"), Qt::LeftButton);
    // Six rows again, including V9, which no single-doctor choice can list since it has no doctor.
    QCOMPARE(Column(w.grid(), 5).size(), 6);
    QVERIFY(!Child<QWidget>(&w.window, "doctorPanel")->isVisible());
}

// Each row names a report variant, the doctor subtitle expected in the page header, a caption the
// header must contain, and the leading cells of the first detail line.
void TestAppointmentWindow::reportsPrintTheirColumns_data() {
    QTest::addColumn<bool>("oneDoctor");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("firstCaption");
    QTest::addColumn<QStringList>("firstLine");
    QTest::newRow("all doctors") << false << QString() << "ชื่อแพทย์"
                                 << QStringList{kDoctorB, "กะทิ", "29/02/2567", "10:30", "ฉีดวัคซีน"};
    // The first column is the visit's treatment date, not the appointment's.
    QTest::newRow("one doctor") << true << QStringLiteral("ชื่อแพทย์  ") + kDoctorA << "วันที่ตรวจรัดษา"
                                << QStringList{"10/01/2567", "V2",    "ขนุน",
                                               "01/02/2567", "10:30", "ฉีดวัคซีน"};
}

// Only the first report button is pressed; the doctor chosen beforehand decides which variant it
// prints, and exactly one preview must result.
void TestAppointmentWindow::reportsPrintTheirColumns() {
    QFETCH(bool, oneDoctor);
    QFETCH(QString, subtitle);
    QFETCH(QString, firstCaption);
    QFETCH(QStringList, firstLine);
    TempClinic clinic;
    Seed(clinic);
    Window w(clinic);
    QVERIFY(w.process("01/02/2567", "29/02/2567"));
    if (oneDoctor)
        w.chooseDoctor(kDoctorA);
    QVERIFY(ClickButton(&w.window, "report1Button"));
    QCOMPARE(w.previews.size(), 1);
    const ReportDocument& d = w.previews.first();
    QVERIFY(d.isValid());
    const QStringList header = BandTexts(d, 0, BandKind::PageHeader);
    QCOMPARE(header.first(), QStringLiteral(" รายงานการนัดพบแพทย์"));
    // The doctor's line only in the one-doctor report.
    QCOMPARE(header.contains(QStringLiteral("ชื่อแพทย์  ") + kDoctorA), !subtitle.isEmpty());
    QVERIFY(header.contains(firstCaption));
    // mid keeps just as many leading detail texts as the row lists, so later lines stay out of the
    // comparison.
    QCOMPARE(BandTexts(d, 0, BandKind::Detail).mid(0, firstLine.size()), firstLine);
}

// Categories 0 and 2 share one start caption, while 3 and an empty category share the other.
void TestAppointmentWindow::startCaptionFollowsCategory_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("caption");
    QTest::newRow("0") << "0"
                       << "วันที่ตรวจตั้งแต่";
    QTest::newRow("2") << "2"
                       << "วันที่ตรวจตั้งแต่";
    QTest::newRow("3") << "3"
                       << "วันที่นัดตั้งแต่";
    QTest::newRow("empty") << ""
                           << "วันที่นัดตั้งแต่";
}

void TestAppointmentWindow::startCaptionFollowsCategory() {
    QFETCH(QString, category);
    QFETCH(QString, caption);
    TempClinic clinic;
    // The category is changed before the window is built, so the window picks the caption when it
    // is constructed.
    QVERIFY(clinic.exec("update sevrsys set catagory = :catagory", {{"catagory", category}}));
    Window w(clinic);
    QStringList labels;
    // Every label in the window is searched, because the test does not depend on which label
    // carries the caption.
    for (QLabel* l : w.window.findChildren<QLabel*>())
        labels << l->text();
    QVERIFY(labels.contains(caption));
}

void TestAppointmentWindow::exportWritesThePhoneList_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QStringList>("lines");
    // An empty list still writes its header and names no doctor; unset
    // contact details leave their lines empty.
    QTest::newRow("empty, no contact")
        << 0 << QString() << QString()
        << QStringList{"<Keltrin Velmora 2.0>", "Appointment For ..", "Dr. : ", " ", " ", "", ""};
    // The expected lines run: header, doctor line, then for each appointment a blank line, the
    // date with its time, the animal and the remark, then two single-space lines and finally web
    // and contact. The doctor line takes the rows' doctor name.
    QTest::newRow("two rows with contact") << 2 << "www.example.co.th"
                                           << "โทร 02-000-0000"
                                           << QStringList{"<Keltrin Velmora 2.0>",
                                                          "Appointment For ..",
                                                          "Dr. : สพ.ญ.ใจดี",
                                                          "",
                                                          "02/02/2567  Time 11:00",
                                                          "ข้าวปั้น 1",
                                                          "Rem. ฉีดวัคซีนพิษสุนัขบ้า",
                                                          "",
                                                          "03/02/2567  Time 12:00",
                                                          "ข้าวปั้น 2",
                                                          "Rem. ฉีดวัคซีนพิษสุนัขบ้า",
                                                          " ",
                                                          " ",
                                                          "www.example.co.th",
                                                          "โทร 02-000-0000"};
}

void TestAppointmentWindow::exportWritesThePhoneList() {
    QFETCH(int, rows);
    QFETCH(QString, web);
    QFETCH(QString, contact);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Appointment.txt"));
    // A file with one empty appointment is written first. The expected lines hold nothing from it,
    // which shows the second export replaces the file rather than appending.
    QVERIFY(ExportAppointments(path, {ScheduledAppointment{}}, {}).ok); // an older file to replace
    const ExportResult result = ExportAppointments(path, Sample(rows), {web, contact});
    // On failure the export's error text is printed.
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(ReadExportLines(path), lines);
}

void TestAppointmentWindow::windowExportsTheListedRows_data() {
    QTest::addColumn<QString>("web"); // web/address in velmora.ini
    QTest::addColumn<QString>("contact");
    QTest::newRow("maker configured") << "www.example.co.th"
                                      << "โทร 02-000-0000";
    // The program's own web site is not the clinic's maker: nothing invented.
    QTest::newRow("nothing configured") << ""
                                        << "";
}

void TestAppointmentWindow::windowExportsTheListedRows() {
    QFETCH(QString, web);
    QFETCH(QString, contact);
    TempClinic clinic;
    Seed(clinic);
    // The program's own web address is set, so the empty row shows the export does not fall back
    // to it.
    QVERIFY(!clinic.ctx.local.webAddress.isEmpty());
    clinic.ctx.local.webAddressInIni = web;
    clinic.ctx.local.makerContact = contact;
    Window w(clinic);
    // January holds only V6, so the file carries one appointment under doctor A.
    QVERIFY(w.process("01/01/2567", "31/01/2567"));
    QVERIFY(ClickButton(&w.window, "exportButton"));
    // The export goes to Appointment.txt in the session's data directory, and the panel label
    // names that full path.
    const QString path = clinic.session.dataFile(QStringLiteral("Appointment.txt"));
    QVERIFY(Child<QWidget>(&w.window, "exportPanel")->isVisible());
    QCOMPARE(Child<QLabel>(&w.window, "exportLabel")->text(),
             QStringLiteral("กำลังเขียนข้อมูลลงแฟ้ม ") + path);
    QCOMPARE(ReadExportLines(path),
             (QStringList{"<Keltrin Velmora 2.0>", "Appointment For ..",
                          QStringLiteral("Dr. : ") + kDoctorA, "", "31/01/2567  Time 10:30", "งา",
                          "Rem. ฉีดวัคซีน", " ", " ", web, contact}));
    // Back hides the export panel again.
    QVERIFY(ClickButton(&w.window, "backButton"));
    QVERIFY(!Child<QWidget>(&w.window, "exportPanel")->isVisible());
}

void TestAppointmentWindow::documentsMatchGoldenFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("doctor");
    QTest::newRow("all doctors") << "appointments" << QString();
    QTest::newRow("one doctor") << "appointments_one_doctor"
                                << "สพ.ญ.ใจดี";
}

// Forty-five in-memory appointments fill more than one page. The document dump is compared with a
// golden text file beside this source, and an empty doctor yields the all-doctors document.
void TestAppointmentWindow::documentsMatchGoldenFiles() {
    QFETCH(QString, name);
    QFETCH(QString, doctor);
    const ReportDocument d = AppointmentDocument(Sample(45), doctor);
    QVERIFY(d.isValid());
    QVERIFY(d.pageCount() > 1);
    CompareWithGolden(d.dump(), GoldenFileBeside(__FILE__, name + QStringLiteral(".txt")));
}

// The period binds are eight-digit year-month-day strings in the Buddhist era; the doctor
// statement takes the same period plus maker_name.
void TestAppointmentWindow::statementsUseAppointmentDateIndex_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("binds");
    const QVariantMap period{{"app_date_from", "25670101"}, {"app_date_to", "25671231"}};
    QVariantMap doctor = period;
    doctor.insert("maker_name", kDoctorA);
    QTest::newRow("by voucher") << PeriodAppointmentsStatement(AppointmentOrder::Voucher) << period;
    QTest::newRow("by animal") << PeriodAppointmentsStatement(AppointmentOrder::AnimalName)
                               << period;
    QTest::newRow("one doctor") << DoctorAppointmentsStatement() << doctor;
}

// Each statement's plan must name the appointment date index, and the whole plan is printed when
// it does not.
void TestAppointmentWindow::statementsUseAppointmentDateIndex() {
    QFETCH(QString, sql);
    QFETCH(QVariantMap, binds);
    TempClinic clinic;
    const QString plan = QueryPlan(clinic, sql, binds);
    QVERIFY2(plan.contains(QStringLiteral("ix_service_app_date_key")), qPrintable(plan));
}

QTEST_MAIN(TestAppointmentWindow)
#include "test_appointment_window.moc"
