#pragma once

#include "common/export_writer.h"
#include "data/failure_kind.h"

#include <QDateTime>
#include <QString>

namespace velmora {

class Database;
class Dialogs;

// The log of failures in the data folder: one line each, appended.
inline QString FailureLogName() {
    return QStringLiteral("velmora.log");
}
// Past this size the log starts afresh; the previous one is kept as ".1".
constexpr qint64 kFailureLogLimit = 512 * 1024;

// What the user is told about a failure of `kind`, in Thai, with what to do.
// A real lock keeps the window's own `lockedText`.
QString FailureText(FailureKind kind, const QString& lockedText);

// Appends `failure` as one line to the log in `folder`: time, computer,
// user, kind, the engine's text and the statement. False when it could not.
bool AppendFailureLog(const QString& folder, const QString& user, const DbFailure& failure,
                      const QDateTime& when = QDateTime::currentDateTime());

// Shows `failure` through `dialogs` (the Thai text, after `heading` when
// given; the engine's words in the details) and logs it in `logFolder`.
void ShowFailure(Dialogs& dialogs, const QString& logFolder, const QString& user,
                 const DbFailure& failure, const QString& lockedText,
                 const QString& heading = QString());
// The same, logged in the database's log folder; a lost connection is made
// again instead (RecoverConnection), what the window shows staying as it was.
void ShowFailure(Dialogs& dialogs, Database& db, const DbFailure& failure,
                 const QString& lockedText, const QString& heading = QString());
// The same for the database's last failure.
void ShowFailure(Dialogs& dialogs, Database& db, const QString& lockedText,
                 const QString& heading = QString());

// What the user is told about an export file the system would not write, by
// the system's error number.
QString ExportFailureText(int systemError);
// Shows a failed export (its file named, then what to do; the system's words
// in the details) and logs it in the database's log folder.
void ShowExportFailure(Dialogs& dialogs, const Database& db, const ExportResult& result);

} // namespace velmora
