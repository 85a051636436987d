#pragma once

#include "tickets/ui/ticket_button_states.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace velmora {

// The row of buttons along the top of a ticket window: add, edit, delete,
// the navigator, search, the window's own page buttons, cancel, save, the
// voucher print and close.
class TicketButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit TicketButtonBar(QWidget* parent = nullptr);

    QPushButton* add() const { return m_add; }
    QPushButton* edit() const { return m_edit; }
    QPushButton* remove() const { return m_remove; }
    QPushButton* previous() const { return m_previous; }
    QPushButton* next() const { return m_next; }
    QPushButton* refresh() const { return m_refresh; }
    QPushButton* search() const { return m_search; }
    QPushButton* cancel() const { return m_cancel; }
    QPushButton* save() const { return m_save; }
    QPushButton* print() const { return m_print; }
    QPushButton* close() const { return m_close; }

    // A button of the window's own (a page it opens while browsing), placed
    // after search. One that is not `ready` stays disabled whatever the state.
    QPushButton* addPageButton(const QString& objectName, const QString& caption, bool ready);
    // Whether the voucher print works yet; until then its button stays disabled.
    void setPrintReady(bool ready) { m_printReady = ready; }

    void apply(const TicketButtonStates& states);

private:
    QPushButton* make(const QString& objectName, const QString& caption);

    QHBoxLayout* m_layout = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QList<QPair<QPushButton*, bool>> m_pages;
    bool m_printReady = false;
};

} // namespace velmora
