#include "data/clinic_copy.h"

#include "data/database.h"
#include "data/schema.h"

#include <QStringList>

#include <cmath>

namespace velmora {

namespace {

using T = ColumnDef::Type;

bool isNumber(const ColumnDef& c) {
    return c.type == T::Float || c.type == T::SmallInt || c.type == T::AutoInteger;
}

// SQLite keeps whatever was written; the server takes a number or nothing.
// An empty text in a number column is nothing on both (sum() skips it there too).
bool serverValue(const ColumnDef& c, const QVariant& v, QVariant* out) {
    if (!isNumber(c) || v.isNull() || v.typeId() != QMetaType::QString) {
        *out = v;
        return true;
    }
    const QString text = v.toString().trimmed();
    if (text.isEmpty()) {
        *out = QVariant();
        return true;
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    *out = c.type == T::Float ? QVariant(d) : QVariant(qlonglong(d));
    return ok;
}

QString columnList(const TableDef& t) {
    QStringList names;
    for (const ColumnDef& c : t.columns)
        names << SqlColumn(c.name);
    return names.join(QStringLiteral(", "));
}

bool copyRows(Database& from, Database& to, const TableDef& t, QString* error) {
    Query read(from, QStringLiteral(R"(select %1 from %2)").arg(columnList(t), t.name));
    read.raw().setForwardOnly(true);
    if (!read.exec()) {
        *error = read.errorWithSql();
        return false;
    }
    QStringList params;
    for (const ColumnDef& c : t.columns)
        params << QLatin1Char(':') + c.name.toLower();
    Query write(to, QStringLiteral(R"(insert into %1 (%2) values (%3))")
                        .arg(t.name, columnList(t), params.join(QStringLiteral(", "))));
    while (read.next()) {
        for (int i = 0; i < t.columns.size(); ++i) {
            QVariant value;
            if (!serverValue(t.columns.at(i), read.value(i), &value)) {
                *error = QStringLiteral("%1.%2: \"%3\" ไม่ใช่ตัวเลข")
                             .arg(t.name, t.columns.at(i).name, read.value(i).toString());
                return false;
            }
            write.bind(t.columns.at(i).name.toLower(), value);
        }
        if (!write.exec()) {
            *error = write.errorWithSql();
            return false;
        }
    }
    return true;
}

// The server's next automatic number follows the highest SQLite ever gave,
// so a number of a deleted row is not handed out again there either.
bool continueNumbers(Database& from, Database& to, const TableDef& t, QString* error) {
    for (const ColumnDef& c : t.columns) {
        if (c.type != T::AutoInteger)
            continue;
        Query last(from, QStringLiteral(R"(
            select max(coalesce((select seq from sqlite_sequence where name = :name), 0),
                       coalesce((select max(%1) from %2), 0)))")
                             .arg(SqlColumn(c.name), t.name));
        last.bind(QStringLiteral("name"), t.name);
        if (!last.exec() || !last.next()) {
            *error = last.errorWithSql();
            return false;
        }
        Query next(to, QStringLiteral(R"(
            select setval(pg_get_serial_sequence(:name, :column), :next, false))"));
        next.bind(QStringLiteral("name"), t.name)
            .bind(QStringLiteral("column"), c.name.toLower())
            .bind(QStringLiteral("next"), last.value(0).toLongLong() + 1);
        if (!next.exec()) {
            *error = next.errorWithSql();
            return false;
        }
    }
    return true;
}

// Row count and the sum of every number column, in column order.
bool tableFigures(Database& db, const TableDef& t, QList<double>* figures, QString* error) {
    QStringList parts = {QStringLiteral("count(*)")};
    for (const ColumnDef& c : t.columns)
        if (c.type == T::Float || c.type == T::SmallInt)
            parts << QStringLiteral("coalesce(sum(%1), 0)").arg(SqlColumn(c.name));
    Query q(db,
            QStringLiteral(R"(select %1 from %2)").arg(parts.join(QStringLiteral(", ")), t.name));
    if (!q.exec() || !q.next()) {
        *error = q.errorWithSql();
        return false;
    }
    figures->clear();
    for (int i = 0; i < parts.size(); ++i)
        figures->append(q.value(i).toDouble());
    return true;
}

bool sameFigures(Database& from, Database& to, const TableDef& t, QString* error) {
    QList<double> source, copy;
    if (!tableFigures(from, t, &source, error) || !tableFigures(to, t, &copy, error))
        return false;
    for (int i = 0; i < source.size(); ++i) {
        const double scale = std::max({1.0, std::fabs(source.at(i)), std::fabs(copy.at(i))});
        if (std::fabs(source.at(i) - copy.at(i)) > 1e-9 * scale) {
            *error = QStringLiteral("ตาราง %1 บนเครื่องแม่ข่ายไม่ตรงกับแฟ้ม (%2 %3 : %4)")
                         .arg(t.name, i == 0 ? QStringLiteral("จำนวนแถว") : QStringLiteral("ผลรวม"))
                         .arg(source.at(i), 0, 'f', 4)
                         .arg(copy.at(i), 0, 'f', 4);
            return false;
        }
    }
    return true;
}

} // namespace

bool CopyClinicToServer(Database& from, Database& to, const CopyProgress& progress,
                        QString* error) {
    int tables = 0;
    if (!CountTables(to, &tables, error))
        return false;
    if (tables > 0) {
        *error =
            QStringLiteral("ฐานข้อมูล %1 บนเครื่องแม่ข่ายมีตารางอยู่แล้ว จะย้ายข้อมูลไปได้เฉพาะฐานข้อมูลที่ว่างเปล่า")
                .arg(to.filePath());
        return false;
    }
    // One transaction on each side: the file reads as of one moment, and the
    // server undoes tables and rows alike when anything fails.
    if (!from.begin(error))
        return false;
    if (!to.begin(error)) {
        from.rollback();
        return false;
    }
    bool ok = CreateClinicTables(to, error);
    const QList<TableDef>& all = ClinicTables();
    for (int i = 0; ok && i < all.size(); ++i) {
        if (progress)
            progress(all.at(i).name, i, all.size());
        ok = copyRows(from, to, all.at(i), error) && continueNumbers(from, to, all.at(i), error) &&
             sameFigures(from, to, all.at(i), error);
    }
    from.rollback();
    if (!ok || !to.commit(error)) {
        to.rollback();
        return false;
    }
    return true;
}

} // namespace velmora
