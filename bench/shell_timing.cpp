/*
 * Helpers the database benchmarks share to time their own work and set it against the sqlite3
 * shell running the same statements on the same file. StartBench reads the arguments, copies the
 * named database into a temporary work directory through OpenWorkCopy and opens that copy,
 * optionally upgrading its indexes first. TimedMs times the program's own work as the median of
 * several runs. WithValues and Literal turn a parameterised statement into shell script text, and
 * ShellMs times that script in the shell.
 */
#include "shell_timing.h"

#include "data/database.h"
#include "data/schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace velmora::bench {

double Median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    // Sorts a copy, since the list is taken by value; for an even count the upper of the two
    // middle values is returned, so {4, 1, 3, 2} gives 3.
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString Literal(const QString& text) {
    QString quoted = text;
    // Doubling each single quote is SQL's escape, so O'Neil becomes 'O''Neil'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString WithValues(QString sql, const QList<QPair<QString, QString>>& values) {
    // Longest names first, so :serv_date_from is not taken for :serv_date.
    QList<QPair<QString, QString>> sorted = values;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [name, value] : sorted)
        sql.replace(QLatin1Char(':') + name, value);
    // Each statement ends with a semicolon and newline, so several results can be joined into one
    // script.
    return sql.trimmed() + QStringLiteral(";\n");
}

double TimedMs(int runs, const std::function<bool()>& work) {
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The first failing run stops the loop and discards the times already taken.
        if (!work())
            return -1;
        times.append(timer.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

void SilentDialogs::information(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

void SilentDialogs::error(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

void SilentDialogs::failure(const QString& text, const QString& details) {
    error(text + QLatin1Char('\n') + details);
}

QString WithoutThaiCollation(QString sql) {
    return sql.replace(QStringLiteral(" collate thai"), QString(), Qt::CaseInsensitive);
}

double ShellMs(const QString& database, const QString& script) {
    const auto run = [&](const QString& text) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("script.sql"));
        QFile file(path);
        // Each run writes its script into its own temporary directory, which is removed when the
        // lambda returns.
        if (!file.open(QIODevice::WriteOnly))
            return -1.0;
        file.write(text.toUtf8());
        file.close();
        QProcess shell;
        shell.setStandardInputFile(path);
        shell.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        // The timer starts before the process does, so each figure includes the shell's start and
        // exit.
        timer.start();
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), database});
        // Waits without a time limit.
        shell.waitForFinished(-1);
        if (shell.exitCode() != 0) {
            std::fprintf(stderr, "sqlite3: %s\n", shell.readAllStandardError().constData());
            return -1.0;
        }
        return timer.nsecsElapsed() / 1e6;
    };
    const QString pragmas =
        QStringLiteral("pragma busy_timeout = 5000;\npragma foreign_keys = off;\n");
    // The baseline is a trivial query on the same file, which measures the cost of starting the
    // shell and opening the database.
    const double empty = run(pragmas + QStringLiteral("select 1;\n"));
    return run(pragmas + WithoutThaiCollation(script)) - empty;
}

bool OpenWorkCopy(const QString& source, const QTemporaryDir& work, Database* db, QString* copy) {
    *copy = work.filePath(QStringLiteral("dat_clinic.abs"));
    // QFile::copy does not overwrite, so this fails if the work directory already holds a copy.
    if (!QFile::copy(source, *copy)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return false;
    }
    QString error;
    if (!db->openFile(*copy, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

bool StartBench(const QStringList& args, const char* name, const char* usage, Database* db,
                BenchStart* start, bool upgrade) {
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        // A "--name" followed by a value is taken as a pair; a trailing "--name" without a value
        // falls into rest, making the count of plain arguments wrong and so printing the usage.
        if (args.at(i).startsWith(QLatin1String("--")) && i + 1 < args.size()) {
            start->options.insert(args.at(i).mid(2), args.at(i + 1));
            ++i;
        } else {
            rest.append(args.at(i));
        }
    }
    if (start->options.contains(QStringLiteral("runs")))
        start->runs = start->options.take(QStringLiteral("runs")).toInt();
    if (rest.size() != 1 || start->runs < 1) {
        std::fprintf(stderr, "usage: %s %s\n", name, usage);
        return false;
    }
    start->source = rest.first();
    const QString folder = start->options.take(QStringLiteral("work"));
    // The work directory is named after the benchmark, under --work or the system temp folder, and
    // is deleted when start is destroyed.
    start->work = std::make_unique<QTemporaryDir>((folder.isEmpty() ? QDir::tempPath() : folder) +
                                                  QLatin1Char('/') + QLatin1String(name));
    if (!OpenWorkCopy(rest.first(), *start->work, db, &start->copy))
        return false;
    if (!upgrade)
        return true;
    QString error;
    QElapsedTimer timer;
    timer.start();
    if (!UpgradeClinicSchema(*db, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    std::printf("indexes brought up to date in %.0f ms\n", timer.nsecsElapsed() / 1e6);
    return true;
}

} // namespace velmora::bench
