/*
 * Creates thirteen read-only line edits for a ticket's buyer and fills them from one buyer record
 * in the register. When the code is gone from the register, it falls back to the stored ticket's
 * names. show() also records the age in years and whether the buyer was picked or stored; clear()
 * and clearAge() empty all or part of this. all() fixes the box order that show() fills by
 * position.
 */
#include "tickets/ui/ticket_buyer_boxes.h"

#include "common/dialogs.h"
#include "common/ui/widget_factory.h"

#include <QDate>
#include <QLineEdit>

namespace velmora {

namespace {

// The user cannot type here; only show() and the clear methods change the text.
QLineEdit* DisplayBox(const QString& objectName, QWidget* parent, int maxLength = 0) {
    QLineEdit* box = MakeLineEdit(objectName, parent, maxLength);
    box->setReadOnly(true);
    return box;
}

} // namespace

TicketBuyerBoxes::TicketBuyerBoxes(const QString& codeName, const QString& nameName,
                                   QWidget* parent)
    : m_code(DisplayBox(codeName, parent, 10)), m_name(DisplayBox(nameName, parent, 80)),
      m_birth(DisplayBox(QStringLiteral("birthEdit"), parent)),
      m_age(DisplayBox(QStringLiteral("ageEdit"), parent)),
      m_sex(DisplayBox(QStringLiteral("sexEdit"), parent)),
      m_blood(DisplayBox(QStringLiteral("bloodEdit"), parent)),
      m_weight(DisplayBox(QStringLiteral("weightEdit"), parent)),
      m_height(DisplayBox(QStringLiteral("heightEdit"), parent)),
      m_allergy(DisplayBox(QStringLiteral("allergyEdit"), parent)),
      m_address1(DisplayBox(QStringLiteral("address1Edit"), parent)),
      m_address2(DisplayBox(QStringLiteral("address2Edit"), parent)),
      m_province(DisplayBox(QStringLiteral("provinceEdit"), parent)),
      m_tel(DisplayBox(QStringLiteral("telEdit"), parent)) {}

QList<QLineEdit*> TicketBuyerBoxes::all() const {
    // This order must match the texts list in show(), which pairs boxes and values by index.
    return {m_code,   m_name,    m_birth,    m_age,      m_sex,      m_blood, m_weight,
            m_height, m_allergy, m_address1, m_address2, m_province, m_tel};
}

TicketBuyer TicketBuyerBoxes::show(Database& db, Dialogs& dialogs, const QString& table,
                                   const QString& code, const TicketHeader* stored) {
    std::optional<TicketBuyer> found;
    QString error;
    // A failed read is reported but does not stop the method: the boxes still show the fallback
    // below.
    if (!ReadTicketBuyer(db, table, code, &found, &error))
        dialogs.error(error);
    TicketBuyer buyer = found.value_or(TicketBuyer());
    if (!found) {
        // A buyer gone from the register: the ticket still names it.
        buyer.code = code;
        if (stored) {
            buyer.name = stored->custName;
            buyer.owner = stored->custOwner;
            buyer.card = stored->custCard;
        }
    }
    // Age is counted against today's date, so the same ticket can show a different age on a later
    // day.
    const BuyerAge age = TicketBuyerAge(QDate::currentDate(), buyer.birth);
    const QList<QString> texts = {buyer.code,    buyer.name,     buyer.birth,    age.yearsMonths,
                                  buyer.sex,     buyer.blood,    buyer.weight,   buyer.height,
                                  buyer.allergy, buyer.address1, buyer.address2, buyer.province,
                                  buyer.tel};
    const QList<QLineEdit*> boxes = all();
    for (int i = 0; i < boxes.size(); ++i) {
        boxes.at(i)->setText(texts.at(i));
        // A long name or address shows its beginning, not its end.
        boxes.at(i)->setCursorPosition(0);
    }
    m_ageYears = age.years;
    // With a stored ticket the buyer is the ticket's own, so nothing counts as picked; without
    // one, the caller has just chosen this buyer.
    if (stored)
        m_picked.reset();
    else
        m_picked = buyer;
    return buyer;
}

void TicketBuyerBoxes::clear() {
    for (QLineEdit* box : all())
        box->clear();
    m_ageYears.clear();
    m_picked.reset();
}

// Code and name stay, and the picked buyer is kept.
void TicketBuyerBoxes::clearAge() {
    m_birth->clear();
    m_age->clear();
    m_sex->clear();
    m_ageYears.clear();
}

} // namespace velmora
