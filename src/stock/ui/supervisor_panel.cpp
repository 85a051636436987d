/*
 * Builds the supervisor's grant panel and switches it between two states. askLogin shows the name
 * and password boxes with their two buttons and hides the end button; showGranted does the
 * reverse. The login button emits loginRequested with the typed name and password. The quit and
 * end buttons both emit withdrawRequested, so the receiver can tell them apart only by which state
 * it last put the panel in.
 */
#include "stock/ui/supervisor_panel.h"

#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/schema.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

SupervisorPanel::SupervisorPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("supervisorPanel"));
    auto* layout = new QGridLayout(this);
    m_nameLabel = new QLabel(QStringLiteral("ชื่อผู้ใช้งาน"), this);
    m_name = MakeLineEdit(QStringLiteral("supervisorNameEdit"), this,
                          ColumnWidth(QStringLiteral("market"), QStringLiteral("USRNAME")));
    m_passwordLabel = new QLabel(QStringLiteral("รหัสผ่าน"), this);
    m_password = MakePasswordEdit(QStringLiteral("supervisorPasswordEdit"), this);
    m_login =
        MakeButton(QStringLiteral("เข้าใช้งาน"), QStringLiteral("supervisorLoginButton"), this, true);
    m_quit = MakeButton(QStringLiteral("เลิก"), QStringLiteral("supervisorQuitButton"), this, true);
    m_end = MakeButton(QStringLiteral("สิ้นสุดอำนาจแก้ไข"), QStringLiteral("endAuthorityButton"), this,
                       true);
    layout->addWidget(m_nameLabel, 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(m_passwordLabel, 1, 0);
    layout->addWidget(m_password, 1, 1);
    layout->addWidget(m_login, 2, 0);
    layout->addWidget(m_quit, 2, 1);
    // The end button spans both columns of the last row.
    layout->addWidget(m_end, 3, 0, 1, 2);
    // These are exactly the widgets askLogin shows and showGranted hides; m_end is kept out
    // because it is always toggled the other way.
    m_loginWidgets = {m_nameLabel, m_name, m_passwordLabel, m_password, m_login, m_quit};
    // Enter is chained through the name box, then the password box, then the login button, in that
    // order.
    MoveFocusOnEnter({m_name, m_password, m_login});

    connect(m_login, &QPushButton::clicked, this,
            [this] { Q_EMIT loginRequested(m_name->text(), m_password->text()); });
    connect(m_quit, &QPushButton::clicked, this, &SupervisorPanel::withdrawRequested);
    connect(m_end, &QPushButton::clicked, this, &SupervisorPanel::withdrawRequested);
}

void SupervisorPanel::askLogin() {
    for (QWidget* w : m_loginWidgets)
        w->show();
    m_end->hide();
    // Both boxes are cleared on every ask, so text from an earlier attempt never carries into the
    // next one.
    m_name->clear();
    m_password->clear();
    show();
    // The cursor starts in the name box each time the panel asks.
    m_name->setFocus(Qt::OtherFocusReason);
}

void SupervisorPanel::showGranted() {
    for (QWidget* w : m_loginWidgets)
        w->hide();
    // The typed password does not stay in the window.
    m_password->clear();
    m_end->show();
    show();
}

} // namespace velmora
