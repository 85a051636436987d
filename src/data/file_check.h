#pragma once

#include <QString>

#include <atomic>

namespace velmora {

// What a quick look at an SQLite database file found.
enum class FileHealth {
    Intact,  // the check ran to its end and found nothing
    Damaged, // pages or records are broken: only a backup brings the data back
    Unknown, // the check could not run or was stopped before its end
};

// `pragma quick_check` on a read-only connection of its own, so it can run in
// a worker thread while the program works. Stops after `timeLimitMs` (none
// when negative) or as soon as `*stop` turns true, and then says Unknown.
FileHealth QuickCheckFile(const QString& path, int timeLimitMs,
                          const std::atomic_bool* stop = nullptr);

// A file or folder that others may read but nobody may write: SQLite would open it and
// fail at the first save. Going by the permission bits as well catches it
// for a user the system lets write anyway.
bool IsReadOnlyPath(const QString& path);

} // namespace velmora
