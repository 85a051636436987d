// The medical record window: picking an animal, its record text, the
// message for an animal without visits, and a second animal after a first.
#include "reports/ui/medical_record_window.h"
#include "support/table_rows.h"
#include "support/widget_input.h"
#include "visit_rows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// One data-driven case drives the window as a user would, through its named child widgets.
class TestMedicalRecordWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordShowsOnlyTheChosenAnimal_data();
    void recordShowsOnlyTheChosenAnimal();
};

// typed holds the search texts entered one after another, while code and dates describe the record
// expected after the last of them. ถั่ว finds ถั่วดำ, so this search matches part of a name.
void TestMedicalRecordWindow::recordShowsOnlyTheChosenAnimal_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("dates");
    QTest::newRow("one animal") << QStringList{"ถั่ว"} << "A02" << QStringList{"02/01/2567"};
    QTest::newRow("two in a row, the second shown")
        << QStringList{"ข้าว", "ถั่ว"} << "A02" << QStringList{"02/01/2567"};
    QTest::newRow("second has two visits")
        << QStringList{"ถั่ว", "ข้าว"} << "A01" << QStringList{"01/01/2567", "03/01/2567"};
}

void TestMedicalRecordWindow::recordShowsOnlyTheChosenAnimal() {
    QFETCH(QStringList, typed);
    QFETCH(QString, code);
    QFETCH(QStringList, dates);
    TempClinic clinic;
    // A01, A02 and A03 share one owner; A03 gets no visit and serves the empty case at the end.
    for (const auto& [no, name] : {std::pair{"A01", "ข้าวปั้น"}, {"A02", "ถั่วดำ"}, {"A03", "งาขาว"}})
        QVERIFY(InsertRow(clinic, "cust_animal",
                          {{"cust_no", no}, {"cust_name", name}, {"cust_owner", "คุณสมใจ"}}));
    // Without overrides V1 and V3 go to A01, as the row with two visits expects; V2 names A02.
    QVERIFY(InsertVisit(clinic, "V3", "03/01/2567", 1));
    QVERIFY(InsertVisit(clinic, "V1", "01/01/2567", 1));
    QVERIFY(
        InsertVisit(clinic, "V2", "02/01/2567", 1, {{"cust_no", "A02"}, {"cust_name", "ถั่วดำ"}}));
    MedicalRecordWindow w(clinic.ctx);
    w.show();
    // Page 0 is the search page and page 1 is the record page.
    auto* pages = Child<QStackedWidget>(&w, "pagesStack");
    for (const QString& text : typed) {
        // The record page's back button, from the second search on.
        if (pages->currentIndex() == 1)
            QVERIFY(ClickButton(&w, "backButton"));
        TypeText(Child<QLineEdit>(&w, "searchEdit"), text);
        PressEnter(Child<QLineEdit>(&w, "searchEdit"));
        QVERIFY(ClickButton(&w, "processButton"));
        QCOMPARE(pages->currentIndex(), 1);
    }
    QCOMPARE(Child<QLabel>(&w, "animalCodeLabel")->text(), QStringLiteral("รหัสสัตว์  ") + code);
    const QString record = Child<QPlainTextEdit>(&w, "recordText")->toPlainText();
    // Counting the date marker, with its two spaces, catches any visits of an earlier animal left
    // in the text.
    QCOMPARE(record.count(QStringLiteral("วันที่  ")), dates.size());
    for (const QString& d : dates)
        QVERIFY(record.contains(QStringLiteral("วันที่  ") + d));
    QVERIFY(record.endsWith(QStringLiteral("---จบ---")));
    // An animal without visits says so and stays on the search page.
    QVERIFY(ClickButton(&w, "backButton"));
    // Only the process button is pressed here; งา matches only A03, which has no visit.
    TypeText(Child<QLineEdit>(&w, "searchEdit"), "งา");
    QVERIFY(ClickButton(&w, "processButton"));
    QCOMPARE(pages->currentIndex(), 0);
    // The message is read as the last entry in the clinic's dialog log.
    QCOMPARE(clinic.dialogs.texts().last(), QStringLiteral("ไม่พบรายการ..."));
}

QTEST_MAIN(TestMedicalRecordWindow)
#include "test_medical_record_window.moc"
