#pragma once

#include "common/ui/window_registry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;

namespace velmora {

struct AppContext;

// The frame of the whole program: a multiple-document window whose menu opens
// every other window inside it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(AppContext& ctx, WindowRegistry registry, QWidget* parent = nullptr);

    // Applies the menu table for `session.user_level`.
    void applyMenuRights();
    // Opens the window of a menu entry (or brings it to the front).
    QWidget* openEntry(const QString& entryId);
    QAction* action(const QString& id) const { return m_actions.value(id); }
    QMenu* menu(const QString& id) const { return m_menus.value(id); }
    QMdiArea* mdiArea() const { return m_mdi; }
    // Whether the exit sequence runs when the window closes (tests switch it off).
    void setExitBackupEnabled(bool enabled) { m_exitBackup = enabled; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void trigger(const QString& id);
    void openLocalPage(const QString& relativePath);

    AppContext& m_ctx;
    WindowRegistry m_registry;
    QMdiArea* m_mdi = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QPointer<QWidget>> m_open; // closed windows turn null
    bool m_exitBackup = true;
};

} // namespace velmora
