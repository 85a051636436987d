#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora::test {

// What a program a test started did: the program itself, or one of the
// small workers the tests build.
struct ProgramRun {
    bool started = false;
    bool finished = false; // within the wait
    bool crashed = false;  // ended by a signal rather than by returning
    int exitCode = -1;
    QString output;      // its standard output
    QString errorOutput; // its standard error

    // Finished by returning 0.
    bool succeeded() const;
    // Finished by returning `code` after saying only "velmora: " and `message`
    // on its standard error. A crash is no refusal even with the same code: the
    // sanitizers end a crashed run with exit code 1 and their own report.
    bool refusedWith(int code, const QString& message) const;
    // How it ended and what it said, for a failed check.
    QString describe() const;
};

// Starts `program` in `workingFolder`, writes `input` to it, closes its input
// and waits for it to end.
ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder, const QByteArray& input = {});

} // namespace velmora::test
