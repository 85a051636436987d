// The treatment report windows as a user works them: the period's end
// following its start, processing into the grid and its total, the disease
// and group choices, and the report variants reaching the preview.
#include "accounts/bill_fixture.h"
#include "reports/ui/treatment_report_window.h"
#include "support/widget_input.h"
#include "visit_rows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

struct Window {
    // today is fixed instead of read from the clock, so the default period stays the same on every
    // run. That today falls in a leap February, so the default end is day 29.
    explicit Window(TempClinic& clinic, const TreatmentWindowConfig& config,
                    const QDate& today = QDate(2024, 2, 15))
        : window(clinic.ctx, config, today) {
        window.setPreview([this](const ReportDocument& d) { previews.append(d); });
        window.show();
    }
    QLineEdit* edit(const char* name) { return Child<QLineEdit>(&window, name); }
    // Both dates are set directly, without typing, and then Process is clicked. The result is
    // ClickButton's, and callers check it with QVERIFY.
    bool process(const QString& from, const QString& to) {
        edit("fromDateEdit")->setText(from);
        edit("toDateEdit")->setText(to);
        return ClickButton(&window, "processButton");
    }
    TreatmentReportWindow window;
    QList<ReportDocument> previews;
};

void SeedDecember(TempClinic& clinic) {
    // Two visits fall inside the month, with 100.10 and 200.20. Their total of 300.30 checks that
    // decimals add up exactly. V3, the day after the month ends, carries 999, so wrongly including
    // it would show at once in the total.
    QVERIFY(InsertVisit(clinic, "V1", "01/12/2566", 100.10,
                        {{"sickness", "ไข้หวัด"}, {"sick_group", "ทางเดินหายใจ"}}));
    QVERIFY(InsertVisit(clinic, "V2", "31/12/2566", 200.20,
                        {{"sickness", "ผิวหนังอักเสบ"}, {"sick_group", "ผิวหนัง"}}));
    QVERIFY(InsertVisit(clinic, "V3", "01/01/2567", 999));
}

} // namespace

class TestTreatmentReportWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void periodStartsOnTodaysMonthAndEndFollows_data();
    void periodStartsOnTodaysMonthAndEndFollows();
    void processShowsThePeriodAndItsTotal();
    void reportButtonsPreviewTheirVariant();
    void diseaseChoiceEnablesTheBoxAndRowsFillIt();
    void groupChoiceOffersTheVisitsGroups();
};

// The end has to become the last day of the start's month: day 28 or 29 for February, depending on
// the year. A start on the month's last day gives the same day as the end.
void TestTreatmentReportWindows::periodStartsOnTodaysMonthAndEndFollows_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("common february") << "15/02/2566"
                                     << "28/02/2566";
    QTest::newRow("leap february") << "15/02/2567"
                                   << "29/02/2567";
    QTest::newRow("december") << "31/12/2566"
                              << "31/12/2566";
}

void TestTreatmentReportWindows::periodStartsOnTodaysMonthAndEndFollows() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    TempClinic clinic;
    Window w(clinic, TreatmentReportWindow::treatments());
    // Before any input the period is the first to the last day of today's month.
    QCOMPARE(w.edit("fromDateEdit")->text(), QStringLiteral("01/02/2567"));
    QCOMPARE(w.edit("toDateEdit")->text(), QStringLiteral("29/02/2567"));
    // setText alone does not move the end. The double-click below is the step that makes the end
    // follow the start.
    w.edit("fromDateEdit")->setText(start);
    // Double-clicking the start box is being at the date, as closing the calendar is.
    QTest::mouseDClick(w.edit("fromDateEdit"), Qt::LeftButton);
    QCOMPARE(w.edit("toDateEdit")->text(), end);
}

void TestTreatmentReportWindows::processShowsThePeriodAndItsTotal() {
    TempClinic clinic;
    SeedDecember(clinic);
    Window w(clinic, TreatmentReportWindow::treatments());
    QVERIFY(w.process("01/12/2566", "31/12/2566"));
    QCOMPARE(GridColumn(&w.window, "rowsTable", 0), (QStringList{"V1", "V2"}));
    // In the treatments configuration, column 5 holds each visit's amount with two decimals. The
    // total box holds their sum.
    QCOMPARE(GridColumn(&w.window, "rowsTable", 5), (QStringList{"100.10", "200.20"}));
    QCOMPARE(w.edit("totalEdit")->text(), QStringLiteral("300.30"));
    // A period ending before it starts empties the grid and the total.
    w.edit("toDateEdit")->setText("30/11/2566");
    QVERIFY(ClickButton(&w.window, "processButton"));
    QCOMPARE(Child<QTableWidget>(&w.window, "rowsTable")->rowCount(), 0);
    QCOMPARE(w.edit("totalEdit")->text(), QStringLiteral("0.00"));
}

void TestTreatmentReportWindows::reportButtonsPreviewTheirVariant() {
    TempClinic clinic;
    SeedDecember(clinic);
    Window w(clinic, TreatmentReportWindow::treatments());
    QVERIFY(w.process("01/12/2566", "31/12/2566"));
    // Each report button previews once, so two clicks give two documents, in click order.
    QVERIFY(ClickButton(&w.window, "report1Button"));
    QVERIFY(ClickButton(&w.window, "report2Button"));
    QCOMPARE(w.previews.size(), 2);
    const QStringList one = w.previews[0].texts();
    const QStringList two = w.previews[1].texts();
    QVERIFY(one.contains(QStringLiteral("รายงานการตรวจรักษา")));
    QVERIFY(one.contains(QStringLiteral("300.30")));
    // The fixture's second note, with three asterisks in front, is printed only by the second
    // variant. There it appears once per visit, so twice for the two December visits.
    QVERIFY(!one.contains(QStringLiteral("*** ไอ จาม มีน้ำมูก")));
    QCOMPARE(two.count(QStringLiteral("*** ไอ จาม มีน้ำมูก")), 2);
}

void TestTreatmentReportWindows::diseaseChoiceEnablesTheBoxAndRowsFillIt() {
    TempClinic clinic;
    SeedDecember(clinic);
    Window w(clinic, TreatmentReportWindow::byDisease());
    // The by-disease window opens with all diseases chosen and the disease box disabled.
    QVERIFY(Child<QRadioButton>(&w.window, "allRadio")->isChecked());
    QVERIFY(!IsEnabled(&w.window, "diseaseEdit"));
    QVERIFY(w.process("01/12/2566", "31/12/2566"));
    auto* grid = Child<QTableWidget>(&w.window, "rowsTable");
    // Clicking row 1 (V2) copies its disease into the box even while the box is disabled.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(1, 0)).center());
    QCOMPARE(w.edit("diseaseEdit")->text(), QStringLiteral("ผิวหนังอักเสบ"));
    QTest::mouseClick(Child<QRadioButton>(&w.window, "onlyRadio"), Qt::LeftButton);
    QVERIFY(IsEnabled(&w.window, "diseaseEdit"));
    // Disease text matches the beginning of a name, so this text keeps V1 and drops V2's skin
    // disease. The total then shrinks to V1's amount.
    TypeText(w.edit("diseaseEdit"), "ไข้");
    QVERIFY(ClickButton(&w.window, "processButton"));
    QCOMPARE(GridColumn(&w.window, "rowsTable", 0), (QStringList{"V1"}));
    QCOMPARE(w.edit("totalEdit")->text(), QStringLiteral("100.10"));
}

void TestTreatmentReportWindows::groupChoiceOffersTheVisitsGroups() {
    TempClinic clinic;
    SeedDecember(clinic);
    Window w(clinic, TreatmentReportWindow::byGroup());
    auto* combo = Child<QComboBox>(&w.window, "groupCombo");
    QStringList groups;
    for (int i = 0; i < combo->count(); ++i)
        groups << combo->itemText(i);
    // The combo items are sorted before comparing, so only the set of groups taken from the visits
    // is checked, not the combo's order.
    groups.sort();
    QCOMPARE(groups, (QStringList{"ทางเดินหายใจ", "ผิวหนัง"}));
    QCOMPARE(combo->currentIndex(), 0);
    QTest::mouseClick(Child<QRadioButton>(&w.window, "onlyRadio"), Qt::LeftButton);
    combo->setCurrentText(QStringLiteral("ผิวหนัง"));
    QVERIFY(w.process("01/12/2566", "31/12/2566"));
    QCOMPARE(GridColumn(&w.window, "rowsTable", 0), (QStringList{"V2"}));
    // In the by-group configuration, column 5 shows the group rather than the amount it shows for
    // treatments.
    QCOMPARE(GridColumn(&w.window, "rowsTable", 5), (QStringList{"ผิวหนัง"}));
}

QTEST_MAIN(TestTreatmentReportWindows)
#include "test_treatment_report_windows.moc"
