/*
 * Implements the Dialogs interface with modal Qt boxes that all share one window title and open
 * over the active window, falling back to the stored parent. failure adds a details pane with a
 * fixed caption, question turns a Yes/No box into a bool, and textInput changes the caller's
 * string only when the dialog is accepted.
 */
#include "app/ui/qt_dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace velmora {

namespace {
const QString kTitle = QStringLiteral("Velmora 2.0");
}

// When no window of the application is active, m_parent is used; if that is null too, the box
// opens without a parent.
QWidget* QtDialogs::parentWidget() const {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return m_parent;
}

void QtDialogs::information(const QString& text) {
    QMessageBox::information(parentWidget(), kTitle, text);
}

void QtDialogs::warning(const QString& text) {
    QMessageBox::warning(parentWidget(), kTitle, text);
}

void QtDialogs::error(const QString& text) {
    QMessageBox::critical(parentWidget(), kTitle, text);
}

void QtDialogs::failure(const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok, parentWidget());
    if (!details.isEmpty()) {
        box.setDetailedText(details);
        // Qt's own caption is English and changes on each click; ours stays.
        const QString caption = QStringLiteral("รายละเอียด");
        // QMessageBox adds the details toggle with ActionRole, so the Ok button, which has
        // AcceptRole, keeps its own text.
        for (QAbstractButton* button : box.buttons()) {
            if (box.buttonRole(button) != QMessageBox::ActionRole)
                continue;
            button->setText(caption);
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [button, caption] { button->setText(caption); });
        }
    }
    box.exec();
}

// Escape or closing the box counts as No; byDefault only picks the button that Enter presses.
bool QtDialogs::question(const QString& text, DefaultAnswer byDefault) {
    return QMessageBox::question(parentWidget(), kTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 byDefault == DefaultAnswer::Yes
                                     ? QMessageBox::Yes
                                     : QMessageBox::No) == QMessageBox::Yes;
}

// value must not be null: it seeds the box and is overwritten only on OK, so a cancel leaves the
// caller's text as it was.
bool QtDialogs::textInput(const QString& title, const QString& label, QString* value,
                          bool password) {
    QInputDialog dialog(parentWidget());
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(*value);
    dialog.setMinimumWidth(480); // room for a whole folder path
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *value = dialog.textValue();
    return true;
}

} // namespace velmora
