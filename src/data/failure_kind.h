#pragma once

#include <QSqlError>
#include <QString>

namespace velmora {

// Why a statement failed, in the terms a user can act on. Every engine's
// codes are read here, so the rest of the program asks only this.
enum class FailureKind {
    None,           // no failure
    Locked,         // another computer holds the data: wait and try again
    DiskFull,       // no space left for the database or its journal
    ReadOnly,       // the file or its folder may not be written
    Damaged,        // broken pages, or no clinic database at all
    ConnectionLost, // the server went away, or a shared file became unreachable
    Other,
};

// `server` is true for the PostgreSQL engine, false for SQLite.
FailureKind ClassifyFailure(const QSqlError& error, bool server);

// Whether SQLite found a file that is no database at all (a Damaged kind
// that start-up names apart from broken pages).
bool IsNotADatabaseFailure(const QSqlError& error);

// A failure of a file operation outside the engine (the rename of a backup,
// an export's write), from the system's error number.
FailureKind ClassifyFileFailure(int systemError);

// One failure as the program keeps it: what a user can do about it, and
// the engine's own words with the statement for the details and the log.
struct DbFailure {
    FailureKind kind = FailureKind::None;
    QString engineText;
    QString statement;

    // The engine's text, then the statement on its own line.
    QString details() const;
};

} // namespace velmora
