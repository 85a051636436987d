/*
 * Declares the Dialogs implementation built on Qt message boxes; the widget given to the
 * constructor or to setParent is only a fallback parent, used when the application has no active
 * window.
 */
#pragma once

#include "common/dialogs.h"

class QWidget;

namespace velmora {

// Message boxes of the running program, in Thai, over the active window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void information(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    void failure(const QString& text, const QString& details) override;
    bool question(const QString& text, DefaultAnswer byDefault = DefaultAnswer::No) override;
    bool textInput(const QString& title, const QString& label, QString* value,
                   bool password) override;

private:
    QWidget* parentWidget() const;
    QWidget* m_parent = nullptr;
};

} // namespace velmora
