// The income, doctors' work and item-group reports without their windows:
// which tickets and lines a period selects, the figures they add up to and
// the printed documents.
#include "accounts/bill_fixture.h"
#include "item_lines.h"
#include "print/document_checks.h"
#include "print/print_test_util.h"
#include "reports/doctor_work_report.h"
#include "reports/group_items_report.h"
#include "reports/income_report.h"
#include "visit_rows.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The whole seeded month in the day/month/year text form that ReportPeriod holds; the doctor and
// group tests share it, while the income tests pass their periods row by row.
const ReportPeriod kDecember{QStringLiteral("01/12/2566"), QStringLiteral("31/12/2566")};

// Collects servNo of each row in result order, so one template serves both IncomeTicket and
// DoctorTicket lists and QCOMPARE checks order as well as membership.
template <typename Row> QStringList Numbers(const QList<Row>& rows) {
    QStringList out;
    for (const Row& r : rows)
        out << r.servNo;
    return out;
}

// Tickets of two doctors in December, and one outside it.
void SeedDoctors(TempClinic& clinic) {
    const QString a = QStringLiteral("สพ.ญ.ใจดี");
    const QString b = QStringLiteral("น.สพ.มานะ");
    // The fourth argument is the ticket total and the map sets further columns; total and sum
    // differ on purpose, e.g. 107 against 100 here, because the all-doctors figure adds total and
    // the one-doctor figure adds sum.
    QVERIFY(InsertVisit(clinic, "V1", "01/12/2566", 107,
                        {{"maker_name", a}, {"sum", 100}, {"for_maker", 10}, {"maker_perc", 10}}));
    QVERIFY(InsertVisit(clinic, "V2", "02/12/2566", 214,
                        {{"maker_name", b},
                         {"sum", 200},
                         {"for_maker", 40},
                         {"maker_perc", 20},
                         {"cust_name", "มอมแมม"}}));
    // V3 has process 0, the first status: the all-doctors listing leaves it out, while the
    // one-doctor listing and the income selection keep it.
    QVERIFY(InsertVisit(clinic, "V3", "03/12/2566", 53.5,
                        {{"maker_name", a},
                         {"sum", 50},
                         {"for_maker", 5},
                         {"maker_perc", 10},
                         {"process", 0},
                         {"cust_name", "ถั่วแดง"}}));
    // S4 is a sale (type_business 2) with no commission, so it lands in every December selection
    // yet adds 0 to the commission figure.
    QVERIFY(InsertVisit(clinic, "S4", "04/12/2566", 321,
                        {{"maker_name", a},
                         {"sum", 300},
                         {"for_maker", 0},
                         {"process", 2},
                         {"type_business", "2"}}));
    // V5 has an empty doctor name: it counts in the all-doctors figures but never appears in
    // DoctorNames.
    QVERIFY(InsertVisit(clinic, "V5", "05/12/2566", 10, {{"maker_name", ""}, {"sum", 10}}));
    // V6 falls in the following month, so only the January row of the income test reaches it and
    // its doctor has no December rows.
    QVERIFY(InsertVisit(clinic, "V6", "01/01/2567", 999, {{"maker_name", "สพ.ช.นอกเดือน"}}));
}

// Builds a doctor result by hand, adding each ticket to first and commission, so the printed
// document can be checked without a database. Ticket i gets total 107·i and forMaker 10·i, odd i
// the first name and even i the second, and its number pads i to six digits, e.g. 1 gives
// VM011000001.
DoctorWorkResult DoctorSample(int tickets) {
    DoctorWorkResult r;
    for (int i = 1; i <= tickets; ++i) {
        DoctorTicket t;
        t.servNo = QStringLiteral("VM011%1").arg(i, 6, 10, QLatin1Char('0'));
        t.makerName = i % 2 ? QStringLiteral("สพ.ญ.ใจดี") : QStringLiteral("น.สพ.มานะ");
        t.custName = QStringLiteral("ข้าวปั้น %1").arg(i);
        t.total = 107.0 * i;
        t.makerPerc = 10;
        // Both add calls return a flag that the selection test checks with QVERIFY; the samples
        // cast it away.
        t.forMaker = 10.0 * i;
        (void)r.first.add(t.total);
        (void)r.commission.add(t.forMaker);
        r.tickets.append(t);
    }
    return r;
}

// Ticket i gets total 150.25·i and day i % 28 + 1, so days run 02 up to 28 and then wrap to 01,
// always a day that exists in December.
IncomeResult IncomeSample(int tickets) {
    IncomeResult r;
    for (int i = 1; i <= tickets; ++i) {
        IncomeTicket t;
        t.servNo = QStringLiteral("VM011%1").arg(i, 6, 10, QLatin1Char('0'));
        t.servDate = QStringLiteral("%1/12/2566").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        t.custName = QStringLiteral("ข้าวปั้น %1").arg(i);
        t.total = 150.25 * i;
        (void)r.total.add(t.total);
        r.tickets.append(t);
    }
    return r;
}

// Every line has one drug, group and doctor; line i gets quantity i, amount 12.5·i and a code of D
// plus i padded to four digits.
GroupItemsResult GroupSample(int lines) {
    GroupItemsResult r;
    for (int i = 1; i <= lines; ++i) {
        GroupItemLine l;
        l.servNo = QStringLiteral("VM011%1").arg(i, 6, 10, QLatin1Char('0'));
        l.servDate = QStringLiteral("%1/12/2566").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        l.makerName = QStringLiteral("สพ.ญ.ใจดี");
        l.sprNo = QStringLiteral("D%1").arg(i, 4, 10, QLatin1Char('0'));
        l.descrip = QStringLiteral("อะม็อกซีซิลลิน 250 มก.");
        l.group = QStringLiteral("ยา");
        l.qty = i;
        l.sum = 12.5 * i;
        r.lines.append(l);
    }
    return r;
}

} // namespace

class TestIncomeReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void incomeTakesEveryTicketOfThePeriod_data();
    void incomeTakesEveryTicketOfThePeriod();
    void incomeTotalIsExact();
    void incomeDateCaptionFollowsSetting_data();
    void incomeDateCaptionFollowsSetting();
    void doctorListings_data();
    void doctorListings();
    void doctorNamesOnceEach();
    void groupIsTrimmedThenWhole_data();
    void groupIsTrimmedThenWhole();
    void groupSummaryAddsQuantityAndAmount();
    void emptySelectionsPrintZeroTotals();
    void documentsMatchGoldenFiles_data();
    void documentsMatchGoldenFiles();
    void statementsUseDateIndex_data();
    void statementsUseDateIndex();
};

// Each slot named with _data fills a table whose rows QtTest runs, one by one, through the slot of
// the same name, which reads the columns back with QFETCH.
void TestIncomeReports::incomeTakesEveryTicketOfThePeriod_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("numbers");
    // Sales (S) and visits (V) both count here, and so does V3 with process 0: the income
    // selection takes every status.
    QTest::newRow("december: visits and sales, any status")
        << "01/12/2566"
        << "31/12/2566" << QStringList{"S4", "V1", "V2", "V3", "V5"};
    QTest::newRow("first of january only") << "01/01/2567"
                                           << "01/01/2567" << QStringList{"V6"};
    // A period whose end lies before its start selects nothing and still reports no error.
    QTest::newRow("end before start") << "31/12/2566"
                                      << "01/12/2566" << QStringList{};
}

void TestIncomeReports::incomeTakesEveryTicketOfThePeriod() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, numbers);
    TempClinic clinic;
    SeedDoctors(clinic);
    const IncomeResult r = SelectIncome(clinic.db, {from, to});
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(Numbers(r.tickets), numbers);
    // The expected total is summed afresh from the returned tickets, which ties r.total to exactly
    // the listed tickets rather than to a fixed figure.
    ReportTotal want;
    for (const IncomeTicket& t : r.tickets)
        QVERIFY(want.add(t.total));
    QCOMPARE(r.total.value().units(), want.value().units());
}

void TestIncomeReports::incomeTotalIsExact() {
    TempClinic clinic;
    // Ten tickets of 0.10, alternating visits and sales. Ten double additions of 0.10 fall just
    // short of 1, so getting exactly 10000 units shows the total is kept as whole units, 10000 to
    // each 1.00.
    for (int i = 0; i < 10; ++i)
        QVERIFY(InsertVisit(clinic, QStringLiteral("V%1").arg(i), "10/03/2567", 0.10,
                            {{"type_business", i % 2 ? "1" : "2"}}));
    const IncomeResult r = SelectIncome(clinic.db, {"01/03/2567", "31/03/2567"});
    QCOMPARE(r.tickets.size(), 10);
    QCOMPARE(r.total.value().units(), qint64(10000));
    // The footer shows that exact sum rounded to two places, 1.00.
    const ReportDocument d = IncomeReportDocument(r, "0");
    QVERIFY(d.isValid());
    QVERIFY(BandTexts(d, 0, BandKind::PageFooter).contains(QStringLiteral("1.00")));
}

void TestIncomeReports::incomeDateCaptionFollowsSetting_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("caption");
    // Categories 0 and 2 share one caption and 1 has its own; any other value, an empty setting
    // included, falls back to the plain caption.
    QTest::newRow("0") << "0"
                       << "ว.ด.ป.รับ";
    QTest::newRow("1") << "1"
                       << "ว.ด.ป.รับแจ้ง";
    QTest::newRow("2") << "2"
                       << "ว.ด.ป.รับ";
    QTest::newRow("other") << "3"
                           << "ว.ด.ป.";
    QTest::newRow("unset") << ""
                           << "ว.ด.ป.";
}

void TestIncomeReports::incomeDateCaptionFollowsSetting() {
    QFETCH(QString, category);
    QFETCH(QString, caption);
    TempClinic clinic;
    // Writes the setting straight into sevrsys, so the test can see IncomeCategory hand it back
    // unchanged, the empty string included, before it chooses the header caption.
    Query set(clinic.db, QStringLiteral(R"(update sevrsys set catagory = :catagory)"));
    set.bind(QStringLiteral("catagory"), category);
    QVERIFY2(set.exec(), qPrintable(set.errorWithSql()));
    QCOMPARE(IncomeCategory(clinic.db), category);
    const ReportDocument d = IncomeReportDocument(IncomeSample(1), IncomeCategory(clinic.db));
    QVERIFY(d.isValid());
    QVERIFY(BandTexts(d, 0, BandKind::PageHeader).contains(caption));
}

// All doctors: 107 + 214 + 321 + 10 = 652 and commission 10 + 40 + 0 = 50. One doctor: 100 + 50 +
// 300 = 450 and 10 + 5 + 0 = 15.
void TestIncomeReports::doctorListings_data() {
    QTest::addColumn<QString>("doctor");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("commission");
    // All doctors: past the first status, the first figure adds `total`.
    QTest::newRow("all doctors") << "" << QStringList{"S4", "V1", "V2", "V5"} << "652.00"
                                 << "50.00";
    // One doctor: any status, the first figure adds `sum` (before tax).
    QTest::newRow("one doctor keeps a status-0 ticket")
        << "สพ.ญ.ใจดี" << QStringList{"S4", "V1", "V3"} << "450.00"
        << "15.00";
    // A doctor whose only ticket is outside the period gets no rows, and both figures print as
    // 0.00.
    QTest::newRow("a doctor of another month") << "สพ.ช.นอกเดือน" << QStringList{} << "0.00"
                                               << "0.00";
}

void TestIncomeReports::doctorListings() {
    QFETCH(QString, doctor);
    QFETCH(QStringList, numbers);
    QFETCH(QString, first);
    QFETCH(QString, commission);
    TempClinic clinic;
    SeedDoctors(clinic);
    // An empty doctor name selects all doctors; a non-empty one selects that doctor only.
    const DoctorWorkResult r = SelectDoctorWork(clinic.db, kDecember, doctor);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(Numbers(r.tickets), numbers);
    QCOMPARE(r.first.text(), first);
    QCOMPARE(r.commission.text(), commission);
    const ReportDocument d = DoctorWorkDocument(r);
    QVERIFY(d.isValid());
    const QStringList footer = BandTexts(d, 0, BandKind::PageFooter);
    // The page footer holds exactly the caption followed by the two figures, in the same text form
    // as first.text() and commission.text().
    QCOMPARE(footer, (QStringList{QStringLiteral("รวมเงิน"), first, commission}));
}

void TestIncomeReports::doctorNamesOnceEach() {
    TempClinic clinic;
    SeedDoctors(clinic);
    // A third ticket of the first doctor, for an animal sorted between the others.
    QVERIFY(InsertVisit(clinic, "V7", "06/12/2566", 1,
                        {{"maker_name", "สพ.ญ.ใจดี"}, {"cust_name", "ขนมปัง"}}));
    QString error;
    const QStringList names = DoctorNames(clinic.db, kDecember, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Each December doctor appears once although the first has several tickets. V5's empty name
    // and V6's other-month doctor are left out, and the names come in ascending order of their
    // text.
    QCOMPARE(names, (QStringList{"น.สพ.มานะ", "สพ.ญ.ใจดี"}));
}

void TestIncomeReports::groupIsTrimmedThenWhole_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("codes");
    // The group name is trimmed and then matched whole: blanks around it still find DRUG, but a
    // prefix such as DR finds nothing.
    QTest::newRow("exact") << "DRUG" << QStringList{"A01", "B02", "C03"};
    QTest::newRow("blanks around") << "  DRUG " << QStringList{"A01", "B02", "C03"};
    QTest::newRow("start of a group") << "DR" << QStringList{};
    QTest::newRow("no such group") << "XRAY" << QStringList{};
    // FEE selects its single December line, so lines of other groups on the same visit stay out.
    QTest::newRow("other group") << "FEE" << QStringList{"F01"};
}

void TestIncomeReports::groupIsTrimmedThenWhole() {
    QFETCH(QString, group);
    QFETCH(QStringList, codes);
    TempClinic clinic;
    QVERIFY(InsertVisit(clinic, "V1", "01/12/2566", 1));
    QVERIFY(InsertVisit(clinic, "S2", "02/12/2566", 1, {{"type_business", "2"}}));
    QVERIFY(InsertVisit(clinic, "V3", "01/01/2567", 1));
    // Lines go in out of code order and spread over a visit and a sale. The expected A01, B02, C03
    // shows the result ordered by code whatever the voucher, and A00 stays out because its visit
    // is in January.
    QVERIFY(InsertItemLine(clinic, "V1", "C03", "DRUG", 1, 30));
    QVERIFY(InsertItemLine(clinic, "S2", "A01", "DRUG", 2, 20));
    QVERIFY(InsertItemLine(clinic, "V1", "B02", "DRUG", 1, 10));
    QVERIFY(InsertItemLine(clinic, "V1", "F01", "FEE", 1, 200));
    QVERIFY(InsertItemLine(clinic, "V3", "A00", "DRUG", 1, 5)); // January
    const GroupItemsResult r = SelectGroupItems(clinic.db, kDecember, group);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QStringList got;
    for (const GroupItemLine& l : r.lines)
        got << l.sprNo;
    QCOMPARE(got, codes);
}

void TestIncomeReports::groupSummaryAddsQuantityAndAmount() {
    TempClinic clinic;
    QVERIFY(InsertVisit(clinic, "V1", "01/12/2566", 1, {{"maker_name", "น.สพ.มานะ"}}));
    // Fractional values exercise the summary: 1.5 + 2 = 3.5 prints without trailing zeros, and
    // 10.25 + 1234.5 prints as 1,244.75 with a thousands separator.
    QVERIFY(InsertItemLine(clinic, "V1", "B02", "DRUG", 1.5, 10.25));
    QVERIFY(InsertItemLine(clinic, "V1", "A01", "DRUG", 2, 1234.5));
    const GroupItemsResult r = SelectGroupItems(clinic.db, kDecember, "DRUG");
    QCOMPARE(r.lines.size(), 2);
    // servDate and makerName are not given to InsertItemLine; they come from visit V1.
    QCOMPARE(r.lines[0].servDate, QStringLiteral("01/12/2566"));
    QCOMPARE(r.lines[0].makerName, QStringLiteral("น.สพ.มานะ"));
    // The date passed is the print date; the page header shows it with a Buddhist-era year, 2024 +
    // 543 = 2567.
    const ReportDocument d = GroupItemsDocument(r, QDate(2024, 1, 5));
    QVERIFY(d.isValid());
    QCOMPARE(
        BandTexts(d, 0, BandKind::Summary),
        (QStringList{QStringLiteral("รวม"), QStringLiteral("3.5"), QStringLiteral("1,244.75")}));
    const QStringList detail = BandTexts(d, 0, BandKind::Detail);
    QCOMPARE(detail.first(), QStringLiteral("1"));
    QVERIFY(detail.contains(QStringLiteral("2")));
    QVERIFY(BandTexts(d, 0, BandKind::PageHeader).contains(QStringLiteral("05/01/2567")));
}

void TestIncomeReports::emptySelectionsPrintZeroTotals() {
    // Default-constructed results, with no tickets or lines at all.
    const QList<ReportDocument> documents{IncomeReportDocument({}, "0"), DoctorWorkDocument({}),
                                          GroupItemsDocument({}, QDate(2024, 1, 5))};
    for (const ReportDocument& d : documents) {
        QVERIFY(d.isValid());
        // An empty result still yields exactly one page, with no detail rows.
        QCOMPARE(d.pageCount(), 1);
        QVERIFY(BandTexts(d, 0, BandKind::Detail).isEmpty());
        // The income and doctor documents put their totals in the page footer and the group
        // document puts them in the summary band, so both bands are searched together.
        QStringList totals = BandTexts(d, 0, BandKind::PageFooter);
        totals += BandTexts(d, 0, BandKind::Summary);
        QVERIFY2(totals.contains(QStringLiteral("0.00")), qPrintable(totals.join(u'|')));
    }
}

void TestIncomeReports::documentsMatchGoldenFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("income") << "income";
    QTest::newRow("doctor work") << "doctor_work";
    QTest::newRow("group items") << "group_items";
}

void TestIncomeReports::documentsMatchGoldenFiles() {
    QFETCH(QString, name);
    // Each sample is big enough to run past one page, which the next checks require. The dump is
    // then compared with a text file kept beside this source file.
    ReportDocument d;
    if (name == QLatin1String("income"))
        d = IncomeReportDocument(IncomeSample(40), "1");
    else if (name == QLatin1String("doctor_work"))
        d = DoctorWorkDocument(DoctorSample(40));
    else
        d = GroupItemsDocument(GroupSample(50), QDate(2024, 1, 5));
    QVERIFY(d.isValid());
    QVERIFY(d.pageCount() > 1);
    CompareWithGolden(d.dump(), GoldenFileBeside(__FILE__, name + QStringLiteral(".txt")));
}

void TestIncomeReports::statementsUseDateIndex_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("binds");
    // The binds give the period as eight-digit year-month-day values, not in the slashed form of
    // ReportPeriod.
    const QVariantMap period{{"serv_date_from", "25660101"}, {"serv_date_to", "25671231"}};
    QVariantMap doctor = period;
    doctor.insert("maker_name", "สพ.ญ.ใจดี");
    QVariantMap group = period;
    group.insert("group", "DRUG");
    // DoctorWorkStatement(true) is the one-doctor form and also needs maker_name bound; the group
    // statement also needs group.
    QTest::newRow("income") << IncomeStatement() << period;
    QTest::newRow("all doctors") << DoctorWorkStatement(false) << period;
    QTest::newRow("one doctor") << DoctorWorkStatement(true) << doctor;
    QTest::newRow("doctor names") << DoctorNamesStatement() << period;
    QTest::newRow("group items") << GroupItemsStatement() << group;
}

void TestIncomeReports::statementsUseDateIndex() {
    QFETCH(QString, sql);
    QFETCH(QVariantMap, binds);
    TempClinic clinic;
    // Every statement, whatever doctor or group filter it adds, must show ix_service_serv_date_key
    // in its plan for these binds.
    const QString plan = QueryPlan(clinic, sql, binds);
    QVERIFY2(plan.contains(QStringLiteral("ix_service_serv_date_key")), qPrintable(plan));
}

QTEST_MAIN(TestIncomeReports)
#include "test_income_reports.moc"
