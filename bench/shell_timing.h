#pragma once

#include "common/dialogs.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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
// The statement with its parameters written in as literals (`Literal`), for
// a script of the shell.
QString WithValues(QString sql, const QList<QPair<QString, QString>>& values);
// The median milliseconds of `runs` runs of `work`; -1 when a run fails.
double TimedMs(int runs, const std::function<bool()>& work);

// Discards every message but the informations and errors, which go to
// stderr: a benchmark has nobody to answer.
class SilentDialogs : public Dialogs {
public:
    void information(const QString& text) override;
    void warning(const QString&) override {}
    void error(const QString& text) override;
    void failure(const QString& text, const QString& details) override;
    bool question(const QString&, DefaultAnswer) override { return false; }
    bool textInput(const QString&, const QString&, QString*, bool) override { return false; }
};

// Milliseconds the sqlite3 shell takes for `script` on the file, less the
// time it takes to start and stop on the same file; -1 when it fails.
// `sql` as the sqlite3 shell can run it: the shell has no Thai collator, so
// it sorts those names by their bytes, and the program's figure beside it
// carries the dictionary order's cost.
QString WithoutThaiCollation(QString sql);
double ShellMs(const QString& database, const QString& script);

// Copies the benchmark database into `work` and opens the copy, so a run
// never writes the source; *copy names it. False with the reason printed.
bool OpenWorkCopy(const QString& source, const QTemporaryDir& work, Database* db, QString* copy);

// What a database benchmark starts from: DATABASE [--runs N] [--work DIR]
// and its own "--name value" options, and the work copy (in DIR) opened.
struct BenchStart {
    QString source; // the database named
    int runs = 5;
    QHash<QString, QString> options; // the other --name value pairs, without "--"
    std::unique_ptr<QTemporaryDir> work;
    QString copy;
};
// Reads the arguments (after the program's name) and opens the copy in *db,
// given this version's indexes unless `upgrade` is false. False, with the
// usage or the reason printed, when the benchmark cannot start.
bool StartBench(const QStringList& args, const char* name, const char* usage, Database* db,
                BenchStart* start, bool upgrade = true);

} // namespace velmora::bench
