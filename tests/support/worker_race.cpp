/*
 * Races several worker processes against one test database. On the test side, RaceWorkers starts
 * every worker, reads a "ready" line from each, writes "go" to all, then collects the "saved
 * refused locked" line each prints on standard output. On the worker side, OpenWorkerDatabase,
 * ReadyThenWaitForGo and PauseBetweenSaves are the matching steps, in that order around the
 * worker's saves. WorkerSwitches reads the saved rows back afterwards to judge whether the saves
 * interleaved.
 */
#include "support/worker_race.h"

#include "data/database.h"
#include "support/temp_clinic.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

namespace velmora::test {

namespace {

// Ten minutes, used for every wait on a worker: its start-up line, the write of "go", and its
// finish.
const int kWaitMs = 600000;

QString WhatItSaid(QProcess& worker) {
    return QString::fromUtf8(worker.readAllStandardError());
}

} // namespace

bool RaceWorkers(const QString& program, const QList<QStringList>& arguments, WorkerTally* total,
                 QString* problem, QList<WorkerTally>* each) {
    std::vector<std::unique_ptr<QProcess>> workers;
    for (const QStringList& a : arguments) {
        workers.push_back(std::make_unique<QProcess>());
        workers.back()->start(program, a);
    }
    // Every worker open and ready before any starts saving.
    for (auto& w : workers) {
        // A single ready read may carry only part of the line, so this loops until a whole line is
        // buffered; a timeout fails the race with whatever the worker wrote to standard error.
        while (!w->canReadLine())
            if (!w->waitForReadyRead(kWaitMs)) {
                *problem = QStringLiteral("no ready: ") + WhatItSaid(*w);
                return false;
            }
        if (w->readLine().trimmed() != "ready") {
            *problem = QStringLiteral("no ready: ") + WhatItSaid(*w);
            return false;
        }
    }
    // "go" goes out only after every worker has said ready, so none starts saving while another is
    // still opening the database.
    for (auto& w : workers)
        w->write("go\n");
    for (auto& w : workers)
        w->waitForBytesWritten(kWaitMs);
    static const QRegularExpression report(
        QStringLiteral("saved (\\d+) refused (\\d+) locked (\\d+)"));
    // Workers are waited on in argument order, which is why `each` lists the tallies in that
    // order; the counts are added to *total, which is never reset here.
    for (auto& w : workers) {
        if (!w->waitForFinished(kWaitMs) || w->exitStatus() != QProcess::NormalExit ||
            w->exitCode() != 0) {
            *problem = QStringLiteral("a worker failed: ") + WhatItSaid(*w);
            return false;
        }
        const QRegularExpressionMatch m =
            report.match(QString::fromUtf8(w->readAllStandardOutput()));
        if (!m.hasMatch()) {
            *problem = QStringLiteral("a worker did not report");
            return false;
        }
        // Example: "saved 40 refused 2 locked 0" becomes {40, 2, 0}.
        const WorkerTally one{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
        total->saved += one.saved;
        total->refused += one.refused;
        total->locked += one.locked;
        if (each)
            each->append(one);
    }
    return true;
}

int WorkerSwitches(Database& db, const QString& orderedSql) {
    Query q(db, orderedSql);
    if (!q.exec()) {
        qWarning("%s", qPrintable(q.errorWithSql()));
        return -1;
    }
    int switches = 0;
    QString previous;
    // The first row is only remembered, never compared. Example: workers A, A, B, A give 2
    // switches; a single row or no rows give 0.
    for (bool first = true; q.next(); first = false) {
        const QString worker = q.value(0).toString();
        if (!first && worker != previous)
            ++switches;
        previous = worker;
    }
    return switches;
}

bool OpenWorkerDatabase(Database& db, const QString& target) {
    QString error;
    if (!OpenTestDatabase(db, target, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    db.setBusyTimeout(60000);
    return true;
}

bool ReadyThenWaitForGo() {
    std::printf("ready\n");
    std::fflush(stdout);
    // Any line counts as the word, and only its first seven characters are read; only end of
    // input, where fgets returns null, makes this false.
    char go[8];
    return std::fgets(go, sizeof go, stdin) != nullptr;
}

void PauseBetweenSaves() {
    QThread::msleep(2);
}

} // namespace velmora::test
