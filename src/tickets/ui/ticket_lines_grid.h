#pragma once

#include "tickets/ticket_types.h"

#include <QList>
#include <QTableWidget>

namespace velmora {

// The lines of the shown ticket: code, name, (group,) quantity, unit, unit
// price, discount % and line sum, numbers through "###,###,##0.00".
class TicketLinesGrid : public QTableWidget {
    Q_OBJECT
public:
    // The counter sale leaves the group column out.
    explicit TicketLinesGrid(bool showGroup, QWidget* parent = nullptr);

    void setLines(const QList<TicketLine>& lines);
    const QList<TicketLine>& lines() const { return m_lines; }
    // The line under the cursor; null when there is none.
    const TicketLine* currentLine() const;

    static const QString kNumberMask;

private:
    bool m_showGroup;
    QList<TicketLine> m_lines;
};

} // namespace velmora
