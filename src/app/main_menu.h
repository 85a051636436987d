#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace velmora {

struct Session;

// One entry of the main menu bar. `id` is the action's objectName; a menu's
// own id ends with "Menu".
struct MenuEntryDef {
    QString id;
    QString caption;
};

struct MenuDef {
    QString id;
    QString caption;
    QList<MenuEntryDef> entries; // an empty id is a separator
};

// The menu bar from left to right (the picture entry first).
const QList<MenuDef>& MainMenuDefs();

// " Keltrin Velmora 2.0   < โปรแกรมบริหารสถานพยาบาลสัตว์ >   " and the maker's
// contact line from the local settings (nothing when it is empty).
QString MainWindowCaption(const QString& makerContact);

// Enabled state of every menu and entry for a user level (0 = nobody logged
// in). The one table that start-up, login and logout all apply.
QHash<QString, bool> MenuStatesForLevel(int level);

// Whether each use of the entry opens another window (a clinic keeps several
// visits or sales open side by side) rather than bringing its open one forward.
bool OpensNewWindowEachTime(const QString& entryId);

// Sets the session value an entry hands to its window (document_mode and the
// like) just before the window opens.
void ApplyEntrySessionValues(const QString& entryId, Session& session);

} // namespace velmora
