#pragma once

#include "data/file_check.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>

namespace velmora {

class Database;
struct AppContext;

// How long the start-up check may look at the file before it gives up silently.
constexpr int kStartupCheckMs = 5000;

// The folder the exit backup writes into, as the user sees it.
QString BackupFolderText(const QString& dataFolder);

// What the user is told about a database file that is damaged, is no clinic
// database at all, or may not be written; each says what to do about it.
QString DamagedDatabaseText(const QString& dataFolder);
QString NotADatabaseText(const QString& databaseFile, const QString& dataFolder);
QString ReadOnlyDatabaseText(const QString& databaseFile);
// Why the exit backup did not copy a damaged file.
QString DamagedBackupRefusedText(const QString& dataFolder);

// The start-up message for a database file that did not open: its own text
// when the file is damaged or no database; otherwise `engineError` as before.
QString OpenFailureText(const Database& db, const QString& dataFolder, const QString& engineError);

// One quick check of a file in a worker thread. `done` arrives on the thread
// that made the job. Deleting the job stops the check and waits for it.
class FileCheckJob : public QObject {
    Q_OBJECT
public:
    FileCheckJob(const QString& path, int timeLimitMs, QObject* parent = nullptr);
    ~FileCheckJob() override;

Q_SIGNALS:
    void done(velmora::FileHealth health);

private:
    std::atomic_bool m_stop{false};
    QThread* m_thread = nullptr;
};

// Start-up, for a database file only (a server looks after its own): checks
// the file in the background and, when it is damaged, marks the session so
// the exit backup keeps the good backups, and tells the user through
// ctx.dialogs. A check that runs out of time says nothing. The job belongs
// to `owner`; null on a server or when nothing is open.
FileCheckJob* StartDamageCheck(AppContext& ctx, QObject* owner, int timeLimitMs = kStartupCheckMs);

} // namespace velmora
