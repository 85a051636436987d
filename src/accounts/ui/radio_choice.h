#pragma once

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace velmora {

// A framed choice of radio buttons, one line: the type, the status filter
// and the status of the bill windows. Choices are numbered from 0.
class RadioChoice : public QGroupBox {
    Q_OBJECT
public:
    // `names` are the buttons' objectNames, in the order of `texts`.
    RadioChoice(const QString& title, const QStringList& texts, const QStringList& names,
                QWidget* parent = nullptr);

    int current() const;
    // Checks the choice without signalling `chosen`.
    void setCurrent(int index);

Q_SIGNALS:
    // The user checked another choice.
    void chosen(int index);

private:
    QButtonGroup* m_group = nullptr;
};

} // namespace velmora
