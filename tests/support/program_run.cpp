/*
 * Runs a program to completion for a test and records how it ended. RunProgram fills a ProgramRun
 * step by step, and each later field means something only when the earlier flags are set. The
 * check methods read those flags in the same order.
 */
#include "support/program_run.h"

#include <QProcess>

namespace velmora::test {

bool ProgramRun::succeeded() const {
    return finished && !crashed && exitCode == 0;
}

bool ProgramRun::refusedWith(int code, const QString& message) const {
    // The standard error must be exactly the prefixed message followed by one newline; any other
    // output on it fails the match.
    return finished && !crashed && exitCode == code &&
           errorOutput == QStringLiteral("velmora: ") + message + QLatin1Char('\n');
}

QString ProgramRun::describe() const {
    QString how;
    if (!started)
        how = QStringLiteral("did not start");
    else if (!finished)
        how = QStringLiteral("did not finish");
    else if (crashed)
        how = QStringLiteral("crashed");
    else
        how = QStringLiteral("exit code %1").arg(exitCode);
    // For example "exit code 2; standard error: velmora: no such file".
    return how + QStringLiteral("; standard error: ") + errorOutput;
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder, const QByteArray& input) {
    ProgramRun run;
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    // Waits up to one minute for the start. When the program does not start, every other field
    // keeps its default, including exitCode -1.
    run.started = process.waitForStarted(60000);
    if (!run.started)
        return run;
    process.write(input);
    // Closing the input lets a program that reads to end of input go on instead of waiting for
    // more.
    process.closeWriteChannel();
    run.finished = process.waitForFinished(300000);
    // After five minutes the process is killed, and finished stays false. The wait that follows
    // lets the exit status and output be read.
    if (!run.finished)
        process.kill();
    process.waitForFinished(60000);
    // A killed run also reports a crash exit.
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errorOutput = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace velmora::test
