#include "shell_timing.h"

#include "data/database.h"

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
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString Literal(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString WithValues(QString sql, const QList<QPair<QString, QString>>& values) {
    for (const auto& [name, value] : values)
        sql.replace(QLatin1Char(':') + name, value);
    return sql.trimmed() + QStringLiteral(";\n");
}

double TimedMs(int runs, const std::function<bool()>& work) {
    QList<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!work())
            return -1;
        times.append(timer.nsecsElapsed() / 1e6);
    }
    return Median(times);
}

double ShellMs(const QString& database, const QString& script) {
    const auto run = [&](const QString& text) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("script.sql"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return -1.0;
        file.write(text.toUtf8());
        file.close();
        QProcess shell;
        shell.setStandardInputFile(path);
        shell.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), database});
        shell.waitForFinished(-1);
        if (shell.exitCode() != 0) {
            std::fprintf(stderr, "sqlite3: %s\n", shell.readAllStandardError().constData());
            return -1.0;
        }
        return timer.nsecsElapsed() / 1e6;
    };
    const QString pragmas =
        QStringLiteral("pragma busy_timeout = 5000;\npragma foreign_keys = off;\n");
    const double empty = run(pragmas + QStringLiteral("select 1;\n"));
    return run(pragmas + script) - empty;
}

bool OpenWorkCopy(const QString& source, const QTemporaryDir& work, Database* db, QString* copy) {
    *copy = work.filePath(QStringLiteral("dat_clinic.abs"));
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

} // namespace velmora::bench
