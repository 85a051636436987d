#pragma once

#include <QList>
#include <QString>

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

// Brings a database made by an earlier version up to this schema: the key
// column of `market`, and every index this version adds or widens. Does
// nothing on a current database.
bool UpgradeClinicSchema(Database& db, QString* error);

// A column as it stands in SQL text: lower case, quoted when it is an SQL
// word ("group"), so both engines read it alike.
QString SqlColumn(const QString& column);

// Creates every table and index in an empty database and gives it its single
// rows; the first user `admin` (level 1) gets the hash of `adminPassword`.
bool CreateClinicSchema(Database& db, const QString& adminPassword, QString* error);

} // namespace velmora
