// Index keys as each engine stores them: an expression index must read as
// up to date on both, or every start would drop and make it again.
#include "data/database.h"
#include "data/schema.h"
#include "support/temp_clinic.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// TestIndexKeys checks IndexKeysText against definitions as each engine stores them, then checks
// OutdatedIndexNames on a fresh clinic and on one whose indexes were altered.
class TestIndexKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysOfAStoredDefinition_data();
    void keysOfAStoredDefinition();
    void newDatabaseHasNoOutdatedIndex();
    void changedExpressionIndexIsMadeAgain();
};

// Each row pairs a stored definition with its expected key text: blanks dropped, names in lower
// case, quotes and a key's outer parentheses removed, PostgreSQL's extra grouping around ||
// undone, and keys joined by commas.
void TestIndexKeys::keysOfAStoredDefinition_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("keys");
    // Both engine rows of ix_service_due_key expect this one string, so they pass only if both
    // spellings collapse to the same text.
    const QString dueKey = "type_business,fg_ok,substr(serv_no,5,1),"
                           "substr(due_date,7,4)||substr(due_date,4,2)||substr(due_date,1,2)";
    QTest::newRow("SQLite, as written")
        << "create index ix_service_due_key on service (type_business, fg_ok, substr(serv_no, "
           "5, 1), (substr(due_date, 7, 4) || substr(due_date, 4, 2) || substr(due_date, 1, 2)))"
        << dueKey;
    // PostgreSQL prints every expression key and operator in parentheses.
    QTest::newRow("PostgreSQL, as pg_indexes prints it")
        << "CREATE INDEX ix_service_due_key ON public.service USING btree (type_business, "
           "fg_ok, substr(serv_no, 5, 1), (((substr(due_date, 7, 4) || substr(due_date, 4, 2)) "
           "|| substr(due_date, 1, 2))))"
        << dueKey;
    QTest::newRow("the billing month, PostgreSQL")
        << "CREATE INDEX ix_order0_bill_month ON public.order0 USING btree (substr(p_bill, 5, "
           "1), ((substr(p_bill, 1, 2) || substr(p_bill, 3, 2))))"
        << "substr(p_bill,5,1),substr(p_bill,1,2)||substr(p_bill,3,2)";
    QTest::newRow("the billing month, SQLite")
        << "create index ix_order0_bill_month on order0 (substr(p_bill, 5, 1), (substr(p_bill, "
           "1, 2) || substr(p_bill, 3, 2)))"
        << "substr(p_bill,5,1),substr(p_bill,1,2)||substr(p_bill,3,2)";
    QTest::newRow("plain columns, PostgreSQL")
        << "CREATE UNIQUE INDEX ux_service_serv_no ON public.service USING btree (serv_no)"
        << "serv_no";
    // The column is written in upper case and expected in lower case, so a change in letter case
    // alone does not mark an index outdated.
    QTest::newRow("plain columns of an older version")
        << "CREATE INDEX ix_market_usrname ON market (USRNAME)"
        << "usrname";
    QTest::newRow("a quoted column") << "create index ix on product (\"group\", pro_no)"
                                     << "group,pro_no";
    // Grouping that changes the arguments of a call is kept.
    QTest::newRow("arguments stay apart") << "create index ix on t (substr(a, 1, (2)) || b)"
                                          << "substr(a,1,2)||b";
    // A definition with no parenthesised key list yields empty text rather than an error.
    QTest::newRow("no key list") << "create index ix on t"
                                 << "";
}

void TestIndexKeys::keysOfAStoredDefinition() {
    QFETCH(QString, stored);
    QFETCH(QString, keys);
    QCOMPARE(IndexKeysText(stored), keys);
}

// A freshly made clinic must report no outdated index and leave the error text empty, or every
// start would rebuild its indexes.
void TestIndexKeys::newDatabaseHasNoOutdatedIndex() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QString error;
    QCOMPARE(OutdatedIndexNames(clinic.db, &error), QStringList());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Two kinds of drift are set up: one index replaced by another expression under the same name, and
// one dropped. Both must be reported, and UpgradeClinicSchema must rebuild them until none is
// left.
void TestIndexKeys::changedExpressionIndexIsMadeAgain() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // As an earlier version might have made them: another expression under
    // the same name, and the month index missing.
    QVERIFY(clinic.exec(QStringLiteral("drop index ix_service_due_key")));
    QVERIFY(clinic.exec(
        QStringLiteral("create index ix_service_due_key on service (substr(due_date, 7, 4) || "
                       "substr(due_date, 4, 2))")));
    QVERIFY(clinic.exec(QStringLiteral("drop index ix_order0_bill_month")));
    QString error;
    // QStringList equality depends on order, so the changed index must come back before the
    // missing one.
    QCOMPARE(OutdatedIndexNames(clinic.db, &error),
             (QStringList{"ix_service_due_key", "ix_order0_bill_month"}));
    QVERIFY2(UpgradeClinicSchema(clinic.db, &error), qPrintable(error));
    QCOMPARE(OutdatedIndexNames(clinic.db, &error), QStringList());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestIndexKeys)
#include "test_index_keys.moc"
