/*
 * Builds a one-column, read-only pick list with optional title lines above it and a back button
 * below, naming each widget after the id. Both the back button and a double-click on a cell emit
 * backRequested, so the owner reads the pick in a single handler. setItems refills the list and
 * gives it focus; the two reading methods look only at the list's current row.
 */
#include "registers/ui/pick_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

PickPanel::PickPanel(const QString& id, const QString& heading, const QStringList& titleLines,
                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(id + QStringLiteral("Panel"));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < titleLines.size(); ++i) {
        auto* title = new QLabel(titleLines.at(i), this);
        // Titles are numbered from 1: the id "lot" gives lotTitle1Label and lotTitle2Label.
        title->setObjectName(id + QStringLiteral("Title%1Label").arg(i + 1));
        layout->addWidget(title);
    }
    m_list = new QTableWidget(0, 1, this);
    m_list->setObjectName(id + QStringLiteral("sTable"));
    m_list->setHorizontalHeaderLabels({heading});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_list, 1);
    auto* back = new QPushButton(QStringLiteral("กลับ"), this);
    back->setObjectName(id + QStringLiteral("BackButton"));
    // With auto-default on, Enter clicks the button while it has focus.
    back->setAutoDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(back);
    layout->addLayout(row);
    connect(back, &QPushButton::clicked, this, &PickPanel::backRequested);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &PickPanel::backRequested);
}

void PickPanel::setItems(const QStringList& items, const QString& current) {
    m_list->setRowCount(int(items.size()));
    for (int i = 0; i < items.size(); ++i)
        m_list->setItem(i, 0, new QTableWidgetItem(items.at(i)));
    if (!items.isEmpty())
        m_list->selectRow(qMax(0, int(items.indexOf(current))));
    m_list->setFocus(Qt::OtherFocusReason);
}

bool PickPanel::hasCurrentItem() const {
    // With no current row, currentRow is -1, and the item lookup gives null. An item with empty
    // text still counts.
    return m_list->item(m_list->currentRow(), 0) != nullptr;
}

QString PickPanel::currentItem() const {
    const QTableWidgetItem* item = m_list->item(m_list->currentRow(), 0);
    return item ? item->text() : QString();
}

} // namespace velmora
