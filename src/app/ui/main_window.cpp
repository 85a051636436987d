/*
 * Builds the menu bar from MainMenuDefs, opens child windows in an MDI area through the window
 * registry, and enables entries by the session's user level. The constructor gives applyMenuRights
 * to the context as a hook, so other windows, such as login, can refresh the menu after the level
 * changes. A menu trigger either runs a built-in action (exit, logout, manual, web site) or goes
 * to openEntry. openEntry brings an open window to the front unless the entry opens a new window
 * each time. Closing may run the exit backup before it closes all child windows.
 */
#include "app/ui/main_window.h"

#include "app/main_menu.h"
#include "app/startup.h"
#include "data/app_context.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

namespace velmora {

namespace {

// The picture entry at the left of the menu bar: a green cross, the sign of a clinic.
QIcon clinicIcon() {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x8b, 0x57));
    p.drawRoundedRect(QRectF(8, 2, 8, 20), 2, 2);
    p.drawRoundedRect(QRectF(2, 8, 20, 8), 2, 2);
    return QIcon(pixmap);
}

} // namespace

// The registry moved in here also decides which entries can be enabled at all.
MainWindow::MainWindow(AppContext& ctx, WindowRegistry registry, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_registry(std::move(registry)) {
    setObjectName(QStringLiteral("TPservice"));
    setWindowTitle(MainWindowCaption(m_ctx.local.makerContact));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(0xc0, 0xc0, 0xc0)); // silver
    setCentralWidget(m_mdi);
    buildMenus();
    m_ctx.applyMenuRights = [this] { applyMenuRights(); };
    applyMenuRights();
}

void MainWindow::buildMenus() {
    for (const MenuDef& def : MainMenuDefs()) {
        // The picture menu becomes a single icon action on the bar. It takes the id of its first
        // entry and opens the product page.
        if (def.id == QLatin1String("pictureMenu")) {
            auto* act = new QAction(clinicIcon(), QString(), this);
            act->setObjectName(def.entries.first().id);
            connect(act, &QAction::triggered, this,
                    [this] { openLocalPage(QStringLiteral("Product/product.html")); });
            menuBar()->addAction(act);
            m_actions.insert(act->objectName(), act);
            continue;
        }
        QMenu* menu = menuBar()->addMenu(def.caption);
        menu->setObjectName(def.id);
        m_menus.insert(def.id, menu);
        for (const MenuEntryDef& entry : def.entries) {
            // An entry with an empty id stands for a separator.
            if (entry.id.isEmpty()) {
                menu->addSeparator();
                continue;
            }
            QString caption = entry.caption;
            // The web site entry shows the address after its caption.
            if (entry.id == QLatin1String("webSiteAction"))
                caption += QLatin1Char(' ') + m_ctx.local.webAddress;
            QAction* act = menu->addAction(caption);
            act->setObjectName(entry.id);
            const QString id = entry.id;
            // The id is copied so each lambda keeps its own.
            connect(act, &QAction::triggered, this, [this, id] { trigger(id); });
            m_actions.insert(id, act);
        }
    }
}

void MainWindow::applyMenuRights() {
    const QHash<QString, bool> states = MenuStatesForLevel(m_ctx.session.user_level);
    // Entries that act without a child window of their own.
    static const QStringList builtIn = {
        QStringLiteral("productPageAction"), QStringLiteral("logoutAction"),
        QStringLiteral("exitAction"), QStringLiteral("manualAction"),
        QStringLiteral("webSiteAction")};
    for (auto it = m_menus.cbegin(); it != m_menus.cend(); ++it)
        it.value()->menuAction()->setEnabled(states.value(it.key(), true));
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const bool available = builtIn.contains(it.key()) || m_registry.contains(it.key());
        // An action is enabled only if it is built in or registered, and its level state allows
        // it. An id that is in neither list stays disabled at every level.
        it.value()->setEnabled(available && states.value(it.key(), true));
    }
}

void MainWindow::trigger(const QString& id) {
    if (id == QLatin1String("exitAction")) {
        close();
    } else if (id == QLatin1String("logoutAction")) {
        // Menu logout only drops the level and refreshes the menu; it opens and closes no window.
        m_ctx.session.user_level = 0;
        applyMenuRights();
    } else if (id == QLatin1String("manualAction")) {
        openLocalPage(QStringLiteral("clinic_book/index.html"));
    } else if (id == QLatin1String("webSiteAction")) {
        QDesktopServices::openUrl(QUrl::fromUserInput(m_ctx.local.webAddress));
    } else {
        openEntry(id);
    }
}

// Returns the window brought to the front, the new window, or nullptr when there is no factory or
// the factory gives none.
QWidget* MainWindow::openEntry(const QString& entryId) {
    // A visit or sale entry always opens another window; the rest come to the front.
    QWidget* existing = OpensNewWindowEachTime(entryId) ? nullptr : m_open.value(entryId);
    if (existing) {
        // The same window again: bring it to the front rather than open a second.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(existing->parentWidget())) {
            m_mdi->setActiveSubWindow(sub);
            return existing;
        }
    }
    const WindowFactory factory = m_registry.value(entryId);
    if (!factory)
        return nullptr;
    // Session values are set before the factory runs, so the new window can read them in its
    // constructor.
    ApplyEntrySessionValues(entryId, m_ctx.session);
    QWidget* window = factory(m_ctx);
    if (!window)
        return nullptr;
    // Both the window and its frame are deleted when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A later window for the same id replaces the earlier one in m_open.
    m_open.insert(entryId, window);
    window->show();
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    return window;
}

void MainWindow::openLocalPage(const QString& relativePath) {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QDir(m_ctx.workingFolder).filePath(relativePath)));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The backup runs only when m_exitBackup is set, and before the child windows get their own
    // close events.
    if (m_exitBackup)
        RunExitBackup(m_ctx.db, m_ctx.session, m_ctx.dialogs, QDate::currentDate());
    m_mdi->closeAllSubWindows();
    event->accept();
}

} // namespace velmora
