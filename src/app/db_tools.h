#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// What a run of the database tools found and did.
struct DbToolResult {
    enum class Status {
        Done,    // finished; `message` starts with "เสร็จแล้ว ..."
        Busy,    // another computer holds the file: nothing was changed
        Damaged, // damage that rebuilding the indexes did not mend: only a backup helps
        Failed,  // the file did not open or a statement failed: the engine's words
    };
    Status status = Status::Failed;
    QString message;      // the Thai text to show
    QString details;      // the engine's own words (its findings, a failed statement's text)
    QStringList problems; // what the integrity check reported, in the engine's words
    QString databaseFile; // the file worked on, built from app_path.txt
    QString clinicName;   // kelsys.of_name read afresh afterwards (shows that the file opens)
};

// database_file exactly as start-up builds it from app_path.txt in `workingFolder`.
bool DatabaseFileFromAppPath(const QString& workingFolder, QString* path, QString* error);

// kelsys.of_name read through a fresh connection; empty when the file does not open.
QString ReadClinicName(const QString& databaseFile, int busyTimeoutMs);

// Repair: under exclusive use of the file, an integrity check, a rebuild of
// every index, and a second check when the first found something; then a
// quick check on a fresh connection. A file still damaged is reported as
// needing a backup and left in place, never replaced.
// Findings and failures are also logged in the data folder under `user`.
DbToolResult RepairDatabase(const QString& workingFolder, int busyTimeoutMs,
                            const QString& user = QString());
// Compact: VACUUM, which rewrites the file without its free pages.
DbToolResult CompactDatabase(const QString& workingFolder, int busyTimeoutMs,
                             const QString& user = QString());

} // namespace velmora
