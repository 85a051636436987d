// The income, doctors' work and item-group windows as a user works them:
// processing into the grid and its total, the doctors' found mark and choice,
// and the reports reaching the preview.
#include "accounts/bill_fixture.h"
#include "common/ui/column_box.h"
#include "item_lines.h"
#include "reports/ui/doctor_work_window.h"
#include "reports/ui/group_items_window.h"
#include "reports/ui/income_report_window.h"
#include "support/widget_input.h"
#include "visit_rows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Drives the income, doctor work and item group windows over a TempClinic holding December 2566
// visits, and checks their grids, totals, doctor choice and previewed reports. The Window template
// builds each window with the same fixed date, 20/12/2566, from which the windows default their
// period to that month. It also keeps every previewed document. SeedDecember adds three December
// tickets and one in January that the default period never reaches. The doctor work window refuses
// a single doctor until a run over all doctors finds tickets, and the refused click runs that
// listing itself.
const QDate kToday(2023, 12, 20);

// Serves any window type W that is built from the context and a date and offers setPreview.
// previews receives documents in the order reports are requested.
template <typename W> struct Window {
    explicit Window(TempClinic& clinic) : window(clinic.ctx, kToday) {
        window.setPreview([this](const ReportDocument& d) { previews.append(d); });
        window.show();
    }
    QLineEdit* edit(const char* name) { return Child<QLineEdit>(&window, name); }
    W window;
    QList<ReportDocument> previews;
};

// V1 and V2 belong to one doctor, with sums of 100 and 50 and doctor shares of 10 and 5, and V2 is
// marked process 0. S3 is another doctor's counter sale with no share.
void SeedDecember(TempClinic& clinic) {
    QVERIFY(InsertVisit(clinic, "V1", "01/12/2566", 107,
                        {{"maker_name", "สพ.ญ.ใจดี"}, {"sum", 100}, {"for_maker", 10}}));
    QVERIFY(
        InsertVisit(clinic, "V2", "02/12/2566", 53.5,
                    {{"maker_name", "สพ.ญ.ใจดี"}, {"sum", 50}, {"for_maker", 5}, {"process", 0}}));
    QVERIFY(InsertVisit(clinic, "S3", "03/12/2566", 20.25,
                        {{"maker_name", "น.สพ.มานะ"}, {"type_business", "2"}}));
    QVERIFY(InsertVisit(clinic, "V4", "01/01/2567", 999));
}

} // namespace

class TestIncomeReportWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void incomeShowsEveryTicketAndTotal();
    void oneDoctorNeedsAFoundRunOverAll();
    void oneDoctorListsAnyStatusAndSumsLines();
    void groupReportTrimsTheGroupAndPreviews_data();
    void groupReportTrimsTheGroupAndPreviews();
    void groupPeriodEndFollowsAndEnterLeadsToReport();
};

// The default December period lists S3, V1 and V2 by number. The total is 20.25 + 107.00 + 53.50 =
// 180.75, so V2 counts despite process 0.
void TestIncomeReportWindows::incomeShowsEveryTicketAndTotal() {
    TempClinic clinic;
    SeedDecember(clinic);
    Window<IncomeReportWindow> w(clinic);
    QCOMPARE(w.edit("fromDateEdit")->text(), QStringLiteral("01/12/2566"));
    QVERIFY(ClickButton(&w.window, "processButton"));
    QCOMPARE(GridColumn(&w.window, "rowsTable", 0), (QStringList{"S3", "V1", "V2"}));
    QCOMPARE(GridColumn(&w.window, "rowsTable", 3), (QStringList{"20.25", "107.00", "53.50"}));
    QCOMPARE(w.edit("totalEdit")->text(), QStringLiteral("180.75"));
    // The second report button stays hidden in this window.
    QVERIFY(!Child<QPushButton>(&w.window, "report2Button")->isVisible());
    QVERIFY(ClickButton(&w.window, "reportButton"));
    QCOMPARE(w.previews.size(), 1);
    const QStringList texts = w.previews[0].texts();
    QVERIFY(texts.contains(QStringLiteral("รายงานสรุปรายรับ")));
    QVERIFY(texts.contains(QStringLiteral("ว.ด.ป.รับ")));
    QVERIFY(texts.contains(QStringLiteral("180.75")));
}

void TestIncomeReportWindows::oneDoctorNeedsAFoundRunOverAll() {
    TempClinic clinic;
    SeedDecember(clinic);
    Window<DoctorWorkWindow> w(clinic);
    auto* one = Child<QRadioButton>(&w.window, "oneRadio");
    // Nothing processed yet: the choice is refused and returns to all.
    QTest::mouseClick(one, Qt::LeftButton);
    QCOMPARE(clinic.dialogs.lastText(),
             QStringLiteral("ประมวลผลทั้งหมดก่อน หากพบข้อมูลจึงสามารถเลือกเฉพาะรายได้."));
    QVERIFY(Child<QRadioButton>(&w.window, "allRadio")->isChecked());
    QVERIFY(!Child<QGroupBox>(&w.window, "doctorGroup")->isVisible());
    // The refused choice still listed all doctors, which found tickets.
    QCOMPARE(GridColumn(&w.window, "rowsTable", 0), (QStringList{"S3", "V1"}));
    auto* combo = Child<QComboBox>(&w.window, "doctorCombo");
    // Two doctors are offered, and the first is the one whose ticket S3 the later single-doctor
    // grid shows.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("น.สพ.มานะ"));
    // Dialogs are counted so the second click can be shown to raise none.
    const int shown = int(clinic.dialogs.texts().size());
    QTest::mouseClick(one, Qt::LeftButton);
    QCOMPARE(int(clinic.dialogs.texts().size()), shown);
    QVERIFY(one->isChecked());
    QVERIFY(Child<QGroupBox>(&w.window, "doctorGroup")->isVisible());
    QCOMPARE(GridColumn(&w.window, "rowsTable", 0), (QStringList{"S3"}));
}

void TestIncomeReportWindows::oneDoctorListsAnyStatusAndSumsLines() {
    TempClinic clinic;
    SeedDecember(clinic);
    Window<DoctorWorkWindow> w(clinic);
    QVERIFY(ClickButton(&w.window, "processButton"));
    // The all-doctors total is 10.00: V1's share alone, since V2 is left out of that listing and
    // S3 has none.
    QCOMPARE(w.edit("totalEdit")->text(), QStringLiteral("10.00"));
    QVERIFY(ClickButton(&w.window, "reportButton"));
    QTest::mouseClick(Child<QRadioButton>(&w.window, "oneRadio"), Qt::LeftButton);
    auto* combo = Child<QComboBox>(&w.window, "doctorCombo");
    // setCurrentIndex does not emit activated, so the signal is sent by hand to make the window
    // relist.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QCOMPARE(GridColumn(&w.window, "rowsTable", 0), (QStringList{"V1", "V2"}));
    // The chosen doctor's V1 and V2 are both listed whatever their status, and their shares give
    // 10 + 5 = 15.00.
    QCOMPARE(w.edit("totalEdit")->text(), QStringLiteral("15.00"));
    QVERIFY(ClickButton(&w.window, "reportButton"));
    QCOMPARE(w.previews.size(), 2);
    // All doctors: the amounts with tax; one doctor: the lines before it.
    QVERIFY(w.previews[0].texts().contains(QStringLiteral("107.00")));
    const QStringList one = w.previews[1].texts();
    // 150.00 is 100 + 50, the sums before tax, while 160.50 would be 107 + 53.50.
    QVERIFY(one.contains(QStringLiteral("150.00")));
    QVERIFY(one.contains(QStringLiteral("15.00")));
    QVERIFY(!one.contains(QStringLiteral("160.50")));
}

// The leading space must be trimmed for DRUG to match the stored group; FEE matches no line.
void TestIncomeReportWindows::groupReportTrimsTheGroupAndPreviews_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lines");
    QTest::newRow("trimmed") << " DRUG" << 2;
    QTest::newRow("other group") << "FEE" << 0;
}

void TestIncomeReportWindows::groupReportTrimsTheGroupAndPreviews() {
    QFETCH(QString, typed);
    QFETCH(int, lines);
    TempClinic clinic;
    SeedDecember(clinic);
    // V1 and the counter sale S3 each get a P01 line of quantity 2 at 40.5, so a matching report
    // shows two lines at 2 × 40.5 = 81.00.
    for (const char* no : {"V1", "S3"})
        QVERIFY(InsertItemLine(clinic, no, "P01", "DRUG", 2, 40.5));
    Window<GroupItemsWindow> w(clinic);
    TypeText(w.edit("groupEdit"), typed);
    QVERIFY(ClickButton(&w.window, "reportButton"));
    QCOMPARE(w.previews.size(), 1);
    const ReportDocument& d = w.previews[0];
    QVERIFY(d.isValid());
    QCOMPARE(d.texts().count(QStringLiteral("P01")), lines);
    // A report with no lines still prints 0.00.
    QVERIFY(d.texts().contains(lines ? QStringLiteral("81.00") : QStringLiteral("0.00")));
    // The fixed date appears in the report as 20/12/2566.
    QVERIFY(d.texts().contains(QStringLiteral("20/12/2566")));
}

void TestIncomeReportWindows::groupPeriodEndFollowsAndEnterLeadsToReport() {
    TempClinic clinic;
    Window<GroupItemsWindow> w(clinic);
    QCOMPARE(w.edit("fromDateEdit")->text(), QStringLiteral("01/12/2566"));
    QCOMPARE(w.edit("toDateEdit")->text(), QStringLiteral("31/12/2566"));
    // The group edit accepts at most five columns.
    QCOMPARE(ColumnLimitOf(w.edit("groupEdit")), 5);
    w.edit("fromDateEdit")->setText(QStringLiteral("15/02/2567"));
    // Double-clicking the start box is being at the date, as closing the calendar is.
    QTest::mouseDClick(w.edit("fromDateEdit"), Qt::LeftButton);
    // The end moves to the last day of the start's month, the 29th since 2567 is a leap year.
    QCOMPARE(w.edit("toDateEdit")->text(), QStringLiteral("29/02/2567"));
    // The window must be active for the key press to reach the focused edit.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.edit("groupEdit")->setFocus();
    QTest::keyClick(w.edit("groupEdit"), Qt::Key_Return);
    // Return in the group edit moves focus to the report button without producing a preview.
    QVERIFY(Child<QPushButton>(&w.window, "reportButton")->hasFocus());
    QVERIFY(w.previews.isEmpty());
}

QTEST_MAIN(TestIncomeReportWindows)
#include "test_income_report_windows.moc"
