#pragma once

#include <QDate>
#include <QString>

namespace velmora {

class Database;
class Dialogs;
struct Session;

// The start-up steps in their order: app_path.txt, the database path, the
// connection settings, the clinic profile and the tax system, nobody logged in.
struct StartupResult {
    enum class Status {
        Ready,      // database open, session values filled
        NoAppPath,  // app_path.txt is missing: a first run
        NoDatabase, // the data folder holds no database, or the server's is empty
        Failed,     // `error` says why; the session values after the failing step stay empty
    };
    Status status = Status::Failed;
    QString error;
    bool onServer = false; // velmora.ini names a PostgreSQL server
};

QString AppPathFileName();
StartupResult RunStartup(const QString& workingFolder, Database& db, Session& session);

// The data folder as written in app_path.txt: a trailing line break is not part
// of it, and a missing final separator is added so that the database and
// picture names never glue onto the folder's own name.
QString DataFolderFromAppPathText(const QString& text);

// Writes app_path.txt naming `dataFolder` (with its final separator).
bool WriteAppPath(const QString& workingFolder, const QString& dataFolder, QString* error);

// data_folder + "backup" + separator + "dat_clinic" + day of month + ".abs".
QString BackupFileName(const QString& dataFolder, const QDate& today);

// Removes the temporary files an interrupted backup of this computer left in
// the data folder's backup folder (RunStartup does it at every start).
void RemoveBackupLeftovers(const QString& dataFolder);

// Start-up with the first-run offer: when app_path.txt or the database is
// missing, asks whether to create them (folder, administrator password twice)
// through `dialogs`; every failure is shown there. True when the database is open.
bool StartWithSetup(const QString& workingFolder, Database& db, Session& session, Dialogs& dialogs);

// Asked while another computer holds the database file to itself at start
// (Yes tries again), and said when the user stops trying.
QString LockedAtStartQuestion();
QString LockedAtStartText();

// The exit question, naming where this data folder's backups go.
QString ExitBackupQuestion(const QString& dataFolder);

// What the exit says on a server, where the server keeps the backups.
QString ServerBackupNote();

// The exit question and the dated backup (on a server, only ServerBackupNote). Reports a failed
// backup before the program ends.
void RunExitBackup(Database& db, const Session& session, Dialogs& dialogs, const QDate& today);

} // namespace velmora
