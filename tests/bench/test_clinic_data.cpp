/*
 * Tests ClinicDataGenerator, which fills an empty clinic database with generated rows in an amount
 * scaled by kScale. initTestCase runs it once into a shared TempClinic held in m_clinic, and most
 * tests only query that database, so none of them may write to it. The _data functions hold SQL
 * that either counts rows of one kind, which must be above zero, or counts rows breaking one rule,
 * which must be zero. sameScaleGivesTheSameData and refusesADatabaseWithData build TempClinics of
 * their own.
 */
#include "clinic_data_generator.h"

#include "data/schema.h"
#include "support/temp_clinic.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::test;

namespace {

// Small enough for the sanitizer build, large enough that every kind of row,
// both tax systems and lots running dry all occur.
constexpr double kScale = 0.02;

// The date text as year, month, day, for comparing dates.
QString ymd(const QString& column) {
    // Dates are stored as "dd/mm/yyyy"; reordering to yyyymmdd lets text comparison order them, so
    // "05/03/2566" becomes "2566" || "03" || "05" = "25660305". The column name goes into the SQL
    // as is.
    return QStringLiteral("(substr(%1, 7, 4) || substr(%1, 4, 2) || substr(%1, 1, 2))").arg(column);
}

// Every value of a table in stored order.
QByteArray tableHash(Database& db, const QString& table) {
    // Each value is hashed as text followed by the 0x1f byte, so values cannot run together
    // ("ab","c" differs from "a","bc"); ordering by rowid makes the insert order part of the hash.
    QSqlQuery q(db.connection());
    if (!q.exec(QStringLiteral("select * from %1 order by rowid").arg(table)))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const int columns = q.record().count();
    while (q.next())
        for (int i = 0; i < columns; ++i)
            hash.addData(q.value(i).toString().toUtf8() + '\x1f');
    return hash.result();
}

} // namespace

class TestClinicData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyKindOfRowIsWritten_data();
    void everyKindOfRowIsWritten();
    void reportedCountsAreTheRows();
    void dataIsConsistent_data();
    void dataIsConsistent();
    void textsFitTheirColumns();
    void sameScaleGivesTheSameData();
    void refusesADatabaseWithData_data();
    void refusesADatabaseWithData();

private:
    // Created in initTestCase and kept for the whole run, so every test function reads the same
    // generated data.
    std::unique_ptr<TempClinic> m_clinic;
    // Table names with the row counts the generator reports; some names are derived figures, not
    // tables.
    QList<QPair<QString, qint64>> m_written;
};

void TestClinicData::initTestCase() {
    m_clinic = std::make_unique<TempClinic>();
    QVERIFY2(m_clinic->isValid(), qPrintable(m_clinic->error()));
    ClinicDataGenerator generator(kScale);
    QString error;
    // If this fails, QTest runs none of the other test functions.
    QVERIFY2(generator.run(m_clinic->db, &error), qPrintable(error));
    m_written = generator.written();
}

// The checks below count faults; they mean something only over rows that exist.
void TestClinicData::everyKindOfRowIsWritten_data() {
    QTest::addColumn<QString>("sql");
    // The fifth character of serv_no tells flat-rate ('1') from VAT ('2').
    QTest::newRow("flat-rate visits") << QStringLiteral(
        "select count(*) from service where type_business = '1' and substr(serv_no, 5, 1) = '1'");
    QTest::newRow("VAT visits") << QStringLiteral(
        "select count(*) from service where type_business = '1' and substr(serv_no, 5, 1) = '2'");
    QTest::newRow("counter sales")
        << QStringLiteral("select count(*) from service where type_business = '2'");
    QTest::newRow("lines issuing stock")
        << QStringLiteral("select count(*) from service1 where stk_post = 1");
    QTest::newRow("fee lines") << QStringLiteral(
        "select count(*) from service1 where stk_post = 0");
    QTest::newRow("flat-rate receipts")
        << QStringLiteral("select count(*) from order0 where inv_type = '3'");
    QTest::newRow("VAT receipts") << QStringLiteral(
        "select count(*) from order0 where inv_type = '4'");
    // A lot is used up when its received quantity equals the sum of the stock-issuing lines for
    // the same product and attrib.
    QTest::newRow("lots used up") << QStringLiteral(
        "select count(*) from order1 r where r.pro_qty = (select sum(l.qty) from service1 l "
        "where l.spr_no = r.pro_no and l.attrib = r.attrib and l.stk_post = 1)");
    QTest::newRow("appointments") << QStringLiteral(
        "select count(*) from service where app_date <> ''");
    QTest::newRow("lab results") << QStringLiteral("select count(*) from lap");
    QTest::newRow("credit still open")
        << QStringLiteral("select count(*) from service where fg_ok = 0");
    QTest::newRow("default lots") << QStringLiteral(
        "select count(*) from product where lot_default <> ''");
}

void TestClinicData::everyKindOfRowIsWritten() {
    QFETCH(QString, sql);
    // The counting rows below mean something only when this count is above zero.
    QVERIFY(m_clinic->scalar(sql).toLongLong() > 0);
}

void TestClinicData::reportedCountsAreTheRows() {
    QVERIFY(!m_written.isEmpty());
    for (const auto& [table, rows] : m_written) {
        // Names FindTable does not know are skipped.
        if (!FindTable(table))
            continue; // a derived figure such as the number of lots
        QCOMPARE(
            m_clinic->scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong(),
            rows);
    }
}

// Each query counts the rows that break one rule of the program's data.
void TestClinicData::dataIsConsistent_data() {
    QTest::addColumn<QString>("sql");
    // Gives 1 when the counter in que differs from the highest number under prefix plus digit,
    // else 0; "is not" treats two NULLs as equal, so a NULL counter with no vouchers counts as
    // agreeing.
    auto series = [](const QString& counter, const QString& table, const QString& column,
                     const QString& prefix, const QString& digit) {
        return QStringLiteral("((select %1 from que where que_no = '0') is not "
                              "(select max(%3) from %2 where substr(%3, 1, 5) = "
                              "(select %4 from sevrsys) || '%5'))")
            .arg(counter, table, column, prefix, digit);
    };
    // Sums the four flags, so any mismatching counter makes the result nonzero.
    QTest::newRow("counters hold the highest numbers")
        << QStringLiteral("select %1 + %2 + %3 + %4")
               .arg(series(QStringLiteral("que_srv_n"), QStringLiteral("service"),
                           QStringLiteral("serv_no"), QStringLiteral("prefix1"),
                           QStringLiteral("1")),
                    series(QStringLiteral("que_srv_v"), QStringLiteral("service"),
                           QStringLiteral("serv_no"), QStringLiteral("prefix2"),
                           QStringLiteral("2")),
                    series(QStringLiteral("que_ord_n"), QStringLiteral("order0"),
                           QStringLiteral("inv_no"), QStringLiteral("prefix3"),
                           QStringLiteral("3")),
                    series(QStringLiteral("que_ord_v"), QStringLiteral("order0"),
                           QStringLiteral("inv_no"), QStringLiteral("prefix4"),
                           QStringLiteral("4")));
    // lag compares each number with the one before it under the same head; an earlier number
    // carrying a later date is a fault.
    QTest::newRow("numbers follow the dates")
        << QStringLiteral("select count(*) from (select %1 as d, lag(%1) over (partition by "
                          "substr(serv_no, 1, 5) order by serv_no) as previous from service) "
                          "where previous > d")
               .arg(ymd(QStringLiteral("serv_date")));
    // Numbers take digit '2' and tax 7 from 25650101 on, digit '1' and tax 0 before.
    QTest::newRow("tax system follows the date")
        << QStringLiteral("select count(*) from service where substr(serv_no, 5, 1) <> "
                          "case when %1 >= '25650101' then '2' else '1' end or tax <> "
                          "case when substr(serv_no, 5, 1) = '2' then 7 else 0 end")
               .arg(ymd(QStringLiteral("serv_date")));
    QTest::newRow("receipt type is its number's")
        << QStringLiteral("select count(*) from order0 where inv_type <> substr(inv_no, 5, 1)");
    // Starting stock plus everything received for a lot, less everything issued from it, must
    // never go below zero.
    QTest::newRow("no lot issued beyond its receipts") << QStringLiteral(
        "with received as (select pro_no, attrib, sum(pro_qty) as qty from order1 "
        "where stk_post = 2 group by pro_no, attrib), "
        "issued as (select spr_no as pro_no, attrib, sum(qty) as qty from service1 "
        "where stk_post = 1 group by spr_no, attrib) "
        "select count(*) from issued i "
        "left join received r on r.pro_no = i.pro_no and r.attrib = i.attrib "
        "left join product p on p.pro_no = i.pro_no "
        "where coalesce(p.pro_total, 0) + coalesce(r.qty, 0) - i.qty < 0");
    QTest::newRow("a lot is received once") << QStringLiteral(
        "select count(*) from (select 1 from order1 group by pro_no, attrib having count(*) > 1)");
    QTest::newRow("default lots were received") << QStringLiteral(
        "select count(*) from product p where lot_default <> '' and not exists "
        "(select 1 from order1 o where o.pro_no = p.pro_no and o.attrib = p.lot_default)");
    QTest::newRow("stock lines match their product's switch") << QStringLiteral(
        "select count(*) from service1 l join product p on p.pro_no = l.spr_no "
        "where l.cut_stock <> p.cut_stock or l.stk_post <> case p.cut_stock when '1' then 1 else 0 "
        "end");
    QTest::newRow("lines name their voucher")
        << QStringLiteral("select count(*) from service1 l where not exists "
                          "(select 1 from service s where s.serv_no = l.serv_no)");
    QTest::newRow("lines name a product")
        << QStringLiteral("select count(*) from service1 l where not exists "
                          "(select 1 from product p where p.pro_no = l.spr_no)");
    QTest::newRow("receipt lines name their receipt")
        << QStringLiteral("select count(*) from order1 l where not exists "
                          "(select 1 from order0 o where o.inv_no = l.inv_no)");
    QTest::newRow("receipt lines name a product")
        << QStringLiteral("select count(*) from order1 l where not exists "
                          "(select 1 from product p where p.pro_no = l.pro_no)");
    QTest::newRow("visits name an animal and a doctor") << QStringLiteral(
        "select count(*) from service s where type_business = '1' and (not exists "
        "(select 1 from cust_animal a where a.cust_no = s.cust_no and a.cust_name = s.cust_name) "
        "or not exists (select 1 from maker m where m.mak_no = s.maker_no "
        "and m.mak_name = s.maker_name and m.mak_com = s.maker_perc))");
    QTest::newRow("sales name a customer and an employee") << QStringLiteral(
        "select count(*) from service s where type_business = '2' and (not exists "
        "(select 1 from customer c where c.cust_no = s.cust_no and c.cust_name = s.cust_name) "
        "or not exists (select 1 from sale e where e.sale_no = s.maker_no "
        "and e.sale_name = s.maker_name))");
    QTest::newRow("receipts name a supplier and an employee") << QStringLiteral(
        "select count(*) from order0 o where not exists "
        "(select 1 from supply s where s.cust_no = o.cust_no and s.cust_name = o.cust_name) "
        "or not exists (select 1 from sale e where e.sale_no = o.sale_no)");
    QTest::newRow("diseases are in the register") << QStringLiteral(
        "select count(*) from service s where type_business = '1' and not exists "
        "(select 1 from sickness d where d.sickness = s.sickness and d.sick_group = s.sick_group)");
    QTest::newRow("lab results belong to a visit") << QStringLiteral(
        "select count(*) from lap l where not exists "
        "(select 1 from service s where s.serv_no = l.serv_no and s.type_business = '1')");
    // The key is the last two digits of the year, the month, the tax digit and the customer
    // number: "05/03/2566" with digit 1 gives "66031" followed by cust_no.
    QTest::newRow("visit billing keys")
        << QStringLiteral("select count(*) from service where pbill <> substr(serv_date, 9, 2) || "
                          "substr(serv_date, 4, 2) || substr(serv_no, 5, 1) || cust_no");
    QTest::newRow("receipt billing keys")
        << QStringLiteral("select count(*) from order0 where p_bill <> substr(due_date, 9, 2) || "
                          "substr(due_date, 4, 2) || inv_type || cust_no");
    // Rows sold for cash must be marked paid and due on their own date.
    QTest::newRow("cash is paid") << QStringLiteral(
        "select (select count(*) from service where cust_cre = 'สด' and "
        "(fg_ok <> 1 or due_date <> serv_date)) + (select count(*) from order0 "
        "where cust_cre = 'สด' and (fg_ok <> 1 or due_date <> inv_date))");
    // 0.005 allows for rounding of amounts to two decimals.
    QTest::newRow("voucher totals are their lines'") << QStringLiteral(
        "select count(*) from service s where abs(s.sum - (select coalesce(sum(l.sum), 0) "
        "from service1 l where l.serv_no = s.serv_no)) > 0.005 or "
        "abs(s.total - (s.sum - s.sdisc + s.stax)) > 0.005");
    QTest::newRow("receipt totals are their lines'") << QStringLiteral(
        "select count(*) from order0 o where abs(o.total - (select sum(l.price) from order1 l "
        "where l.inv_no = o.inv_no)) > 0.005 or "
        "abs(o.sum_total - (o.total - o.discount + o.tax)) > 0.005");
    // Ten Thai years, 2559 to 2568, in "dd/mm/25yy" shape.
    QTest::newRow("dates are Thai dates of the ten years")
        << QStringLiteral("select (select count(*) from service where %1 not between "
                          "'25590101' and '25681231' or serv_date not glob "
                          "'[0-3][0-9]/[01][0-9]/25[56][0-9]') + (select count(*) from order0 "
                          "where %2 not between '25590101' and '25681231')")
               .arg(ymd(QStringLiteral("serv_date")), ymd(QStringLiteral("inv_date")));
}

void TestClinicData::dataIsConsistent() {
    QFETCH(QString, sql);
    const QVariant faults = m_clinic->scalar(sql);
    // An invalid QVariant is taken as a query that did not run, kept apart from a count of zero.
    QVERIFY2(faults.isValid(), "the check failed to run");
    QCOMPARE(faults.toLongLong(), 0);
}

// The boxes of the program limit every text to its column's width; generated
// texts must be something a user could have typed.
void TestClinicData::textsFitTheirColumns() {
    // Every text column of every table is checked; SQLite's length counts characters, not bytes.
    int checked = 0;
    for (const TableDef& table : ClinicTables()) {
        for (const ColumnDef& column : table.columns) {
            if (column.type != ColumnDef::Type::Text)
                continue;
            int width = column.width;
            // The program keeps the owner's name here, whatever the width.
            if (column.name.compare(QStringLiteral("cust_card"), Qt::CaseInsensitive) == 0 &&
                (table.name == QStringLiteral("service") ||
                 table.name == QStringLiteral("cust_animal")))
                width = ColumnWidth(QStringLiteral("cust_animal"), QStringLiteral("CUST_OWNER"));
            const qint64 tooLong =
                m_clinic
                    ->scalar(QStringLiteral("select count(*) from %1 where length(\"%2\") > %3")
                                 .arg(table.name, column.name)
                                 .arg(width))
                    .toLongLong();
            QVERIFY2(tooLong == 0, qPrintable(QStringLiteral("%1.%2: %3 texts longer than %4")
                                                  .arg(table.name, column.name)
                                                  .arg(tooLong)
                                                  .arg(width)));
            ++checked;
        }
    }
    // Guards against ClinicTables yielding nothing and the loops passing without checking
    // anything.
    QVERIFY(checked > 100);
}

// A second run at the same scale into a fresh clinic must give identical contents, compared by
// hash in rowid order.
void TestClinicData::sameScaleGivesTheSameData() {
    TempClinic other;
    QVERIFY2(other.isValid(), qPrintable(other.error()));
    QString error;
    QVERIFY2(ClinicDataGenerator(kScale).run(other.db, &error), qPrintable(error));
    for (const char* table : {"service", "service1", "order0", "order1", "lap", "product",
                              "cust_animal", "customer", "que"}) {
        const QString name = QLatin1String(table);
        QVERIFY2(tableHash(m_clinic->db, name) == tableHash(other.db, name), table);
    }
}

// A real clinic's file must never get generated rows: any clinic data refuses
// the run, and the refused file is left as it was.
void TestClinicData::refusesADatabaseWithData_data() {
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("table");
    QTest::newRow("a visit") << QStringLiteral(
                                    "insert into service (serv_no, type_business, serv_date) "
                                    "values ('CLN01000001', '1', '05/03/2566')")
                             << QStringLiteral("service");
    QTest::newRow("a customer")
        << QStringLiteral("insert into customer (cust_no, cust_name) values ('C01', 'ร้านตัวอย่าง')")
        << QStringLiteral("customer");
    QTest::newRow("a product")
        << QStringLiteral("insert into product (pro_no, pro_name) values ('P1', 'ยาตัวอย่าง')")
        << QStringLiteral("product");
}

// One row in service, customer or product must make the run fail; the error names that table, no
// animals are written, the table keeps just its one row, and the counter stays empty.
void TestClinicData::refusesADatabaseWithData() {
    QFETCH(QString, insert);
    QFETCH(QString, table);
    TempClinic clinic;
    QVERIFY2(clinic.isValid(), qPrintable(clinic.error()));
    QVERIFY(clinic.exec(insert));
    QString error;
    QVERIFY(!ClinicDataGenerator(kScale).run(clinic.db, &error));
    QVERIFY2(error.contains(table), qPrintable(error));
    QCOMPARE(clinic.scalar(QStringLiteral("select count(*) from cust_animal")).toInt(), 0);
    QCOMPARE(clinic.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(), 1);
    QCOMPARE(clinic.scalar(QStringLiteral("select que_srv_n from que")).toString(), QString());
}

// QTEST_GUILESS_MAIN runs the tests without widgets.
QTEST_GUILESS_MAIN(TestClinicData)
#include "test_clinic_data.moc"
