#pragma once

#include "registers/ui/register_window.h"

#include <QDate>

class QLabel;
class QPushButton;

namespace velmora {

class KindPanel;

// The animal register " ทะเบียนสัตว์": the register's boxes with the animal's
// age and picture beside them, the kind list, the envelope to the owner and
// the record card.
class AnimalWindow : public RegisterWindow {
    Q_OBJECT
public:
    explicit AnimalWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The record-card layout read when the window opened.
    QString cardType() const { return m_cardType; }
    // The day ages are counted to; today unless set.
    void setToday(const QDate& today) { m_today = today; }

protected:
    void open() override;
    void rowShown(const RegisterRecord& record) override;
    void applyOwnButtons(const RegisterButtonStates& states) override;

private:
    void onCard();
    void onKinds();
    void onKindBack();

    QString m_cardType;
    QDate m_today;
    QLabel* m_age = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pictureName = nullptr;
    QPushButton* m_kindButton = nullptr;
    KindPanel* m_kinds = nullptr;
};

} // namespace velmora
