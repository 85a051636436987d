#pragma once

#include <QList>
#include <QString>

class QTemporaryDir;

namespace velmora {
class Database;
}

namespace velmora::bench {

// What the database benchmarks put their figures beside: the same statements
// run by the sqlite3 shell on the same file.

double Median(QList<double> values);
// A text as an SQL literal, for a script of the shell.
QString Literal(const QString& text);
// Milliseconds the sqlite3 shell takes for `script` on the file, less the
// time it takes to start and stop on the same file; -1 when it fails.
double ShellMs(const QString& database, const QString& script);

// Copies the benchmark database into `work` and opens the copy, so a run
// never writes the source; *copy names it. False with the reason printed.
bool OpenWorkCopy(const QString& source, const QTemporaryDir& work, Database* db, QString* copy);

} // namespace velmora::bench
