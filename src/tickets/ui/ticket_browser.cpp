/*
 * Keeps an ordered list of voucher numbers and the index of the one shown, which is -1 only while
 * the list is empty; every move is clamped into range.
 */
#include "tickets/ui/ticket_browser.h"

namespace velmora {

void TicketBrowser::setKeys(const QStringList& keys) {
    m_keys = keys;
    // With no keys the -1 makes current() empty, and moves do nothing until keys come.
    m_index = int(m_keys.size()) - 1;
}

QString TicketBrowser::current() const {
    return m_index >= 0 && m_index < m_keys.size() ? m_keys.at(m_index) : QString();
}

void TicketBrowser::moveTo(int index) {
    if (m_keys.isEmpty())
        return;
    // Example: next() on the last of 5 keys asks for 5 and stays at 4.
    m_index = qBound(0, index, int(m_keys.size()) - 1);
}

bool TicketBrowser::locate(const QString& key) {
    const int at = int(m_keys.indexOf(key));
    if (at < 0)
        return false;
    m_index = at;
    return true;
}

int TicketBrowser::findBeginning(const QString& text) const {
    // A scan, not a binary search: the engine's collation need not be ours.
    for (int i = 0; i < m_keys.size(); ++i)
        if (m_keys.at(i).startsWith(text))
            return i;
    return -1;
}

} // namespace velmora
