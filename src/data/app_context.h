#pragma once

#include "common/dialogs.h"
#include "data/database.h"
#include "data/server_address.h"
#include "data/session.h"

#include <QString>

#include <QStringList>
#include <functional>

namespace velmora {

// Settings of this installation that are not clinic data: kept in
// "velmora.ini" in the program's working folder.
struct LocalSettings {
    QString webAddress = QStringLiteral("www.velmora.co.th"); // product web site, HELP menu
    // web/address exactly as velmora.ini sets it, empty when it does not:
    // exported files carry only what the clinic configured.
    QString webAddressInIni;
    QString aboutLink = QStringLiteral("https://www.velmora.co.th");
    // Serial device for COM1..COM8 (index 0 = COM1).
    QStringList serialPorts;
    int busyTimeoutMs = 5000;
    // database/engine=postgresql: the clinic's data is on this server instead
    // of the file in the data folder.
    bool onServer = false;
    ServerAddress server;
    // The maker's contact line at the end of the main window's caption.
    QString makerContact;
    // print/slip_page=letter: slips print as their narrow column on Letter
    // sheets instead of an 80 mm roll (PageSetup::slip).
    bool slipOnLetter = false;

    static LocalSettings load(const QString& workingFolder);
};

// What every window gets at construction: no global singletons.
struct AppContext {
    Database& db;
    Session& session;
    Dialogs& dialogs;
    QString workingFolder; // where app_path.txt, help pages and the licence text live
    LocalSettings local;
    // Re-applies the main menu's states after `session.user_level` changed
    // (login, logout). Set by the main window.
    std::function<void()> applyMenuRights;
};

} // namespace velmora
