/*
 * Checks a login against the stored users, sets the session's level and the menu rights, and for a
 * level-1 user opens a panel to browse, add and edit users. Login and logout both go through
 * setLevel, which writes the level to the session and calls the context's applyMenuRights hook so
 * the menu matches. The user panel keeps the loaded list in m_users, with m_current as the row on
 * show. Its modes are "normal" for browsing and "add" or "edit", in which save sends the typed
 * entry and the session level to AddUser or UpdateUser. On success the list is read again and the
 * saved login is selected.
 */
#include "app/ui/login_window.h"

#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/schema.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

LoginWindow::LoginWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("Tpasswd"));
    setWindowTitle(QStringLiteral(" รหัสผ่าน"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildLoginPanel(), 0, Qt::AlignTop);
    layout->addWidget(buildUserPanel(), 0, Qt::AlignTop);
    PlaceOnFirstShow(this, 100, 150);

    // Opening the window logs the previous user out, menu included, so that
    // the session's level and the menu never disagree while it is shown.
    setLevel(0);
    // Until someone logs in, Login is the only working button; go-to-work, the greeting and the
    // user panel appear only after a successful login.
    m_loginButton->setEnabled(true);
    m_logoutButton->setEnabled(false);
    m_userPanel->hide();
    m_greeting->hide();
    m_goToWork->hide();
    m_loginName->setFocus();
}

QWidget* LoginWindow::buildLoginPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("loginPanel"));
    auto* form = new QFormLayout;
    // Sized from the same market column as the user panel's login box.
    m_loginName = MakeLineEdit(QStringLiteral("loginNameEdit"), panel,
                               ColumnWidth(QStringLiteral("market"), QStringLiteral("USRNAME")));
    m_password = MakePasswordEdit(QStringLiteral("passwordEdit"), panel);
    form->addRow(QStringLiteral("User Name"), m_loginName);
    form->addRow(QStringLiteral("Password"), m_password);

    m_loginButton = MakeButton(QStringLiteral("Login"), QStringLiteral("loginButton"), panel, true);
    m_goToWork =
        MakeButton(QStringLiteral("เข้าที่ทำงาน"), QStringLiteral("goToWorkButton"), panel, true);
    m_logoutButton =
        MakeButton(QStringLiteral("Logout"), QStringLiteral("logoutButton"), panel, true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_loginButton);
    buttons->addWidget(m_goToWork);
    buttons->addWidget(m_logoutButton);

    m_greeting = new QLabel(panel);
    m_greeting->setObjectName(QStringLiteral("greetingLabel"));

    auto* v = new QVBoxLayout(panel);
    v->addLayout(form);
    v->addLayout(buttons);
    v->addWidget(m_greeting);
    v->addStretch();

    MoveFocusOnEnter({m_loginName, m_password, m_loginButton});
    connect(m_loginButton, &QPushButton::clicked, this, &LoginWindow::login);
    // Go-to-work only closes this window; the level set at login stays.
    connect(m_goToWork, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    connect(m_logoutButton, &QPushButton::clicked, this, &LoginWindow::logout);
    return panel;
}

QGroupBox* LoginWindow::buildUserPanel() {
    m_userPanel = new QGroupBox(QStringLiteral(" เพิ่ม - แก้ไข ข้อมูลผู้ใช้งาน "), this);
    m_userPanel->setObjectName(QStringLiteral("usersGroup"));
    m_name = MakeLineEdit(QStringLiteral("nameEdit"), m_userPanel,
                          ColumnWidth(QStringLiteral("market"), QStringLiteral("NAME")));
    m_userLogin = MakeLineEdit(QStringLiteral("userLoginEdit"), m_userPanel,
                               ColumnWidth(QStringLiteral("market"), QStringLiteral("USRNAME")));
    m_newPassword = MakePasswordEdit(QStringLiteral("newPasswordEdit"), m_userPanel);
    m_newPasswordAgain = MakePasswordEdit(QStringLiteral("newPasswordAgainEdit"), m_userPanel);
    m_level = new QComboBox(m_userPanel);
    m_level->setObjectName(QStringLiteral("levelCombo"));
    // Each item holds its level as data, so findData maps a stored level 1..5 back to a row; any
    // other level gives -1, which leaves the combo blank.
    for (int level = 1; level <= 5; ++level)
        m_level->addItem(QString::number(level), level);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ชื่อตำแหน่ง"), m_name);
    form->addRow(QStringLiteral("User Name"), m_userLogin);
    form->addRow(QStringLiteral("Password"), m_newPassword);
    form->addRow(QStringLiteral("Password (อีกครั้ง)"), m_newPasswordAgain);
    form->addRow(QStringLiteral("ระดับ"), m_level);
    auto* legend = new QLabel(
        QStringLiteral("1  Admin    2 หัวหน้างาน ..3...4.... 5 พนักงานหน้า Counter "), m_userPanel);
    legend->setObjectName(QStringLiteral("levelsLabel"));

    m_add = MakeButton(QStringLiteral("เพิ่ม"), QStringLiteral("addButton"), m_userPanel, true);
    m_edit = MakeButton(QStringLiteral("แก้ไข"), QStringLiteral("editButton"), m_userPanel, true);
    m_prior = MakeButton(QStringLiteral("<"), QStringLiteral("priorButton"), m_userPanel, true);
    m_prior->setToolTip(QStringLiteral("ผู้ใช้ก่อนหน้า"));
    m_next = MakeButton(QStringLiteral(">"), QStringLiteral("nextButton"), m_userPanel, true);
    m_next->setToolTip(QStringLiteral("ผู้ใช้ถัดไป"));
    m_save = MakeButton(QStringLiteral("บันทึก"), QStringLiteral("saveButton"), m_userPanel, true);
    m_cancel =
        MakeButton(QStringLiteral("ยกเลิก"), QStringLiteral("cancelButton"), m_userPanel, true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_add, m_edit, m_prior, m_next, m_save, m_cancel})
        buttons->addWidget(b);

    auto* v = new QVBoxLayout(m_userPanel);
    v->addLayout(form);
    v->addWidget(legend);
    v->addLayout(buttons);

    MoveFocusOnEnter({m_name, m_userLogin, m_newPassword, m_newPasswordAgain, m_level, m_save});
    connect(m_add, &QPushButton::clicked, this, &LoginWindow::addUser);
    connect(m_edit, &QPushButton::clicked, this, &LoginWindow::editUser);
    connect(m_save, &QPushButton::clicked, this, &LoginWindow::saveUser);
    connect(m_cancel, &QPushButton::clicked, this, &LoginWindow::cancelUser);
    connect(m_prior, &QPushButton::clicked, this, [this] { moveUser(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { moveUser(1); });
    // The panel starts in browsing with an empty list; loadUsers fills it only after a level-1
    // login.
    setMode(QStringLiteral("normal"));
    return m_userPanel;
}

// The hook is empty until a main window sets it; without it only the session changes.
void LoginWindow::setLevel(int level) {
    m_ctx.session.user_level = level;
    if (m_ctx.applyMenuRights)
        m_ctx.applyMenuRights();
}

void LoginWindow::login() {
    QString error;
    // No match with an empty error means a wrong name or password; no match with an error text
    // means the lookup itself failed.
    const std::optional<UserMatch> match =
        CheckUserPassword(m_ctx.db, m_loginName->text(), m_password->text(), &error);
    // A user whose level is outside 1..5 logs in as nobody.
    const int level = match ? match->level : 0;
    setLevel(level);
    // The failure log names who was working.
    m_ctx.db.setLogUser(level > 0 ? match->name : QString());
    // On success the typed name and password are cleared. On failure the name is selected so it
    // can be typed again.
    if (level > 0) {
        m_logoutButton->setEnabled(true);
        m_goToWork->show();
        m_greeting->setText(QStringLiteral("Hello ") + match->name);
        m_greeting->show();
        m_loginName->clear();
        m_password->clear();
        m_goToWork->setFocus();
    } else {
        if (!match && !error.isEmpty())
            m_ctx.dialogs.error(error); // the database, not a wrong password
        m_logoutButton->setEnabled(false);
        m_goToWork->hide();
        m_greeting->clear();
        m_loginName->setFocus();
        m_loginName->selectAll();
    }
    // Only level 1 sees the user panel. Any other result hides it, including a failed login that
    // follows an admin's.
    if (level == 1) {
        loadUsers();
        setMode(QStringLiteral("normal"));
        m_userPanel->show();
    } else {
        m_userPanel->hide();
    }
    // Showing or hiding the panel changes the size the window needs, so the frame is fitted again.
    FitWindowFrame(this);
}

// Unlike opening the window, which only resets the level, logout also clears the log user and
// closes the window.
void LoginWindow::logout() {
    setLevel(0);
    m_ctx.db.setLogUser(QString());
    CloseWindowFrame(this);
}

// m_current is reset after the load, whether or not it failed. Example: with rows "a", "nurse",
// "b", "nurse" and selectLogin "nurse", the loop leaves m_current at 3.
void LoginWindow::loadUsers(const QString& selectLogin) {
    QString error;
    if (!LoadUsers(m_ctx.db, &m_users, &error))
        m_ctx.dialogs.error(error);
    m_current = m_users.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_users.size(); ++i)
        if (!selectLogin.isEmpty() && m_users.at(i).loginName == selectLogin)
            m_current = i; // the last one: a new row is read last
    showUser();
}

// An index outside m_users clears every box and blanks the combo. The password boxes are always
// cleared, so stored passwords are never shown.
void LoginWindow::showUser() {
    const bool any = m_current >= 0 && m_current < m_users.size();
    m_name->setText(any ? m_users.at(m_current).name : QString());
    m_userLogin->setText(any ? m_users.at(m_current).loginName : QString());
    m_newPassword->clear();
    m_newPasswordAgain->clear();
    m_level->setCurrentIndex(any ? m_level->findData(m_users.at(m_current).level) : -1);
}

// Edit also needs a non-empty list, while Add is always allowed when browsing.
void LoginWindow::setMode(const QString& mode) {
    m_mode = mode;
    const bool browsing = mode == QLatin1String("normal");
    m_add->setEnabled(browsing);
    m_edit->setEnabled(browsing && !m_users.isEmpty());
    m_prior->setEnabled(browsing);
    m_next->setEnabled(browsing);
    m_save->setEnabled(!browsing);
    m_cancel->setEnabled(!browsing);
    SetBoxesWritable({m_name, m_userLogin, m_newPassword, m_newPasswordAgain, m_level}, !browsing);
}

void LoginWindow::addUser() {
    setMode(QStringLiteral("add"));
    m_name->clear();
    m_userLogin->clear();
    m_newPassword->clear();
    m_newPasswordAgain->clear();
    m_level->setCurrentIndex(m_level->findData(5)); // least rights until chosen
    m_name->setFocus();
}

// Showing the row again starts the edit with empty password boxes; whatever is typed in them goes
// out with the entry.
void LoginWindow::editUser() {
    if (m_current < 0)
        return;
    setMode(QStringLiteral("edit"));
    showUser();
    m_name->setFocus();
}

void LoginWindow::saveUser() {
    // With no item chosen, currentData is invalid and toInt gives 0 as the level.
    const UserEntry entry{m_name->text(), m_userLogin->text(), m_newPassword->text(),
                          m_newPasswordAgain->text(), m_level->currentData().toInt()};
    const int level = m_ctx.session.user_level;
    // The session level goes with the call so the store can answer NotAdministrator. In edit mode,
    // the row on show as last loaded is passed as the one being changed.
    const SaveUserResult result = m_mode == QLatin1String("add")
                                      ? AddUser(m_ctx.db, level, entry)
                                      : UpdateUser(m_ctx.db, level, m_users.at(m_current), entry);
    using S = SaveUserResult::Status;
    switch (result.status) {
    case S::Saved:
        // The list is read again so the panel shows the stored row, selected by the trimmed login
        // name.
        loadUsers(entry.loginName.trimmed());
        setMode(QStringLiteral("normal"));
        return;
    // No message is shown here; only the cursor moves to the first password box.
    case S::PasswordsDiffer:
        m_newPassword->setFocus();
        return;
    case S::NeedsPassword:
        m_ctx.dialogs.warning(result.message);
        m_newPassword->setFocus();
        return;
    case S::NeedsLoginName:
    case S::LoginNameTaken:
        m_ctx.dialogs.warning(result.message);
        m_userLogin->setFocus();
        return;
    case S::NeedsLevel:
    case S::LastAdministrator:
        m_ctx.dialogs.warning(result.message);
        m_level->setFocus();
        return;
    // The typed entry is dropped and the panel goes back to browsing the row on show.
    case S::NotAdministrator:
        m_ctx.dialogs.warning(result.message);
        cancelUser();
        return;
    // The panel stays in add or edit with the typed values, so the user can try again.
    case S::Failed:
        if (result.failure.kind != FailureKind::None)
            ShowFailure(m_ctx.dialogs, m_ctx.db, result.failure, result.message);
        else
            m_ctx.dialogs.error(result.message);
        return;
    }
}

void LoginWindow::cancelUser() {
    setMode(QStringLiteral("normal"));
    showUser();
}

// The step is clamped to the list. Example: with 3 users, at index 2 and step +1, qBound(0, 3, 2)
// keeps 2.
void LoginWindow::moveUser(int step) {
    if (m_users.isEmpty())
        return;
    m_current = qBound(0, m_current + step, int(m_users.size()) - 1);
    showUser();
}

} // namespace velmora
