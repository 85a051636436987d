#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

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
// The statement with its parameters written in as literals, for the shell.
QString WithValues(QString sql, const QList<QPair<QString, QString>>& values);
// The median milliseconds of `runs` calls of `work`; -1 when a call fails.
double TimedMs(int runs, const std::function<bool()>& work);
// Milliseconds the sqlite3 shell takes for `script` on the file, less the
// time it takes to start and stop on the same file; -1 when it fails.
double ShellMs(const QString& database, const QString& script);

// Copies the benchmark database into `work` and opens the copy, so a run
// never writes the source; *copy names it. False with the reason printed.
bool OpenWorkCopy(const QString& source, const QTemporaryDir& work, Database* db, QString* copy);

} // namespace velmora::bench
