/*
 * Checks SQLite files directly through the sqlite3 C API, apart from any Qt connection.
 * QuickCheckFile opens the file read-only and installs a progress handler that interrupts the
 * check when the stop flag is set or the time limit passes. It then steps quick_check and maps the
 * outcome to FileHealth. IsReadOnlyPath looks only at the file system.
 */
#include "data/file_check.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace velmora {

namespace {

// Reaches the progress callback through its void pointer and lives on QuickCheckFile's stack for
// the whole check.
struct CheckLimits {
    QElapsedTimer clock;
    int timeLimitMs = -1;
    const std::atomic_bool* stop = nullptr;
};

// Non-zero interrupts the statement.
int stopWhenLimited(void* data) {
    const auto* limits = static_cast<const CheckLimits*>(data);
    if (limits->stop && limits->stop->load())
        return 1;
    // A negative limit never interrupts; with 3000 the first callback after three seconds returns
    // 1.
    return limits->timeLimitMs >= 0 && limits->clock.elapsed() >= limits->timeLimitMs ? 1 : 0;
}

bool isDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace

FileHealth QuickCheckFile(const QString& path, int timeLimitMs, const std::atomic_bool* stop) {
    CheckLimits limits;
    limits.clock.start();
    limits.timeLimitMs = timeLimitMs;
    limits.stop = stop;

    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    // The handle is closed on failure too, since sqlite3_open_v2 may hand one back even then.
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return FileHealth::Unknown;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another computer saving holds the file only for a moment.
    sqlite3_busy_timeout(db, 2000);
    // Called every 1000 virtual machine instructions, so a stop or timeout takes effect at that
    // granularity.
    sqlite3_progress_handler(db, 1000, stopWhenLimited, &limits);

    FileHealth health = FileHealth::Unknown;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "pragma quick_check", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        bool problems = false;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // A healthy file yields the single row "ok"; any other row, or a null one, marks
            // damage.
            if (!line || qstrcmp(line, "ok") != 0)
                problems = true;
        }
        // An interrupted or otherwise failed step leaves Unknown.
        if (rc == SQLITE_DONE)
            health = problems ? FileHealth::Damaged : FileHealth::Intact;
    }
    // A corrupt or not-a-database code from prepare or step means Damaged even though the check
    // never finished.
    if (rc != SQLITE_DONE && isDamageCode(rc))
        health = FileHealth::Damaged;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return health;
}

bool IsReadOnlyPath(const QString& path) {
    const QFileInfo info(path);
    constexpr QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // A missing path is not read-only. Mode r--r--r-- counts as read-only even for a user whom
    // isWritable() allows.
    return info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite));
}

} // namespace velmora
