/*
 * A search panel over a list register: a text box above a grid of the register's own rows and a
 * back button. It shares the window's RegisterEditor, so moving in the grid moves the register
 * itself. start refills the grid and marks the current row. Enter in the box runs find, which
 * locates by the configured column and marks the row it finds. A click or an arrow move in the
 * grid calls takeRow, which moves the editor and copies that row's column text into the box.
 */
#include "registers/ui/list_search_panel.h"

#include "registers/register_editor.h"
#include "registers/ui/rows_table.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

ListSearchPanel::ListSearchPanel(RegisterEditor& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor) {
    setObjectName(QStringLiteral("listSearchPanel"));
    const RegisterConfig& c = m_editor.config();
    auto* layout = new QVBoxLayout(this);

    auto* title = new QLabel(c.listSearch.boxTitle, this);
    title->setObjectName(QStringLiteral("searchTitleLabel"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("searchEdit"));
    // The filter catches Enter in the box and runs find.
    m_text->installEventFilter(this);
    title->setBuddy(m_text);
    layout->addWidget(title);
    layout->addWidget(m_text);

    const QStringList captions = ListCaptions(c);
    // The grid uses the same headings as the register's own grid.
    m_list = MakeRowsTable(QStringLiteral("searchTable"), ListCaptions(c), this);
    layout->addWidget(m_list, 1);

    m_back = new QPushButton(QStringLiteral("กลับ"), this);
    m_back->setObjectName(QStringLiteral("searchBackButton"));
    auto* backRow = new QHBoxLayout;
    backRow->addStretch(1);
    backRow->addWidget(m_back);
    layout->addLayout(backRow);

    // The panel's list is the register's list: a click or an arrow key moves
    // the register and names the row in the box.
    connect(m_list, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { takeRow(row); });
    // A click on the cell that is already current changes no cell, so clicks are handled as well.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) { takeRow(row); });
    // The panel only asks to go back; the window decides what follows.
    connect(m_back, &QPushButton::clicked, this, &ListSearchPanel::backRequested);
}

void ListSearchPanel::start() {
    // The grid is refilled on each start, so it shows the rows as they stand now.
    FillListTable(m_list, m_editor);
    showCurrent();
    m_text->clear();
    m_text->setFocus(Qt::OtherFocusReason);
}

void ListSearchPanel::find() {
    // Nothing found leaves the register where it was.
    m_editor.locate(m_editor.config().listSearch.column, m_text->text());
    showCurrent();
    // The focus goes to the grid, so the arrow keys can go on from the row that was found.
    m_list->setFocus(Qt::OtherFocusReason);
}

void ListSearchPanel::showCurrent() {
    // With signals blocked, setting the current cell does not call takeRow, which would move the
    // editor and overwrite the typed text.
    const QSignalBlocker block(m_list);
    const int row = m_editor.currentRow();
    // When the editor has no current row, the grid is left as it is.
    if (row < 0)
        return;
    m_list->setCurrentCell(row, 0);
    m_list->selectRow(row);
    m_list->scrollToItem(m_list->item(row, 0));
}

void ListSearchPanel::takeRow(int row) {
    // Rows outside the editor's range are ignored, for example -1 when the grid has no current
    // cell.
    if (row < 0 || row >= m_editor.rowCount())
        return;
    m_editor.moveTo(row);
    m_text->setText(m_editor.current().value(m_editor.config().listSearch.column));
}

bool ListSearchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            find();
            // Enter is consumed here, so it goes no further than the search box.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
