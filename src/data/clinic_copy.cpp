#include "data/clinic_copy.h"

#include "data/database.h"
#include "data/schema.h"

#include <QHash>
#include <QLocale>
#include <QSqlDriver>
#include <QStringList>
#include <QtEndian>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace velmora {

namespace {

using T = ColumnDef::Type;

// The handle under a Qt connection when it is of one of the types named (the
// copy streams past the drivers: row by row through them took minutes).
template <typename Handle>
Handle* engineHandle(Database& db, std::initializer_list<const char*> typeNames) {
    const QVariant h = db.connection().driver()->handle();
    for (const char* name : typeNames)
        if (h.isValid() && qstrcmp(h.typeName(), name) == 0)
            return *static_cast<Handle* const*>(h.constData());
    return nullptr;
}

QString columnList(const TableDef& t) {
    QStringList names;
    for (const ColumnDef& c : t.columns)
        names << SqlColumn(c.name);
    return names.join(QStringLiteral(", "));
}

bool isValidUtf8(QByteArrayView text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        char32_t c = *p++;
        if (c < 0x80)
            continue;
        int more = 0;
        char32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1, c &= 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, c &= 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, c &= 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (end - p < more)
            return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i] & 0x3F);
        }
        p += more;
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
    }
    return true;
}

// A text field of the server's COPY text format: backslash, tab, newline and
// carriage return escaped, every other byte as it is.
void appendField(QByteArray& out, QByteArrayView text) {
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char* escaped = c == '\\'   ? "\\\\"
                              : c == '\t' ? "\\t"
                              : c == '\n' ? "\\n"
                              : c == '\r' ? "\\r"
                                          : nullptr;
        if (!escaped)
            continue;
        out.append(text.sliced(run, i - run)).append(escaped);
        run = i + 1;
    }
    out.append(text.sliced(run));
}

// What a text or picture column holds: the values that are not null, their
// bytes, and the sum of each value's hash. Both sides are summed up here from
// the engines' own bytes, in whatever order each gives its rows.
struct TextFigures {
    qint64 values = 0;
    qint64 bytes = 0;
    quint64 hashes = 0;

    void add(QByteArrayView raw) {
        ++values;
        bytes += raw.size();
        hashes += qHash(raw, 0);
    }
    bool operator==(const TextFigures&) const = default;
};

bool isChecked(const ColumnDef& c) {
    return c.type == T::Text || c.type == T::Memo || c.type == T::Graphic;
}

// Appends a number of the file as the server's COPY field. SQLite keeps
// whatever was written; the server takes a number or nothing, and an empty
// text in a number column is nothing on both (sum() skips it there too). A
// stored number is read as one: asking for its text makes SQLite print it.
bool appendNumber(sqlite3_stmt* row, int i, const TableDef& t, QByteArray& out, QString* error) {
    const ColumnDef& c = t.columns.at(i);
    const int storage = sqlite3_column_type(row, i);
    if (storage == SQLITE_INTEGER) {
        out.append(QByteArray::number(sqlite3_column_int64(row, i)));
        return true;
    }
    double number = 0;
    if (storage == SQLITE_FLOAT) {
        number = sqlite3_column_double(row, i);
    } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, i));
        const QByteArray trimmed = QByteArray(text, sqlite3_column_bytes(row, i)).trimmed();
        if (trimmed.isEmpty()) {
            out.append("\\N");
            return true;
        }
        bool ok = false;
        number = trimmed.toDouble(&ok);
        if (!ok) {
            *error = QStringLiteral("%1.%2: \"%3\" ไม่ใช่ตัวเลข")
                         .arg(t.name, c.name, QString::fromUtf8(text));
            return false;
        }
    }
    if (c.type == T::Float)
        out.append(QByteArray::number(number, 'g', QLocale::FloatingPointShortest));
    else
        out.append(QByteArray::number(qlonglong(number)));
    return true;
}

// Appends one value of the file as the server's COPY field; a text or a
// picture is summed up from the file's own bytes.
bool appendValue(sqlite3_stmt* row, int i, const TableDef& t, QByteArray& out, TextFigures* figures,
                 QString* error) {
    const ColumnDef& c = t.columns.at(i);
    if (sqlite3_column_type(row, i) == SQLITE_NULL) {
        out.append("\\N");
        return true;
    }
    if (!isChecked(c))
        return appendNumber(row, i, t, out, error);
    if (c.type == T::Graphic) {
        // The pointer first: the size is that of the form it was asked in.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, i));
        const QByteArrayView raw(bytes, sqlite3_column_bytes(row, i));
        figures->add(raw);
        out.append("\\\\x").append(raw.toByteArray().toHex());
        return true;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, i));
    const QByteArrayView raw(text, sqlite3_column_bytes(row, i));
    figures->add(raw);
    // The server takes valid UTF-8 only: a damaged text goes as the program
    // reads it (each bad byte a U+FFFD), and the comparison with the file's
    // own bytes refuses the copy naming the column.
    if (isValidUtf8(raw))
        appendField(out, raw);
    else
        appendField(out, QString::fromUtf8(raw).toUtf8());
    return true;
}

// The server's message of the last failure on the connection.
QString serverError(PGconn* server) {
    return QString::fromUtf8(PQerrorMessage(server)).trimmed();
}

// Sends a COPY statement; true once the server waits for rows (`expected`
// PGRES_COPY_IN) or sends them (PGRES_COPY_OUT).
bool startCopy(PGconn* server, const QString& statement, ExecStatusType expected, QString* error) {
    PGresult* started = PQexec(server, statement.toUtf8().constData());
    const bool ok = PQresultStatus(started) == expected;
    PQclear(started);
    if (!ok)
        *error = serverError(server);
    return ok;
}

// Takes the server's answers to a COPY that ended; while `ok` so far, the
// first failure's message becomes *error.
bool finishCopy(PGconn* server, bool ok, QString* error) {
    while (PGresult* result = PQgetResult(server)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            if (ok)
                *error = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
            ok = false;
        }
        PQclear(result);
    }
    return ok;
}

// Ends a COPY of rows to the server; with `failure` the rows are undone.
bool endCopy(PGconn* server, const char* failure, QString* error) {
    const bool sent = PQputCopyEnd(server, failure) == 1;
    if (!sent && error->isEmpty())
        *error = serverError(server);
    return finishCopy(server, sent && !failure, error) && !failure;
}

// Streams every row of `t` into the server's COPY, a megabyte at a time so
// memory stays bounded on the largest table, and sums up its texts.
bool copyRows(sqlite3* file, PGconn* server, const TableDef& t, QList<TextFigures>* figures,
              QString* error) {
    sqlite3_stmt* row = nullptr;
    const QByteArray select =
        QStringLiteral("select %1 from %2").arg(columnList(t), t.name).toUtf8();
    if (sqlite3_prepare_v2(file, select.constData(), int(select.size()), &row, nullptr) !=
        SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(file));
        return false;
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalize(row, sqlite3_finalize);
    if (!startCopy(server, QStringLiteral("copy %1 (%2) from stdin").arg(t.name, columnList(t)),
                   PGRES_COPY_IN, error))
        return false;
    figures->fill(TextFigures(), t.columns.size());
    QByteArray buffer;
    constexpr qsizetype chunk = 1 << 20;
    buffer.reserve(chunk + 4096);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(row)) == SQLITE_ROW) {
        for (int i = 0; i < t.columns.size(); ++i) {
            if (i > 0)
                buffer.append('\t');
            if (!appendValue(row, i, t, buffer, &(*figures)[i], error)) {
                endCopy(server, "refused", error);
                return false;
            }
        }
        buffer.append('\n');
        if (buffer.size() >= chunk) {
            if (PQputCopyData(server, buffer.constData(), int(buffer.size())) != 1) {
                *error = serverError(server);
                endCopy(server, "failed", error);
                return false;
            }
            buffer.resize(0); // keeps the space for the next megabyte
        }
    }
    if (step != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errmsg(file));
        endCopy(server, "failed", error);
        return false;
    }
    if (!buffer.isEmpty() && PQputCopyData(server, buffer.constData(), int(buffer.size())) != 1) {
        *error = serverError(server);
        endCopy(server, "failed", error);
        return false;
    }
    return endCopy(server, nullptr, error);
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

// Sums up one row of the server's binary COPY: the header before the first
// row, then the count of fields and each field's length (-1 for null) and
// bytes, in network order.
bool addCopiedRow(QByteArrayView data, bool* header, const QList<int>& columns,
                  QList<TextFigures>* figures) {
    qsizetype p = 0;
    const auto* bytes = data.data();
    if (*header) {
        if (data.size() < 19)
            return false;
        p = 19 + qFromBigEndian<quint32>(bytes + 15);
        *header = false;
    }
    if (p == data.size())
        return true;
    if (p + 2 > data.size())
        return false;
    const qint16 fields = qFromBigEndian<qint16>(bytes + p);
    p += 2;
    if (fields == -1)
        return true;
    if (fields != columns.size())
        return false;
    for (int f = 0; f < fields; ++f) {
        if (p + 4 > data.size())
            return false;
        const qint32 length = qFromBigEndian<qint32>(bytes + p);
        p += 4;
        if (length < 0)
            continue;
        if (p + length > data.size())
            return false;
        (*figures)[columns.at(f)].add(data.sliced(p, length));
        p += length;
    }
    return true;
}

// The server's figures of each text and picture column, read back as it
// stored them, against those of the file's own bytes: any text changed on
// the way is named.
bool sameTexts(PGconn* server, const TableDef& t, const QList<TextFigures>& source,
               QString* error) {
    QStringList names;
    QList<int> columns;
    for (int i = 0; i < t.columns.size(); ++i) {
        if (isChecked(t.columns.at(i))) {
            names << SqlColumn(t.columns.at(i).name);
            columns << i;
        }
    }
    if (columns.isEmpty())
        return true;
    if (!startCopy(server,
                   QStringLiteral("copy (select %1 from %2) to stdout (format binary)")
                       .arg(names.join(QStringLiteral(", ")), t.name),
                   PGRES_COPY_OUT, error))
        return false;
    QList<TextFigures> copied(t.columns.size());
    bool header = true;
    bool readable = true;
    char* row = nullptr;
    int size = 0;
    while ((size = PQgetCopyData(server, &row, 0)) >= 0) {
        readable = readable && addCopiedRow(QByteArrayView(row, size), &header, columns, &copied);
        PQfreemem(row);
    }
    if (size == -2)
        *error = serverError(server);
    if (!finishCopy(server, size == -1, error))
        return false;
    if (!readable) {
        *error = QStringLiteral("อ่านตาราง %1 กลับจากเครื่องแม่ข่ายเพื่อตรวจไม่ได้").arg(t.name);
        return false;
    }
    for (int i : columns) {
        if (!(copied.at(i) == source.at(i))) {
            *error = QStringLiteral("ตาราง %1 บนเครื่องแม่ข่ายไม่ตรงกับแฟ้ม (คอลัมน์ %2)")
                         .arg(t.name, t.columns.at(i).name.toLower());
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
    // Qt names the server's handle by the struct behind libpq's typedef.
    sqlite3* file = engineHandle<sqlite3>(from, {"sqlite3*"});
    PGconn* server = engineHandle<PGconn>(to, {"PGconn*", "pg_conn*"});
    if (!file || !server) {
        *error = QStringLiteral("ย้ายข้อมูลได้จากแฟ้มไปยังเครื่องแม่ข่ายเท่านั้น");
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
    bool ok = CreateClinicTablesWithoutIndexes(to, error);
    const QList<TableDef>& all = ClinicTables();
    QList<QList<TextFigures>> texts(all.size());
    for (int i = 0; ok && i < all.size(); ++i) {
        if (progress)
            progress(all.at(i).name, i, all.size());
        ok = copyRows(file, server, all.at(i), &texts[i], error) &&
             continueNumbers(from, to, all.at(i), error);
    }
    ok = ok && CreateClinicIndexes(to, error);
    // Checked once everything is in, so the figures are those about to be
    // committed.
    for (int i = 0; ok && i < all.size(); ++i)
        ok = sameFigures(from, to, all.at(i), error) &&
             sameTexts(server, all.at(i), texts.at(i), error);
    from.rollback();
    if (!ok || !to.commit(error)) {
        to.rollback();
        return false;
    }
    return true;
}

} // namespace velmora
