#pragma once

#include <QList>
#include <QString>

namespace velmora::bench {

// What the database benchmarks put their figures beside: the same statements
// run by the sqlite3 shell on the same file.

double Median(QList<double> values);
// A text as an SQL literal, for a script of the shell.
QString Literal(const QString& text);
// Milliseconds the sqlite3 shell takes for `script` on the file, less the
// time it takes to start and stop on the same file; -1 when it fails.
double ShellMs(const QString& database, const QString& script);

} // namespace velmora::bench
