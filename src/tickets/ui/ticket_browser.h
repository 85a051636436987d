#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// The browsing set of a ticket window: the voucher numbers of its series in
// order, and the one shown.
class TicketBrowser {
public:
    // A new set, standing on its last ticket.
    void setKeys(const QStringList& keys);
    const QStringList& keys() const { return m_keys; }
    bool isEmpty() const { return m_keys.isEmpty(); }
    int index() const { return m_index; }
    // The shown voucher number; empty for an empty set.
    QString current() const;

    void moveTo(int index);
    void previous() { moveTo(m_index - 1); }
    void next() { moveTo(m_index + 1); }
    void last() { moveTo(int(m_keys.size()) - 1); }
    // Stands on that exact number; false (and stays) when the set has none.
    bool locate(const QString& key);
    // The first number beginning with the text; -1 when none.
    int findBeginning(const QString& text) const;

private:
    QStringList m_keys;
    int m_index = -1;
};

} // namespace velmora
