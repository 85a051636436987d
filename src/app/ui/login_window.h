/*
 * Declares the login window, which builds a login panel and a user panel and keeps the user list
 * and the shown index between calls. Its callers only construct it and read mode(); everything
 * else happens through its buttons.
 */
#pragma once

#include "app/users.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

struct AppContext;

// The login window: sets the session's user level and the menu rights; for a
// level-1 user it also adds and edits program users.
class LoginWindow : public QWidget {
    Q_OBJECT
public:
    explicit LoginWindow(AppContext& ctx, QWidget* parent = nullptr);

    QString mode() const { return m_mode; } // "normal", "add", "edit"

private:
    QWidget* buildLoginPanel();
    QGroupBox* buildUserPanel();

    void login();
    void logout();
    void setLevel(int level);

    void loadUsers(const QString& selectLogin = QString());
    void showUser();
    void setMode(const QString& mode);
    void addUser();
    void editUser();
    void saveUser();
    void cancelUser();
    void moveUser(int step);

    AppContext& m_ctx;
    // Starts as "normal", so mode() is valid before the user panel sets it.
    QString m_mode = QStringLiteral("normal");
    // Rows as last read by LoadUsers, in the order they were read.
    QList<UserRow> m_users;
    // -1 when no user is shown; otherwise an index into m_users.
    int m_current = -1;

    QLineEdit* m_loginName = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_loginButton = nullptr;
    QPushButton* m_goToWork = nullptr;
    QPushButton* m_logoutButton = nullptr;
    QLabel* m_greeting = nullptr;

    QGroupBox* m_userPanel = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_userLogin = nullptr;
    QLineEdit* m_newPassword = nullptr;
    QLineEdit* m_newPasswordAgain = nullptr;
    QComboBox* m_level = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_prior = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace velmora
