/*
 * Drives the main window's menu rights from tests by setting the session's user level and
 * reapplying the rights. UsableLevels samples levels 0 to 5 into a six-character string, and
 * OpenAsLevel sets one level and triggers the entry. Both leave session.user_level at the last
 * level they set, so a later check needing another level must set it again. FramePlacement
 * describes where a frame ended up.
 */
#include "support/menu_levels.h"

#include "app/ui/main_window.h"
#include "data/session.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace velmora::test {

QString UsableLevels(MainWindow& window, Session& session, const QString& entry,
                     const QString& menu) {
    QAction* action = window.action(entry);
    // An empty menu name means only the entry itself is checked.
    QMenu* holder = menu.isEmpty() ? nullptr : window.menu(menu);
    if (!action || (!menu.isEmpty() && !holder))
        return QStringLiteral("no entry %1 in menu %2").arg(entry, menu);
    QString levels;
    // Always six characters, with the character at index i for level i. applyMenuRights() runs
    // after each change so the enabled states read next belong to that level.
    for (int level = 0; level <= 5; ++level) {
        session.user_level = level;
        window.applyMenuRights();
        // An enabled entry inside a disabled menu cannot be reached, so both must be enabled.
        const bool usable = action->isEnabled() && (!holder || holder->menuAction()->isEnabled());
        levels += usable ? QLatin1Char('1') : QLatin1Char('0');
    }
    return levels;
}

QMdiSubWindow* OpenAsLevel(MainWindow& window, Session& session, const QString& entry, int level) {
    QAction* action = window.action(entry);
    if (!action) {
        qWarning("no entry %s", qPrintable(entry));
        return nullptr;
    }
    session.user_level = level;
    window.applyMenuRights();
    action->trigger();
    // A main window never shown has no active frame: the newest is the one.
    QMdiSubWindow* frame = window.mdiArea()->activeSubWindow();
    // Creation order puts the newest frame last.
    const QList<QMdiSubWindow*> open = window.mdiArea()->subWindowList(QMdiArea::CreationOrder);
    if (!frame && !open.isEmpty())
        frame = open.last();
    if (!frame)
        qWarning("%s opened nothing", qPrintable(entry));
    return frame;
}

QString FramePlacement(const QMdiSubWindow* frame) {
    // A frame outside any area reports the area as 0x0.
    const QWidget* area = frame->mdiArea() ? frame->mdiArea()->viewport() : nullptr;
    return QStringLiteral("%1,%2 %3x%4 in %5x%6")
        .arg(frame->x())
        .arg(frame->y())
        .arg(frame->width())
        .arg(frame->height())
        .arg(area ? area->width() : 0)
        .arg(area ? area->height() : 0);
}

} // namespace velmora::test
