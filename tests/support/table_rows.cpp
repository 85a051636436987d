/*
 * Generic SQL helpers for tests over a TempClinic, each written for both the SQLite file and the
 * PostgreSQL server it may use. Table, column and key names are pasted into the statement text and
 * only values are bound. Triggers that refuse changes, read-only switches and a stored-value
 * comparison let tests force failures of the program's writes and check what was stored.
 */
#include "support/table_rows.h"

#include "data/database.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>

namespace velmora::test {

bool InsertRow(TempClinic& clinic, const QString& table, const QVariantMap& values) {
    QStringList names, params;
    // For {"a": 1, "b": 2} this builds "insert into t (a,b) values (:a,:b)". Names and
    // placeholders come from the same loop, so they stay aligned, and the same map is bound by
    // key.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    return clinic.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                           .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
                       values);
}

int RowCount(TempClinic& clinic, const QString& table) {
    // A result that cannot be read as a number converts to 0.
    return clinic.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

QStringList Codes(TempClinic& clinic, const QString& table, const QString& key) {
    // %2 appears twice, so the key is both selected and used for ordering: Codes(c, "product",
    // "pro_no") runs "select pro_no from product order by pro_no".
    Query q(clinic.db, QStringLiteral("select %2 from %1 order by %2").arg(table, key));
    QStringList codes;
    // A failed query is only warned about, and the list then stays empty.
    if (!q.exec())
        qWarning("%s", qPrintable(q.errorWithSql()));
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

QVariant Column(TempClinic& clinic, const QString& table, const QString& code,
                const QString& column, const QString& key) {
    // Only the code is bound; the column, table and key go into the text.
    return clinic.scalar(
        QStringLiteral("select %1 from %2 where %3 = :code").arg(column, table, key),
        {{QStringLiteral("code"), code}});
}

QStringList TableText(TempClinic& clinic, const QString& table, const QString& order) {
    Query q(clinic.db, QStringLiteral("select * from %1 order by %2").arg(table, order));
    QStringList rows;
    // As in Codes, a failed query gives a warning and an empty list.
    if (!q.exec())
        qWarning("%s", qPrintable(q.errorWithSql()));
    while (q.next()) {
        QStringList values;
        // Every column of the row is written out, with NULL shown as <null> so it differs from an
        // empty text, and the values are joined by '|', as in "P1|<null>|120".
        for (int i = 0; i < q.raw().record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

bool RefuseRowChanges(TempClinic& clinic, const QString& table, const QString& event) {
    // AllowRowChanges builds the same name to drop the trigger; for ("product", "update") it is
    // refuse_product_update.
    const QString name = QStringLiteral("refuse_%1_%2").arg(table, event);
    // SQLite takes the trigger body inline, and raise(abort) ends the statement with "refused".
    if (!clinic.onServer())
        return clinic.exec(QStringLiteral("create trigger %1 before %2 on %3 "
                                          "begin select raise(abort, 'refused'); end")
                               .arg(name, event, table));
    // PostgreSQL needs a function for the body. One shared refuse_change() is created or replaced
    // on each call, and a per-row trigger then calls it.
    return clinic.exec(QStringLiteral("create or replace function refuse_change() returns trigger "
                                      "language plpgsql as $$ begin raise exception 'refused'; "
                                      "end $$")) &&
           clinic.exec(QStringLiteral("create trigger %1 before %2 on %3 for each row "
                                      "execute function refuse_change()")
                           .arg(name, event, table));
}

bool AllowRowChanges(TempClinic& clinic, const QString& table, const QString& event) {
    const QString name = QStringLiteral("refuse_%1_%2").arg(table, event);
    // PostgreSQL names a trigger within its table, while SQLite names it across the database,
    // hence the two drop forms.
    return clinic.exec(clinic.onServer() ? QStringLiteral("drop trigger %1 on %2").arg(name, table)
                                         : QStringLiteral("drop trigger %1").arg(name));
}

bool MakeReadOnly(TempClinic& clinic) {
    // Affects only transactions started afterwards in this session.
    if (clinic.onServer())
        return clinic.exec(QStringLiteral("set default_transaction_read_only = on"));
    // SQLite has no such setting, so the connection is closed and reopened with the read-only
    // option.
    QSqlDatabase c = clinic.db.connection();
    c.close();
    c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    return c.open();
}

bool MakeWritableAgain(TempClinic& clinic, QString* error) {
    if (clinic.onServer())
        return clinic.exec(QStringLiteral("set default_transaction_read_only = off"));
    return clinic.reopen(error);
}

namespace {

bool IsNumber(const QVariant& v) {
    // Only integer and floating types count; a numeric text such as "12.5" is not a number here.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

bool SameStoredValue(const QVariant& stored, const QVariant& expected, QString* why) {
    // The message is built in every case, so a caller can print it whatever the result.
    const QString shown =
        !stored.isValid() ? QStringLiteral("(no row)")
        : stored.isNull() ? QStringLiteral("NULL")
                          : QStringLiteral("%1 '%2'").arg(QString::fromLatin1(stored.typeName()),
                                                          stored.toString());
    *why = QStringLiteral("stored %1, expected %2 '%3'")
               .arg(shown, QString::fromLatin1(expected.isValid() ? expected.typeName() : "NULL"),
                    expected.toString());
    // An expected NULL or invalid value matches only a stored NULL, never a missing row.
    if (!expected.isValid() || expected.isNull())
        return stored.isValid() && stored.isNull();
    if (!stored.isValid() || stored.isNull())
        return false;
    if (IsNumber(expected)) {
        // The server gives a numeric column as its decimal text: still a number.
        bool number = IsNumber(stored);
        // A text counts as a number only when it parses fully: "120.00" gives 120, and "12a" is
        // rejected.
        const double value = number ? stored.toDouble() : stored.toString().toDouble(&number);
        // qFuzzyCompare compares relatively, so 1 is added to both sides to make zero comparable:
        // 0 against 0.0 compares 1 with 1.
        return number && !stored.toString().isEmpty() &&
               qFuzzyCompare(1 + value, 1 + expected.toDouble());
    }
    // A stored number never matches an expected non-number, even with equal text: a stored int 5
    // does not match an expected "5".
    return !IsNumber(stored) && stored.toString() == expected.toString();
}

bool SaveJpeg(const QString& path, const QColor& colour) {
    // Creates the parent folders first, because saving the image does not create them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A 40 by 50 image filled with one colour.
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "JPEG");
}

} // namespace velmora::test
