/*
 * Shows a ticket's lines as a read-only table where one whole row is picked at a time. The
 * constructor builds the column captions and adds the group column only when asked. setLines
 * copies the lines into m_lines and rebuilds one row of text items per line, formatting the
 * numbers through kNumberMask and aligning them right. currentLine maps the table's current row
 * back into m_lines, so the rows and the stored list must stay in the same order.
 */
#include "tickets/ui/ticket_lines_grid.h"

#include "common/number_mask.h"

#include <QHeaderView>

namespace velmora {

const QString TicketLinesGrid::kNumberMask = QStringLiteral("###,###,##0.00");

TicketLinesGrid::TicketLinesGrid(bool showGroup, QWidget* parent)
    : QTableWidget(parent), m_showGroup(showGroup) {
    setObjectName(QStringLiteral("linesTable"));
    // Seven captions without the group column and eight with it; setLines must build its texts in
    // this same order.
    QStringList captions = {QStringLiteral("รหัส"), QStringLiteral("ชื่อยา - เวชภัณฑ์")};
    if (m_showGroup)
        captions << QStringLiteral("กลุ่ม");
    captions << QStringLiteral("จำนวน") << QStringLiteral("หน่วยนับ") << QStringLiteral("ราคา/หน่วย")
             << QStringLiteral("ลด %") << QStringLiteral("รวม");
    setColumnCount(int(captions.size()));
    setHorizontalHeaderLabels(captions);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void TicketLinesGrid::setLines(const QList<TicketLine>& lines) {
    // The current row is read before the rebuild so the selection can come back to about the same
    // place afterwards.
    const int keep = currentRow();
    m_lines = lines;
    setRowCount(int(m_lines.size()));
    for (int r = 0; r < m_lines.size(); ++r) {
        const TicketLine& l = m_lines.at(r);
        QStringList texts = {l.code, l.name};
        if (m_showGroup)
            texts << l.group;
        texts << FormatMask(l.qty, kNumberMask) << l.unit << FormatMask(l.price, kNumberMask)
              << FormatMask(l.discPercent, kNumberMask) << FormatMask(l.sum, kNumberMask);
        // Quantity is the first number column: 3 after code, name and group, or 2 without group.
        // The unit at firstNumber + 1 is text and stays left-aligned. Without group, columns 2, 4,
        // 5 and 6 go right and column 3 does not.
        const int firstNumber = m_showGroup ? 3 : 2;
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QTableWidgetItem(texts.at(c));
            if (c >= firstNumber && c != firstNumber + 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
    }
    // Only the code column is fitted to its text, because the name column stretches.
    resizeColumnToContents(0);
    if (!m_lines.isEmpty())
        selectRow(qBound(0, keep, int(m_lines.size()) - 1));
}

const TicketLine* TicketLinesGrid::currentLine() const {
    const int row = currentRow();
    // Gives null for row -1 or any row past m_lines. The pointer points into m_lines and lasts
    // only until the next setLines.
    return row >= 0 && row < m_lines.size() ? &m_lines.at(row) : nullptr;
}

} // namespace velmora
