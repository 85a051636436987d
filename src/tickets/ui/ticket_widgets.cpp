#include "tickets/ui/ticket_widgets.h"

#include "common/ui/widget_factory.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace velmora {

QTableView* MakeRowsView(const QString& objectName, QAbstractItemModel* model, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(objectName);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

QPushButton* AddLeaveButton(QBoxLayout* layout, const QString& caption, const QString& objectName,
                            QWidget* parent) {
    QPushButton* button = MakeButton(caption, objectName, parent, true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button);
    layout->addLayout(row);
    return button;
}

QPushButton* MakeSmallButton(const QString& caption, const QString& objectName, QWidget* parent) {
    QPushButton* button = MakeButton(caption, objectName, parent);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral(">>>")) + 20);
    return button;
}

} // namespace velmora
