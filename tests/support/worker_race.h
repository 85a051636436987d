#pragma once

// Several computers on one database, played by processes of a small worker
// each test folder builds: the test side starts and times them, the worker
// side opens the database and waits for the start.

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {
class Database;
}

namespace velmora::test {

// What a worker printed at its end: "saved N refused N locked N".
struct WorkerTally {
    int saved = 0;
    int refused = 0;
    int locked = 0;
};

// Starts `program` once per argument list, waits until every worker has said
// "ready", tells them all "go" together and adds up their reports; `each`
// gets every worker's own, in the order of `arguments`. False with `problem`
// when a worker fails, crashes or does not report.
bool RaceWorkers(const QString& program, const QList<QStringList>& arguments, WorkerTally* total,
                 QString* problem, QList<WorkerTally>* each = nullptr);

// How often the first column changes from one row to the next of an ordered
// query: with each worker's rows carrying its own value, a run that went one
// worker after another changes (workers - 1) times. -1 when the query fails.
int WorkerSwitches(Database& db, const QString& orderedSql);

// At least this many changes of worker along the rows: the saves raced.
inline constexpr int kMinimumSwitches = 20;

// The worker's side. Opens TempClinic::target() with a wait long enough that
// every save waits its turn rather than fails; false after printing why.
bool OpenWorkerDatabase(Database& db, const QString& target);
// Says "ready" and waits for the test's word, so that all workers start
// saving together rather than follow each process's start-up. False when the
// input closed first.
bool ReadyThenWaitForGo();
// A moment between saves, as a clinic's computer has: SQLite's waiting
// workers only look for the write lock now and then, and one that saves back
// to back would keep taking it before they look.
void PauseBetweenSaves();

} // namespace velmora::test
