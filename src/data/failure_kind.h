#pragma once

#include <QSqlError>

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

} // namespace velmora
