/*
 * Tests rebuilding the voucher counters in the que table from the highest voucher numbers stored
 * in service and order0, both through RebuildVoucherCounters and through the rebuild button of
 * VoucherCheckWindow. prepare sets the four prefixes, inserts voucher numbers and writes the
 * previous counters next to two fixed values, Q-KEEP and I-KEEP, that a rebuild must not touch;
 * storedCounters reads all six back as one '|'-joined text. A series head is a prefix plus one
 * digit, AB01 with '1' giving AB011. LoadSeriesHeads must run first, because the rebuild takes its
 * result.
 */
#include "app/ui/voucher_check_window.h"
#include "app/voucher_check.h"
#include "data/failure_report.h"
#include "support/table_rows.h"
#include "support/temp_clinic.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The clinic's prefixes AB01..AB04, stored vouchers and the counters as they were.
void prepare(TempClinic& clinic, const QStringList& services, const QStringList& orders,
             const QStringList& counters) {
    // The four prefixes give the heads AB011, AB022, AB033 and AB044 once each gets its digit.
    QVERIFY(clinic.exec(QStringLiteral("update sevrsys set prefix1 = 'AB01', prefix2 = 'AB02', "
                                       "prefix3 = 'AB03', prefix4 = 'AB04'")));
    // type_business alternates by index, '1' for even and '2' for odd, so visits and counter sales
    // both appear in the data.
    for (int i = 0; i < services.size(); ++i)
        QVERIFY(clinic.exec(
            QStringLiteral("insert into service (serv_no, type_business) values (:n, :t)"),
            {{QStringLiteral("n"), services[i]},
             {QStringLiteral("t"), i % 2 ? QStringLiteral("2") : QStringLiteral("1")}}));
    // inv_type is the fifth character of the number: "AB033000010" gives mid(4, 1) = "3".
    for (const QString& no : orders)
        QVERIFY(clinic.exec(QStringLiteral("insert into order0 (inv_no, inv_type) values (:n, :t)"),
                            {{QStringLiteral("n"), no}, {QStringLiteral("t"), no.mid(4, 1)}}));
    // Only the row with que_no '0' holds the counters; the two KEEP values mark columns the
    // rebuild must leave alone.
    QVERIFY(
        clinic.exec(QStringLiteral("update que set que_srv_n = :a, que_srv_v = :b, que_ord_n = :c, "
                                   "que_ord_v = :d, que_quo_n = 'Q-KEEP', que_inv_v = 'I-KEEP' "
                                   "where que_no = '0'"),
                    {{QStringLiteral("a"), counters[0]},
                     {QStringLiteral("b"), counters[1]},
                     {QStringLiteral("c"), counters[2]},
                     {QStringLiteral("d"), counters[3]}}));
}

QString storedCounters(TempClinic& clinic) {
    return clinic
        .scalar(QStringLiteral("select que_srv_n || '|' || que_srv_v || '|' || que_ord_n || '|' || "
                               "que_ord_v || '|' || que_quo_n || '|' || que_inv_v from que"))
        .toString();
}

} // namespace

class TestVoucherCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rebuild_data();
    void rebuild();
    void headsMessage();
    void windowRebuildsAndShows();
    void refusedRebuildSaysWhy();
};

void TestVoucherCheck::rebuild_data() {
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<QStringList>("before");
    // Each expected text lists the six counters in storedCounters' order.
    QTest::addColumn<QString>("after"); // srv_n|srv_v|ord_n|ord_v|quo_n|inv_v
    // The old counter AB011000099 is higher than any stored voucher, yet the rebuild takes the
    // stored maximum AB011000041; AB022000007 is emptied because no AB022 voucher exists.
    QTest::newRow("highest flat-rate voucher, no VAT voucher")
        << QStringList{"AB011000039", "AB011000041"} << QStringList{}
        << QStringList{"AB011000099", "AB022000007", "", ""} << "AB011000041||||Q-KEEP|I-KEEP";
    // Numbers under the XY heads belong to another prefix and are ignored, even the old counter
    // XY011000900.
    QTest::newRow("an earlier prefix is ignored")
        << QStringList{"XY011000900", "AB011000002", "AB022000010", "XY022000999"} << QStringList{}
        << QStringList{"XY011000900", "", "", ""} << "AB011000002|AB022000010|||Q-KEEP|I-KEEP";
    // Indexes 0, 1, 2 give types 1, 2, 1; the highest AB011000006 is a sale, so both kinds share
    // one counter.
    QTest::newRow("visits and sales share the series")
        << QStringList{"AB011000005", "AB011000006", "AB011000004"} << QStringList{}
        << QStringList{"", "", "", ""} << "AB011000006||||Q-KEEP|I-KEEP";
    // AB013000500 has inv_type '3' but head AB013, so it is not counted; AB033000010 wins although
    // inserted first, and AB044000001 replaces the higher old AB044000099.
    QTest::newRow("receipts by their own heads")
        << QStringList{} << QStringList{"AB033000010", "AB033000009", "AB044000001", "AB013000500"}
        << QStringList{"", "", "AB033000002", "AB044000099"}
        << "||AB033000010|AB044000001|Q-KEEP|I-KEEP";
    QTest::newRow("nothing stored empties every counter")
        << QStringList{} << QStringList{}
        << QStringList{"AB011000001", "AB022000001", "AB033000001", "AB044000001"}
        << "||||Q-KEEP|I-KEEP";
}

void TestVoucherCheck::rebuild() {
    QFETCH(QStringList, services);
    QFETCH(QStringList, orders);
    QFETCH(QStringList, before);
    QFETCH(QString, after);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    prepare(clinic, services, orders, before);
    VoucherSeriesSet heads, counters;
    QString error;
    QVERIFY(LoadSeriesHeads(clinic.db, &heads, &error));
    // counters receives the rebuilt values as well as que, and both must agree.
    QVERIFY2(RebuildVoucherCounters(clinic.db, heads, &counters, &error), qPrintable(error));
    QCOMPARE(storedCounters(clinic), after);
    // section(0, 3) keeps the first four fields, the ones RebuildVoucherCounters hands back.
    QCOMPARE(counters.serviceFlat + QLatin1Char('|') + counters.serviceVat + QLatin1Char('|') +
                 counters.orderFlat + QLatin1Char('|') + counters.orderVat,
             after.section(QLatin1Char('|'), 0, 3));
}

void TestVoucherCheck::headsMessage() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    prepare(clinic, {}, {}, {"", "", "", ""});
    VoucherSeriesSet heads;
    QString error;
    QVERIFY(LoadSeriesHeads(clinic.db, &heads, &error));
    // The four heads are joined with two blanks each.
    QCOMPARE(SeriesHeadsText(heads), QStringLiteral("AB011  AB022  AB033  AB044"));
}

void TestVoucherCheck::windowRebuildsAndShows() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    prepare(clinic, {"AB011000041", "AB011000039"}, {"AB044000003"},
            {"AB011000001", "AB022000008", "", ""});
    VoucherCheckWindow w(clinic.ctx);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral(" ตรวจสอบรหัสเลขใบสำคัญ"));
    auto box = [&w](const char* name) {
        return w.findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    // Before any click the boxes show the counters as stored, not as rebuilt.
    QCOMPARE(box("serviceFlatEdit")->text(), QStringLiteral("AB011000001"));
    QCOMPARE(box("serviceVatEdit")->text(), QStringLiteral("AB022000008"));
    QVERIFY(box("serviceFlatEdit")->isReadOnly());
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("rebuildButton")), Qt::LeftButton);
    // The rebuild first shows the heads text, the only dialog recorded here.
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("AB011  AB022  AB033  AB044")});
    QCOMPARE(box("serviceFlatEdit")->text(), QStringLiteral("AB011000041"));
    QCOMPARE(box("serviceVatEdit")->text(), QString());
    QCOMPARE(box("orderFlatEdit")->text(), QString());
    QCOMPARE(box("orderVatEdit")->text(), QStringLiteral("AB044000003"));
    // The boxes and que must agree after the rebuild; AB011000041 wins over AB011000039 regardless
    // of insert order.
    QCOMPARE(storedCounters(clinic), QStringLiteral("AB011000041|||AB044000003|Q-KEEP|I-KEEP"));
}

void TestVoucherCheck::refusedRebuildSaysWhy() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    prepare(clinic, {"AB011000041"}, {}, {"AB011000001", "", "", ""});
    // The rebuild's update of que is refused, so its write fails.
    QVERIFY(RefuseRowChanges(clinic, QStringLiteral("que"), QStringLiteral("update")));
    VoucherCheckWindow w(clinic.ctx);
    w.show();
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("rebuildButton")), Qt::LeftButton);
    // Two dialogs: the heads text, then the failure.
    QCOMPARE(clinic.dialogs.shown.size(), 2);
    const auto shown = clinic.dialogs.shown.last();
    QCOMPARE(shown.kind, QStringLiteral("failure"));
    // The dialog shows the generic text for FailureKind::Other, with the engine's wording only in
    // details.
    QCOMPARE(shown.text, FailureText(FailureKind::Other, QString()));
    QVERIFY(shown.details.contains(QStringLiteral("refused")));
    // The old counter must survive the refused update.
    QVERIFY(storedCounters(clinic).startsWith(QStringLiteral("AB011000001|")));
}

// QTEST_MAIN creates a QApplication, which the window needs.
QTEST_MAIN(TestVoucherCheck)
#include "test_voucher_check.moc"
