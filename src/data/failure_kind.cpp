#include "data/failure_kind.h"

#include <cerrno>

namespace velmora {

namespace {

// SQLite's primary result codes (the extended codes keep them in the low byte).
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;
// SQLITE_READONLY_DBMOVED: the open file was moved or its folder went away
// under the connection (a share that became unreachable), not a file that
// may not be written.
constexpr int kSqliteReadOnlyDbMoved = kSqliteReadOnly | (4 << 8);

FailureKind sqliteKind(const QSqlError& e) {
    bool numeric = false;
    const int code = e.nativeErrorCode().toInt(&numeric);
    if (!numeric)
        return FailureKind::Other;
    if (code == kSqliteReadOnlyDbMoved)
        return FailureKind::ConnectionLost;
    switch (code & 0xff) {
    case kSqliteBusy:
    case kSqliteLocked:
        return FailureKind::Locked;
    case kSqliteReadOnly:
        return FailureKind::ReadOnly;
    case kSqliteFull:
        return FailureKind::DiskFull;
    case kSqliteCorrupt:
    case kSqliteNotADatabase:
        return FailureKind::Damaged;
    case kSqliteIoError:
    case kSqliteCantOpen:
        return FailureKind::ConnectionLost;
    default:
        return FailureKind::Other;
    }
}

FailureKind serverKind(const QSqlError& e) {
    const QString state = e.nativeErrorCode();
    if (state == QLatin1String("55P03"))
        return FailureKind::Locked; // lock_not_available
    if (state == QLatin1String("53100"))
        return FailureKind::DiskFull;
    if (state == QLatin1String("25006"))
        return FailureKind::ReadOnly; // read_only_sql_transaction
    if (state == QLatin1String("XX001") || state == QLatin1String("XX002"))
        return FailureKind::Damaged; // data_corrupted, index_corrupted
    // Connection exceptions, and the server shutting down or killing us.
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
        state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return FailureKind::ConnectionLost;
    // A dead connection often comes with no state at all, only the client
    // library's text.
    if (state.isEmpty()) {
        const QString text = e.databaseText() + QLatin1Char(' ') + e.driverText();
        for (const char* sign : {"server closed the connection", "no connection to the server",
                                 "terminating connection", "could not receive data",
                                 "could not send data", "connection to server"}) {
            if (text.contains(QLatin1String(sign), Qt::CaseInsensitive))
                return FailureKind::ConnectionLost;
        }
        if (e.type() == QSqlError::ConnectionError)
            return FailureKind::ConnectionLost;
    }
    return FailureKind::Other;
}

} // namespace

FailureKind ClassifyFailure(const QSqlError& error, bool server) {
    if (error.type() == QSqlError::NoError)
        return FailureKind::None;
    return server ? serverKind(error) : sqliteKind(error);
}

bool IsNotADatabaseFailure(const QSqlError& error) {
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    return numeric && (code & 0xff) == kSqliteNotADatabase;
}

FailureKind ClassifyFileFailure(int systemError) {
    switch (systemError) {
    case 0:
        return FailureKind::None;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FailureKind::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return FailureKind::ReadOnly;
    case EIO:
    case ENOTCONN:
#ifdef ESTALE
    case ESTALE:
#endif
        return FailureKind::ConnectionLost;
    default:
        return FailureKind::Other;
    }
}

QString DbFailure::details() const {
    if (statement.trimmed().isEmpty())
        return engineText;
    return engineText + QLatin1Char('\n') + statement.trimmed();
}

} // namespace velmora
