/*
 * A one-column, read-only list of animal kinds with a back button. setKinds replaces the rows,
 * selects the first one and puts the focus on the list. The back button or a double click emits
 * backRequested. The owner then reads currentKind, the text of the list's current row.
 */
#include "registers/ui/kind_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

KindPanel::KindPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("kindPanel"));
    auto* layout = new QVBoxLayout(this);
    // The table starts with no rows; setKinds sets the row count each time.
    m_list = new QTableWidget(0, 1, this);
    m_list->setObjectName(QStringLiteral("kindsTable"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("ประเภทสัตว์")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);
    auto* back = new QPushButton(QStringLiteral("กลับ"), this);
    back->setObjectName(QStringLiteral("kindBackButton"));
    // With the focus on the button, Enter presses it.
    back->setAutoDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(back);
    layout->addLayout(row);
    connect(back, &QPushButton::clicked, this, &KindPanel::backRequested);
    // A double click picks the kind, just as the back button does.
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &KindPanel::backRequested);
}

void KindPanel::setKinds(const QStringList& kinds) {
    // The row count is set first, so a shorter list leaves no rows behind from an earlier fill.
    m_list->setRowCount(int(kinds.size()));
    for (int i = 0; i < kinds.size(); ++i)
        m_list->setItem(i, 0, new QTableWidgetItem(kinds.at(i)));
    // The first kind is selected, so the list opens on a kind.
    if (!kinds.isEmpty())
        m_list->selectRow(0);
    m_list->setFocus(Qt::OtherFocusReason);
}

QString KindPanel::currentKind() const {
    const QTableWidgetItem* item = m_list->item(m_list->currentRow(), 0);
    // With no current row the item is null, and the kind is empty.
    return item ? item->text() : QString();
}

} // namespace velmora
