#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

// Where a supervisor gives a user without the right to change received lines
// that right: name and a masked password, "เข้าใช้งาน" and "เลิก"; once
// granted, only "สิ้นสุดอำนาจแก้ไข" to end it.
class SupervisorPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit SupervisorPanel(QWidget* parent = nullptr);

    // Empty name and password boxes, the cursor in the name.
    void askLogin();
    // The right is granted: the boxes go, ending it is offered.
    void showGranted();

Q_SIGNALS:
    void loginRequested(const QString& loginName, const QString& password);
    // "เลิก" or "สิ้นสุดอำนาจแก้ไข".
    void withdrawRequested();

private:
    QLabel* m_nameLabel = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_login = nullptr;
    QPushButton* m_quit = nullptr;
    QPushButton* m_end = nullptr;
    QList<QWidget*> m_loginWidgets; // shown while asking
};

} // namespace velmora
