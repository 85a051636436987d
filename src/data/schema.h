#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// The tables of the clinic database, defined once in code: creation of a new
// database, the entry limits of the boxes and the tests all read this list.
struct ColumnDef {
    enum class Type { Text, Float, SmallInt, AutoInteger, Graphic, Memo };
    QString name;
    Type type = Type::Text;
    int width = 0; // characters of a text column; 0 for the rest
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
};

const QList<TableDef>& ClinicTables();
const TableDef* FindTable(const QString& name);
// Width of a text column (case-insensitive names); 0 when unknown or not text.
int ColumnWidth(const QString& table, const QString& column);

// Brings a database made by an earlier version up to this schema: the
// server's Thai name collation, the key column of `market`, and every index
// this version adds or widens. Does
// nothing on a current database.
bool UpgradeClinicSchema(Database& db, QString* error);

// The keys of an index definition as either engine stores it ("create index
// .. on t (a, substr(b, 1, 2) || c)", or PostgreSQL's "CREATE INDEX .. USING
// btree (a, ((substr(b, 1, 2) || c)))"): the text inside the outer
// parentheses in lower case without blanks and quotes, and without the
// parentheses that only group, which PostgreSQL adds around every expression.
// Equal keys give equal texts on both engines, so an expression index is not
// taken for an outdated one at every start.
QString IndexKeysText(const QString& definition);
// The indexes the database lacks or holds with other keys than this version
// makes; empty with *error set on a database failure.
QStringList OutdatedIndexNames(Database& db, QString* error);

// A column as it stands in SQL text: lower case, quoted when it is an SQL
// word ("group"), so both engines read it alike.
QString SqlColumn(const QString& column);

// The tables the database holds (in its current schema on PostgreSQL).
bool CountTables(Database& db, int* count, QString* error);

// Creates every table and index in an empty database, without rows.
bool CreateClinicTables(Database& db, QString* error);
// The same in two steps, for a copy that loads its rows in between: building
// an index once over all rows is much quicker than keeping it up to date
// row by row.
bool CreateClinicTablesWithoutIndexes(Database& db, QString* error);
bool CreateClinicIndexes(Database& db, QString* error);

// Creates every table and index in an empty database and gives it its single
// rows; the first user `admin` (level 1) gets the hash of `adminPassword`.
bool CreateClinicSchema(Database& db, const QString& adminPassword, QString* error);

} // namespace velmora
