/*
 * Creates the common widgets with a parent and an object name, applying optional behaviour. A line
 * edit's length goes through LimitToColumn, and the password edit is built on top of MakeLineEdit.
 */
#include "common/ui/widget_factory.h"

#include "common/ui/column_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

QPushButton* MakeButton(const QString& caption, const QString& objectName, QWidget* parent,
                        bool enterPresses) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // With autoDefault, Enter presses the button while it has focus.
    if (enterPresses)
        b->setAutoDefault(true);
    return b;
}

QLineEdit* MakeLineEdit(const QString& objectName, QWidget* parent, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    // A maxLength of 0 or less installs no validator and sets no tooltip.
    LimitToColumn(e, maxLength);
    return e;
}

QLineEdit* MakePasswordEdit(const QString& objectName, QWidget* parent, int maxLength) {
    QLineEdit* e = MakeLineEdit(objectName, parent, maxLength);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

QComboBox* MakeCombo(const QString& objectName, const QStringList& items, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->addItems(items);
    return c;
}

} // namespace velmora
