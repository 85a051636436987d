/*
 * Lays out a line of radio buttons in a group box, numbered by position in a QButtonGroup, and
 * turns a user's check into the chosen signal.
 */
#include "accounts/ui/radio_choice.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace velmora {

RadioChoice::RadioChoice(const QString& title, const QStringList& texts, const QStringList& names,
                         QWidget* parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts.at(i), this);
        button->setObjectName(names.value(i));
        // The id is the button's position, which current and setCurrent use.
        m_group->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch();
    if (!texts.isEmpty())
        m_group->button(0)->setChecked(true);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // idToggled also fires for the button losing its check, so only the gained check signals,
        // and nothing signals while setCurrent blocks.
        if (checked && !signalsBlocked())
            Q_EMIT chosen(id);
    });
}

int RadioChoice::current() const {
    return m_group->checkedId();
}

void RadioChoice::setCurrent(int index) {
    const QSignalBlocker block(this);
    if (QAbstractButton* b = m_group->button(index))
        b->setChecked(true);
}

} // namespace velmora
