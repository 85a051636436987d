#include "accounts/ui/accounts_windows.h"
#include "app/damage_check.h"
#include "app/file_mode.h"
#include "app/startup.h"
#include "app/ui/app_windows.h"
#include "app/ui/main_window.h"
#include "app/ui/qt_dialogs.h"
#include "common/ui/window_registry.h"
#include "data/app_context.h"
#include "data/clinic_copy.h"
#include "data/data_folder.h"
#include "data/schema.h"
#include "devices/ui/devices_windows.h"
#include "labels/ui/labels_windows.h"
#include "registers/ui/registers_windows.h"
#include "reports/ui/reports_windows.h"
#include "sales/ui/sales_windows.h"
#include "stock/ui/stock_windows.h"
#include "treatment/ui/treatment_windows.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QScreen>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

using namespace velmora;

namespace {

// velmora --create-database DIR: the password comes from the first line of
// standard input so it never shows in a process list or shell history.
bool readAdminPassword(QString* password) {
    std::string line;
    if (!std::getline(std::cin, line)) {
        std::fprintf(stderr, "velmora: no administrator password on standard input\n");
        return false;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    *password = QString::fromStdString(line);
    return true;
}

int failWith(const QString& error) {
    std::fprintf(stderr, "velmora: %s\n", error.toUtf8().constData());
    return 1;
}

int createDatabaseFromCommandLine(const QString& folder) {
    QString password, error;
    if (!readAdminPassword(&password))
        return 2;
    if (!CreateDataFolder(QDir::current().absoluteFilePath(folder), password, &error))
        return failWith(error);
    return 0;
}

// velmora --create-database --server: the server velmora.ini in the current
// folder names, which must hold an empty database.
int createServerDatabaseFromCommandLine() {
    const LocalSettings local = LocalSettings::load(QDir::currentPath());
    if (!local.onServer)
        return failWith(QStringLiteral("velmora.ini does not set database/engine=postgresql"));
    QString password, error;
    if (!readAdminPassword(&password))
        return 2;
    Database db(QStringLiteral("create-server"));
    if (!db.openServer(local.server, &error) || !CreateServerClinic(db, password, &error))
        return failWith(error);
    return 0;
}

// velmora --copy-database FOLDER --to-server: the clinic file in FOLDER onto
// the empty server velmora.ini in the current folder names.
int copyDatabaseFromCommandLine(const QString& folder) {
    const LocalSettings local = LocalSettings::load(QDir::currentPath());
    if (!local.onServer)
        return failWith(QStringLiteral("velmora.ini does not set database/engine=postgresql"));
    QString error;
    Database from(QStringLiteral("copy-from"));
    Database to(QStringLiteral("copy-to"));
    // The file gets what this version needs first, as any start would give it.
    if (!from.openFile(QDir(QDir::current().absoluteFilePath(folder)).filePath(DatabaseFileName()),
                       &error) ||
        !UpgradeClinicSchema(from, &error) || !to.openServer(local.server, &error))
        return failWith(error);
    const auto progress = [](const QString& table, int index, int count) {
        std::fprintf(stderr, "velmora: %d/%d %s\n", index + 1, count, table.toUtf8().constData());
    };
    if (!CopyClinicToServer(from, to, progress, &error))
        return failWith(error);
    std::fprintf(stderr, "velmora: copied and checked\n");
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    MakeNewFilesPrivate();
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--copy-database") {
            QCoreApplication core(argc, argv);
            if (i + 2 >= argc || std::string(argv[i + 2]) != "--to-server") {
                std::fprintf(stderr, "usage: velmora --copy-database FOLDER --to-server\n");
                return 2;
            }
            return copyDatabaseFromCommandLine(QString::fromLocal8Bit(argv[i + 1]));
        }
        if (std::string(argv[i]) == "--create-database") {
            QCoreApplication core(argc, argv);
            if (i + 1 >= argc) {
                std::fprintf(stderr, "usage: velmora --create-database DIR | --server  "
                                     "(password on standard input)\n");
                return 2;
            }
            if (std::string(argv[i + 1]) == "--server")
                return createServerDatabaseFromCommandLine();
            return createDatabaseFromCommandLine(QString::fromLocal8Bit(argv[i + 1]));
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora 2.0"));
    QApplication::setFont(QFont(QStringLiteral("Loma"), 11));

    const QString workingFolder = QDir::currentPath();
    Database db;
    Session session;
    QtDialogs dialogs;
    AppContext ctx{db, session, dialogs, workingFolder, LocalSettings::load(workingFolder), {}};
    db.setBusyTimeout(ctx.local.busyTimeoutMs);

    WindowRegistry registry;
    AddAppWindows(registry);
    AddRegistersWindows(registry);
    AddTreatmentWindows(registry);
    AddSalesWindows(registry);
    AddDevicesWindows(registry);
    AddStockWindows(registry);
    AddLabelsWindows(registry);
    AddAccountsWindows(registry);
    AddReportsWindows(registry);

    MainWindow window(ctx, registry);
    dialogs.setParent(&window);
    window.showMaximized();
    // Without a window manager (a bare X server) "maximised" is only a wish.
    if (QScreen* screen = window.screen())
        window.resize(screen->availableGeometry().size());
    // Start-up runs with the frame on screen so its questions have a parent;
    // a failure leaves the menu locked.
    StartWithSetup(workingFolder, db, session, dialogs);
    window.applyMenuRights();
    StartDamageCheck(ctx, &window);
    return app.exec();
}
