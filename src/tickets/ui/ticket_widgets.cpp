/*
 * Small builders shared by the ticket pages: a read-only table view that picks one whole row at a
 * time, a leave button alone at the right of a row, a fixed-width small button, a picture scaled
 * into a label, and caption/box placement in a grid of three columns per pair. Each one creates
 * its widgets under the given parent or layout and returns the widget the caller needs to connect.
 */
#include "tickets/ui/ticket_widgets.h"

#include "common/ui/widget_factory.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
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
    // The last column takes any spare width, so the view fills its width.
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

QPushButton* AddLeaveButton(QBoxLayout* layout, const QString& caption, const QString& objectName,
                            QWidget* parent) {
    QPushButton* button = MakeButton(caption, objectName, parent, true);
    // The stretch before the button pushes it to the right edge. The layout the row is added to
    // takes charge of that row.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button);
    layout->addLayout(row);
    return button;
}

QPushButton* MakeSmallButton(const QString& caption, const QString& objectName, QWidget* parent) {
    QPushButton* button = MakeButton(caption, objectName, parent);
    // The width comes from the text ">>>" and not from the caption, so every small button gets the
    // same width.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral(">>>")) + 20);
    return button;
}

void ShowScaledPicture(QLabel* label, const QImage& image) {
    // A null image clears any earlier picture rather than leaving it shown.
    if (image.isNull()) {
        label->clear();
        return;
    }
    // The picture is scaled to the label's current size minus a small border, so the label should
    // already be laid out when this is called.
    label->setPixmap(QPixmap::fromImage(
        image.scaled(label->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Each pair takes three columns: the caption at pair*3 and the box from pair*3+1 across span*3-2
// columns. For pair 0 and span 2, the caption sits in column 0, the box covers columns 1 to 4, and
// column 5 stays free.
void AddCaptionedBox(QGridLayout* grid, int row, int pair, const QString& caption, QWidget* box,
                     QWidget* beside, int span) {
    auto* label = new QLabel(caption, grid->parentWidget());
    label->setBuddy(box);
    grid->addWidget(label, row, pair * 3);
    // With a beside widget, the box and that widget share one horizontal layout, and the box takes
    // the stretch.
    if (beside) {
        auto* boxes = new QHBoxLayout;
        boxes->addWidget(box, 1);
        boxes->addWidget(beside);
        grid->addLayout(boxes, row, pair * 3 + 1, 1, span * 3 - 2);
    } else {
        grid->addWidget(box, row, pair * 3 + 1, 1, span * 3 - 2);
    }
}

} // namespace velmora
