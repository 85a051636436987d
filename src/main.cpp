#include "accounts/ui/accounts_windows.h"
#include "app/startup.h"
#include "app/ui/app_windows.h"
#include "app/ui/main_window.h"
#include "app/ui/qt_dialogs.h"
#include "common/ui/window_registry.h"
#include "data/app_context.h"
#include "data/data_folder.h"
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
int createDatabaseFromCommandLine(const QString& folder) {
    std::string line;
    if (!std::getline(std::cin, line)) {
        std::fprintf(stderr, "velmora: no administrator password on standard input\n");
        return 2;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QString error;
    if (!CreateDataFolder(QDir::current().absoluteFilePath(folder), QString::fromStdString(line),
                          &error)) {
        std::fprintf(stderr, "velmora: %s\n", error.toUtf8().constData());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--create-database") {
            QCoreApplication core(argc, argv);
            if (i + 1 >= argc) {
                std::fprintf(
                    stderr, "usage: velmora --create-database DIR  (password on standard input)\n");
                return 2;
            }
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
    return app.exec();
}
