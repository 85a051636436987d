#pragma once

// The main window's entries as each login level finds them.

#include <QString>

class QMdiSubWindow;

namespace velmora {
class MainWindow;
struct Session;
} // namespace velmora

namespace velmora::test {

// The levels 0 (nobody logged in) to 5 at which a user can use the entry:
// one character a level, '1' where the entry and, when named, the menu that
// holds it are enabled. "011100": levels 1 to 3.
QString UsableLevels(MainWindow& window, Session& session, const QString& entry,
                     const QString& menu = {});

// Triggers the entry as a user of that level would and gives the frame it
// opened or brought to the front; null (and a warning) when the entry is
// missing or opens nothing.
QMdiSubWindow* OpenAsLevel(MainWindow& window, Session& session, const QString& entry, int level);

// Where the frame stands in the work area, for a failed check: "1,1 640x480 in 1278x800".
QString FramePlacement(const QMdiSubWindow* frame);

} // namespace velmora::test
