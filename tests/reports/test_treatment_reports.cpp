// The treatment reports without their windows: which visits a period and a
// disease or group choice select, the exact total, the printed variants and
// the medical record of an animal.
#include "accounts/bill_fixture.h"
#include "print/document_checks.h"
#include "print/print_test_util.h"
#include "reports/medical_record.h"
#include "reports/treatment_reports.h"
#include "visit_rows.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// Voucher numbers of the selected visits, in the order the selection returned them.
QStringList Numbers(const TreatmentResult& r) {
    QStringList out;
    for (const TreatmentVisit& v : r.visits)
        out << v.servNo;
    return out;
}

// The two-year period covers every seeded visit, so only the filter and the text decide what is
// selected.
TreatmentSelection Selection(TreatmentFilter filter, bool only, const QString& text) {
    TreatmentSelection s;
    s.period = {QStringLiteral("01/01/2566"), QStringLiteral("31/12/2567")};
    s.filter = filter;
    s.onlyText = only;
    s.text = text;
    return s;
}

// Builds a result in memory, for documents that do not need a database. When i is 12, servNo is
// "VM011" followed by 000012, makerNo cycles D1, D2, D0, and total is 150.25 * i. Sample(40)
// therefore totals 150.25 * 820 = 123205.00.
TreatmentResult Sample(int visits) {
    TreatmentResult r;
    for (int i = 1; i <= visits; ++i) {
        TreatmentVisit v;
        v.servNo = QStringLiteral("VM011%1").arg(i, 6, 10, QLatin1Char('0'));
        v.servDate = QStringLiteral("%1/12/2566").arg(i, 2, 10, QLatin1Char('0'));
        v.custName = QStringLiteral("ข้าวปั้น %1").arg(i);
        v.makerNo = QStringLiteral("D%1").arg(i % 3);
        v.sickness = QStringLiteral("ไข้หวัด");
        v.sickGroup = QStringLiteral("ทางเดินหายใจ");
        v.total = 150.25 * i;
        v.rem2 = QStringLiteral("ไอ จาม มีน้ำมูกใส กินอาหารได้น้อย ");
        (void)r.total.add(v.total);
        r.visits.append(v);
    }
    return r;
}

} // namespace

class TestTreatmentReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void periodSelectsOnDateKey_data();
    void periodSelectsOnDateKey();
    void endFollowsStartMonth_data();
    void endFollowsStartMonth();
    void onlyOpenTreatmentVisits();
    void diseaseAndGroupChoices_data();
    void diseaseAndGroupChoices();
    void totalIsExact_data();
    void totalIsExact();
    void secondLineWrapsTheWholeNote();
    void emptySelectionPrintsZeroTotal();
    void documentsMatchGoldenFiles_data();
    void documentsMatchGoldenFiles();
    void periodStatementsUseDateIndex_data();
    void periodStatementsUseDateIndex();
    void animalRecordListsItsVisitsByNumber();
    void historyMatchesTheWholeName();
};

// Both ends are inclusive. An end before the start gives nothing. V5 shares the day and month of
// the other rows but is a year earlier, so the whole date has to be compared, not just the day and
// month.
void TestTreatmentReports::periodSelectsOnDateKey_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("december") << "01/12/2566"
                              << "31/12/2566" << QStringList{"V2", "V3"};
    QTest::newRow("end before start") << "31/12/2566"
                                      << "01/12/2566" << QStringList{};
    QTest::newRow("one day, both ends in") << "31/12/2566"
                                           << "31/12/2566" << QStringList{"V3"};
    QTest::newRow("over the new year") << "30/11/2566"
                                       << "01/01/2567" << QStringList{"V1", "V2", "V3", "V4"};
    QTest::newRow("the year before's december") << "01/12/2565"
                                                << "31/12/2565" << QStringList{"V5"};
}

// V5 goes in last but carries the earliest date, and the results are expected in number order
// whatever the insert order.
void TestTreatmentReports::periodSelectsOnDateKey() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, numbers);
    TempClinic clinic;
    QVERIFY(InsertVisit(clinic, "V1", "30/11/2566", 10));
    QVERIFY(InsertVisit(clinic, "V2", "01/12/2566", 20));
    QVERIFY(InsertVisit(clinic, "V3", "31/12/2566", 30));
    QVERIFY(InsertVisit(clinic, "V4", "01/01/2567", 40));
    QVERIFY(InsertVisit(clinic, "V5", "15/12/2565", 50));
    TreatmentSelection s;
    s.period = {from, to};
    const TreatmentResult r = SelectTreatments(clinic.db, s);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(Numbers(r), numbers);
}

void TestTreatmentReports::endFollowsStartMonth_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("leap february") << "15/02/2567"
                                   << "29/02/2567";
    QTest::newRow("common february") << "15/02/2566"
                                     << "28/02/2566";
    QTest::newRow("april") << "30/04/2567"
                           << "30/04/2567";
    QTest::newRow("december") << "01/12/2566"
                              << "31/12/2566";
    // A day that does not exist gives an empty end instead of a guessed date.
    QTest::newRow("no date") << "32/01/2567"
                             << "";
}

void TestTreatmentReports::endFollowsStartMonth() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QCOMPARE(MonthEndOf(start), end);
}

void TestTreatmentReports::onlyOpenTreatmentVisits() {
    TempClinic clinic;
    // Process values 0, 1 and 2 are kept and 3 is left out, matching the process1 to process3
    // binds used below. The counter sale S1 is left out even though its process is the default,
    // and V1 with the defaults is kept.
    QVERIFY(InsertVisit(clinic, "V0", "05/12/2566", 1, {{"process", 0}}));
    QVERIFY(InsertVisit(clinic, "V2", "05/12/2566", 1, {{"process", 2}}));
    QVERIFY(InsertVisit(clinic, "V3", "05/12/2566", 1, {{"process", 3}}));
    QVERIFY(InsertVisit(clinic, "S1", "05/12/2566", 1, {{"type_business", "2"}}));
    QVERIFY(InsertVisit(clinic, "V1", "05/12/2566", 1));
    TreatmentSelection s;
    s.period = {"01/12/2566", "31/12/2566"};
    QCOMPARE(Numbers(SelectTreatments(clinic.db, s)), (QStringList{"V0", "V1", "V2"}));
}

void TestTreatmentReports::diseaseAndGroupChoices_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("only");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers");
    const int disease = int(TreatmentFilter::Disease);
    const int group = int(TreatmentFilter::Group);
    // Without "only", an empty disease (V3) is kept but a null one (V4) is not.
    QTest::newRow("all diseases: empty kept, null left out")
        << disease << false << "" << QStringList{"V1", "V2", "V3", "V5"};
    // The disease is matched on its beginning: the text also keeps V2, whose name continues past
    // it, but it does not keep V5.
    QTest::newRow("disease name begins with the text")
        << disease << true << "ไข้หวัด" << QStringList{"V1", "V2"};
    // V1's name contains this text after its start, so it is not kept. Only V5, whose name starts
    // with the text, is kept.
    QTest::newRow("disease text inside a name does not match")
        << disease << true << "หวัด" << QStringList{"V5"};
    // An empty disease text with "only" behaves like all diseases, because an empty beginning
    // matches every name that is not null.
    QTest::newRow("empty disease text takes named and empty")
        << disease << true << "" << QStringList{"V1", "V2", "V3", "V5"};
    // Groups keep the empty group of V4 and drop V2's null group.
    QTest::newRow("all groups: empty kept, null left out")
        << group << false << "" << QStringList{"V1", "V3", "V4", "V5"};
    // A group has to equal the whole text: V3's longer group that begins with it is not kept.
    QTest::newRow("group is the whole text") << group << true << "ผิวหนัง" << QStringList{"V1"};
    QTest::newRow("start of a group matches nothing") << group << true << "ผิว" << QStringList{};
}

void TestTreatmentReports::diseaseAndGroupChoices() {
    QFETCH(int, filter);
    QFETCH(bool, only);
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    TempClinic clinic;
    QVERIFY(InsertVisit(clinic, "V1", "01/06/2566", 1,
                        {{"sickness", "ไข้หวัด"}, {"sick_group", "ผิวหนัง"}}));
    QVERIFY(InsertVisit(clinic, "V2", "01/06/2566", 1,
                        {{"sickness", "ไข้หวัดใหญ่"}, {"sick_group", QVariant()}}));
    QVERIFY(InsertVisit(clinic, "V3", "01/06/2566", 1,
                        {{"sickness", ""}, {"sick_group", "ผิวหนังเรื้อรัง"}}));
    QVERIFY(
        InsertVisit(clinic, "V4", "01/06/2566", 1, {{"sickness", QVariant()}, {"sick_group", ""}}));
    QVERIFY(InsertVisit(clinic, "V5", "01/06/2566", 1,
                        {{"sickness", "หวัด"}, {"sick_group", "ทางเดินหายใจ"}}));
    const TreatmentResult r =
        SelectTreatments(clinic.db, Selection(TreatmentFilter(filter), only, text));
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(Numbers(r), numbers);
}

void TestTreatmentReports::totalIsExact_data() {
    // Totals are held in units of 1/10000. 0.10 is 1000 units, so thirty of them make 30000.
    // 1234567.891 is 12345678910 units, printed rounded to two places with thousands separators.
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("printed");
    QTest::newRow("thirty times 0.10") << QList<double>(30, 0.10) << qint64(30000) << "3.00";
    QTest::newRow("cents beyond satang")
        << QList<double>{1234567.891} << qint64(12345678910) << "1,234,567.89";
    QTest::newRow("nothing") << QList<double>{} << qint64(0) << "0.00";
}

void TestTreatmentReports::totalIsExact() {
    QFETCH(QList<double>, amounts);
    QFETCH(qint64, units);
    QFETCH(QString, printed);
    TempClinic clinic;
    for (int i = 0; i < amounts.size(); ++i)
        QVERIFY(InsertVisit(clinic, QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0')),
                            "10/03/2567", amounts.at(i)));
    TreatmentSelection s;
    s.period = {"01/03/2567", "31/03/2567"};
    const TreatmentResult r = SelectTreatments(clinic.db, s);
    QCOMPARE(r.total.value().units(), units);
    QCOMPARE(r.total.text(), printed);
    const ReportDocument d =
        TreatmentReportDocument(kTreatmentsTitle, false, r, ReportVariant::OneLine);
    QVERIFY(d.isValid());
    // The footer of every page carries the whole selection's total.
    for (int page = 0; page < d.pageCount(); ++page)
        QVERIFY(BandTexts(d, page, BandKind::PageFooter).contains(printed));
}

void TestTreatmentReports::secondLineWrapsTheWholeNote() {
    // The second visit's note is replaced with ThaiNotes(600), which has to wrap across several
    // lines.
    TreatmentResult r = Sample(2);
    r.visits[1].rem2 = ThaiNotes(600);
    const ReportDocument one =
        TreatmentReportDocument(kTreatmentsTitle, false, r, ReportVariant::OneLine);
    const ReportDocument two =
        TreatmentReportDocument(kTreatmentsTitle, false, r, ReportVariant::TwoLines);
    QVERIFY(one.isValid() && two.isValid());
    // The one-line variant prints no note line at all.
    for (const QString& t : one.texts())
        QVERIFY2(!t.startsWith(QStringLiteral("*** ")), qPrintable(t));
    QString note;
    for (int page = 0; page < two.pageCount(); ++page)
        for (const PlacedItem& item : two.items(page))
            if (item.text.startsWith(QStringLiteral("*** ") + r.visits[1].rem2.left(20))) {
                note = item.text;
                QVERIFY(item.lineCount() > 1);
                QCOMPARE(item.fitted, PlacedItem::Fitted::AsDesigned);
            }
    QCOMPARE(note, QStringLiteral("*** ") + r.visits[1].rem2);
}

void TestTreatmentReports::emptySelectionPrintsZeroTotal() {
    // An empty result with the group column still makes one valid page. It has the title and the
    // group heading, and its footer holds only the total label and 0.00.
    const ReportDocument d =
        TreatmentReportDocument(kByGroupTitle, true, TreatmentResult{}, ReportVariant::TwoLines);
    QVERIFY(d.isValid());
    QCOMPARE(d.pageCount(), 1);
    const QStringList header = BandTexts(d, 0, BandKind::PageHeader);
    QVERIFY(header.contains(kByGroupTitle));
    QVERIFY(header.contains(QStringLiteral("กลุ่มโรค")));
    QCOMPARE(BandTexts(d, 0, BandKind::PageFooter),
             (QStringList{QStringLiteral("รวมเงิน"), QStringLiteral("0.00")}));
}

void TestTreatmentReports::documentsMatchGoldenFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withGroup");
    QTest::addColumn<int>("variant");
    // The int is cast to ReportVariant, and the row names tie 2 to the two-line print. Each name
    // is also the golden file's base name.
    QTest::newRow("treatments") << "treatments" << false << 1;
    QTest::newRow("by group, two lines") << "by_group_two_lines" << true << 2;
}

void TestTreatmentReports::documentsMatchGoldenFiles() {
    QFETCH(QString, name);
    QFETCH(bool, withGroup);
    QFETCH(int, variant);
    const ReportDocument d = TreatmentReportDocument(withGroup ? kByGroupTitle : kTreatmentsTitle,
                                                     withGroup, Sample(40), ReportVariant(variant));
    QVERIFY(d.isValid());
    QVERIFY(d.pageCount() > 1);
    CompareWithGolden(d.dump(), GoldenFileBeside(__FILE__, name + QStringLiteral(".txt")));
}

void TestTreatmentReports::periodStatementsUseDateIndex_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("only");
    QTest::newRow("period") << int(TreatmentFilter::None) << false;
    QTest::newRow("all diseases") << int(TreatmentFilter::Disease) << false;
    QTest::newRow("one disease") << int(TreatmentFilter::Disease) << true;
    QTest::newRow("all groups") << int(TreatmentFilter::Group) << false;
    QTest::newRow("one group") << int(TreatmentFilter::Group) << true;
}

void TestTreatmentReports::periodStatementsUseDateIndex() {
    QFETCH(int, filter);
    QFETCH(bool, only);
    TempClinic clinic;
    const TreatmentSelection s = Selection(TreatmentFilter(filter), only, "ไข้");
    // The plan needs every parameter bound. The date binds are the period's dates written year,
    // month, day: the start of the period gives "25660101", so text order is date order.
    QVariantMap binds{{"process1", 0},
                      {"process2", 1},
                      {"process3", 2},
                      {"serv_date_from", "25660101"},
                      {"serv_date_to", "25671231"}};
    // The disease is bound with a trailing % to match the beginning of a name. The group is bound
    // whole, as its exact match needs.
    if (s.filter == TreatmentFilter::Disease)
        binds.insert("sickness", "ไข้%");
    if (s.filter == TreatmentFilter::Group)
        binds.insert("sick_group", "ไข้");
    const QString plan = QueryPlan(clinic, TreatmentStatement(s), binds);
    // Whatever the filter, the plan has to use the date-key index for the period.
    QVERIFY2(plan.contains(QStringLiteral("ix_service_serv_date_key")), qPrintable(plan));
}

void TestTreatmentReports::animalRecordListsItsVisitsByNumber() {
    TempClinic clinic;
    // V2 belongs to another animal (A02) and S4 is a counter sale. Neither may appear in A01's
    // record, which is ordered V1 then V3 by number.
    QVERIFY(InsertVisit(clinic, "V3", "03/01/2567", 1, {{"rem", "ดีขึ้น"}}));
    QVERIFY(InsertVisit(clinic, "V1", "01/01/2567", 1, {{"rem", "เริ่มป่วย"}}));
    QVERIFY(InsertVisit(clinic, "V2", "02/01/2567", 1, {{"cust_no", "A02"}}));
    QVERIFY(InsertVisit(clinic, "S4", "04/01/2567", 1, {{"type_business", "2"}}));
    QString error;
    const QList<RecordVisit> first = AnimalVisits(clinic.db, "A01", &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(first.size(), 2);
    QCOMPARE(first[0].servNo, QStringLiteral("V1"));
    QCOMPARE(first[1].servNo, QStringLiteral("V3"));
    const QStringList lines = MedicalRecordText(first).split(u'\n');
    QCOMPARE(lines.size(), 2 * 12 + 4);
    QCOMPARE(lines.mid(0, 5), (QStringList{"วันที่  01/01/2567", "-----------------------",
                                           "การวินิจฉัย...", "-----------------------", "เริ่มป่วย"}));
    QCOMPARE(lines.at(12), QStringLiteral("วันที่  03/01/2567"));
    QCOMPARE(lines.at(16), QStringLiteral("ดีขึ้น"));
    QCOMPARE(lines.last(), QStringLiteral("---จบ---"));
    // A second animal's record holds only its own visit.
    const QString second = MedicalRecordText(AnimalVisits(clinic.db, "A02"));
    QVERIFY(second.contains(QStringLiteral("02/01/2567")));
    QVERIFY(!second.contains(QStringLiteral("01/01/2567")));
}

void TestTreatmentReports::historyMatchesTheWholeName() {
    TempClinic clinic;
    // The history by name keeps the counter sale S1, unlike the animal record. It drops V3, whose
    // longer name only begins with the searched one.
    QVERIFY(InsertVisit(clinic, "V2", "02/01/2567", 1));
    QVERIFY(InsertVisit(clinic, "S1", "01/01/2567", 1, {{"type_business", "2"}}));
    QVERIFY(InsertVisit(clinic, "V3", "03/01/2567", 1, {{"cust_name", "ข้าวปั้นน้อย"}}));
    const QList<RecordVisit> visits = VisitsByAnimalName(clinic.db, "ข้าวปั้น");
    QCOMPARE(visits.size(), 2);
    QCOMPARE(visits[0].servNo, QStringLiteral("S1"));
    QCOMPARE(visits[1].servNo, QStringLiteral("V2"));
    // The whole list has no name filter and holds every visit, the sale included.
    QCOMPARE(AllVisits(clinic.db).size(), 3);
    const ReportDocument d = TreatmentHistoryDocument("ข้าวปั้น", visits);
    QVERIFY(d.isValid());
    const QStringList texts = d.texts();
    QVERIFY(texts.contains(QStringLiteral("ประวัติการเข้ารับการรักษา ของ : ข้าวปั้น")));
    // The fixture's two notes appear once per visit, so twice each for S1 and V2.
    QCOMPARE(texts.count(QStringLiteral("ไอ จาม มีน้ำมูก")), 2);
    QCOMPARE(texts.count(QStringLiteral("ติดเชื้อเล็กน้อย")), 2);
}

QTEST_MAIN(TestTreatmentReports)
#include "test_treatment_reports.moc"
