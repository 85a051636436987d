#pragma once

#include "tickets/ticket_buyer.h"
#include "tickets/ticket_types.h"

#include <QList>
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace velmora {

class Database;
class Dialogs;

// The buyer's boxes of a ticket window, read only: code and name, date of
// birth, age, sex, blood group, weight, height, allergy, the two address
// lines, province and telephone. The window lays them out; these fill them
// from the buyer's register.
class TicketBuyerBoxes {
public:
    // The code and name boxes take the window's own names (animalCodeEdit,
    // customerCodeEdit); the details are named alike in every window.
    TicketBuyerBoxes(const QString& codeName, const QString& nameName, QWidget* parent);

    QLineEdit* code() const { return m_code; }
    QLineEdit* name() const { return m_name; }
    QLineEdit* birth() const { return m_birth; }
    QLineEdit* age() const { return m_age; }
    QLineEdit* sex() const { return m_sex; }
    QLineEdit* blood() const { return m_blood; }
    QLineEdit* weight() const { return m_weight; }
    QLineEdit* height() const { return m_height; }
    QLineEdit* allergy() const { return m_allergy; }
    QLineEdit* address1() const { return m_address1; }
    QLineEdit* address2() const { return m_address2; }
    QLineEdit* province() const { return m_province; }
    QLineEdit* tel() const { return m_tel; }

    // Reads the buyer of that code from `table` and shows it. A buyer gone
    // from the register shows the code and what the stored ticket names
    // (`stored`; nothing when a buyer was just chosen). Returns what is shown.
    TicketBuyer show(Database& db, Dialogs& dialogs, const QString& table, const QString& code,
                     const TicketHeader* stored);
    void clear();
    // The buyer the user picked since the boxes last showed a stored ticket;
    // nothing while they show the stored ticket's own buyer. An issued ticket
    // keeps the names it was issued to unless another buyer is picked.
    const std::optional<TicketBuyer>& picked() const { return m_picked; }
    // Birth date, age and sex only: the buyer search was cancelled.
    void clearAge();
    // The age in whole years, for the drug labels; empty without a birth date.
    QString ageYears() const { return m_ageYears; }

private:
    QList<QLineEdit*> all() const;

    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_birth = nullptr;
    QLineEdit* m_age = nullptr;
    QLineEdit* m_sex = nullptr;
    QLineEdit* m_blood = nullptr;
    QLineEdit* m_weight = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_allergy = nullptr;
    QLineEdit* m_address1 = nullptr;
    QLineEdit* m_address2 = nullptr;
    QLineEdit* m_province = nullptr;
    QLineEdit* m_tel = nullptr;
    QString m_ageYears;
    std::optional<TicketBuyer> m_picked;
};

} // namespace velmora
