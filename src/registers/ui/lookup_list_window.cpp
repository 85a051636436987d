/*
 * Builds the shared read-only lookup window around a LookupList and shows its rows through
 * LookupListModel, a table model that reads the list in place and keeps only the positions of the
 * config's captioned columns. The constructor lays out the choice radios, the optional order
 * radios, the titled text box, the grid and a button row that starts empty, sizes the columns
 * once, and then wires the signals. Enter, another choice, another order and a double-click all
 * end in runSelection. runSelection asks the list to select, resets the model, puts the grid
 * cursor on the first row or signals -1, and re-enables the selection buttons. Subclasses add
 * their buttons through addSelectionButton and send print forms through preview.
 */
#include "registers/ui/lookup_list_window.h"

#include "common/ui/widget_factory.h"
#include "data/app_context.h"
#include "print/ui/report_preview.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

// The grid's view of the selection: the columns with a caption, read where
// they stand, so a long selection costs no copy.
class LookupListModel : public QAbstractTableModel {
public:
    // The list is held by reference and read on every call, so it must stay alive while a view
    // asks for data. Columns with an empty caption are left out of the grid: with config columns
    // 0, 1 and 2 captioned "Code", "" and "Name", m_shown becomes {0, 2}.
    LookupListModel(const LookupList& list, QObject* parent)
        : QAbstractTableModel(parent), m_list(list) {
        for (int i = 0; i < list.config().columns.size(); ++i)
            if (!list.config().columns.at(i).caption.isEmpty())
                m_shown << i;
    }

    // The model copies nothing, so an empty reset is enough to make attached views re-read the row
    // count and every cell after the list has run a new selection.
    void reload() {
        beginResetModel();
        endResetModel();
    }

    // A flat table: only the invisible root has rows, and only the root has columns in columnCount
    // below.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_list.rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_shown.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        // Maps a grid column back to a config column; with m_shown {0, 2}, grid column 1 reads
        // config column 2.
        const int column = m_shown.at(index.column());
        if (role == Qt::DisplayRole)
            return m_list.displayText(index.row(), column);
        // Columns flagged as numbers are right-aligned; every other role falls through to an empty
        // value.
        if (role == Qt::TextAlignmentRole && m_list.config().columns.at(column).number)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    // The config's column shown in a section of the grid.
    int columnOf(int section) const { return m_shown.at(section); }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_list.config().columns.at(m_shown.at(section)).caption;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    const LookupList& m_list;
    // Config column indexes of the grid's columns, in grid order; filled once in the constructor.
    QList<int> m_shown;
};

// The config is moved into the list, so from here on it is read back through m_list.config().
LookupListWindow::LookupListWindow(AppContext& ctx, LookupListConfig config, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_list(ctx.db, std::move(config)) {
    const LookupListConfig& c = m_list.config();
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* choiceGroup = new QGroupBox(c.choiceTitle, this);
    choiceGroup->setObjectName(QStringLiteral("searchByGroup"));
    auto* choiceLayout = new QGridLayout(choiceGroup);
    m_choices = new QButtonGroup(this);
    // Two columns of choices read down, as a short list does.
    const int perColumn = int(c.choices.size() + 1) / 2;
    for (int i = 0; i < c.choices.size(); ++i) {
        auto* radio = new QRadioButton(c.choices.at(i).caption, choiceGroup);
        radio->setObjectName(QStringLiteral("search%1Radio").arg(i + 1));
        m_choices->addButton(radio, i);
        // Fills the first column top to bottom before starting the second: with 5 choices
        // perColumn is (5 + 1) / 2 = 3, so choices 0 to 2 take rows 0 to 2 of column 0, and
        // choices 3 and 4 take rows 0 and 1 of column 1.
        choiceLayout->addWidget(radio, i % perColumn, i / perColumn);
    }
    top->addWidget(choiceGroup);
    // The order group exists only when there are orders and a title for them; otherwise m_orders
    // stays null, and every later use checks it.
    if (!c.orders.isEmpty() && !c.orderTitle.isEmpty()) {
        auto* orderGroup = new QGroupBox(c.orderTitle, this);
        orderGroup->setObjectName(QStringLiteral("orderByGroup"));
        auto* orderLayout = new QVBoxLayout(orderGroup);
        m_orders = new QButtonGroup(this);
        for (int i = 0; i < c.orders.size(); ++i) {
            auto* radio = new QRadioButton(c.orders.at(i).caption, orderGroup);
            radio->setObjectName(QStringLiteral("order%1Radio").arg(i + 1));
            m_orders->addButton(radio, i);
            orderLayout->addWidget(radio);
        }
        m_orders->button(m_list.order())->setChecked(true);
        top->addWidget(orderGroup);
    }
    top->addStretch(1);
    root->addLayout(top);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("searchTitleLabel"));
    m_text = MakeLineEdit(QStringLiteral("searchEdit"), this);
    // The buddy lets the title label's mnemonic move focus into the text box.
    m_title->setBuddy(m_text);
    root->addWidget(m_title);
    root->addWidget(m_text);

    m_model = new LookupListModel(m_list, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("rowsTable"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Needs both the model and the grid's font, so it runs only after the grid has its model.
    sizeColumns();
    root->addWidget(m_grid, 1);

    // The leading stretch pushes the buttons that subclasses add later to the right end of the
    // row.
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    root->addLayout(m_buttons);

    // Sets the radios and the box title from the list's current state before any signal is
    // connected; it runs no selection.
    showChoice();
    connect(m_choices, &QButtonGroup::idClicked, this, &LookupListWindow::choose);
    if (m_orders)
        connect(m_orders, &QButtonGroup::idClicked, this, [this](int order) {
            m_list.setOrder(order);
            runSelection();
        });
    connect(m_text, &QLineEdit::returnPressed, this, &LookupListWindow::runSelection);
    connect(m_grid, &QTableView::clicked, this, &LookupListWindow::onClicked);
    connect(m_grid, &QTableView::doubleClicked, this, &LookupListWindow::onDoubleClicked);
    // Passes on the grid's current row as a plain row number; runSelection sends -1 itself when
    // the selection is empty.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
}

LookupListWindow::~LookupListWindow() = default;

// Each button goes after the ones already added. applyButtons runs at once, so a button added
// while the selection is empty starts disabled.
QPushButton* LookupListWindow::addSelectionButton(const QString& caption,
                                                  const QString& objectName) {
    QPushButton* button = MakeButton(caption, objectName, this, true);
    m_buttons->addWidget(button);
    m_selectionButtons << button;
    applyButtons();
    return button;
}

// A function set with setPreview takes the document instead of the modal preview.
void LookupListWindow::preview(const ReportDocument& document) {
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
}

// Focus goes to the text box on the first show only; m_shown keeps a later show from taking focus
// from wherever the user left it.
void LookupListWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        m_text->setFocus(Qt::OtherFocusReason);
    }
}

void LookupListWindow::sizeColumns() {
    // Each column as wide as the longest value it can hold, whatever the
    // selection: the window opens wide enough for every column, and the
    // columns stay put from one selection to the next.
    const QFontMetrics metrics(m_grid->font());
    // A digit is as wide as most letters, wider than a Thai letter with its marks.
    const int perChar = std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(u'0'));
    // Leaves room for a space on each side plus 4 pixels: with a 4-pixel space, the padding is 12.
    const int padding = 2 * metrics.horizontalAdvance(u' ') + 4;
    QHeaderView* header = m_grid->horizontalHeader();
    int total = 0;
    for (int section = 0; section < m_model->columnCount(); ++section) {
        const int chars = m_list.config().columnChars(m_model->columnOf(section));
        // The header's own hint wins when the caption is wider than the values. With 10
        // characters, a perChar of 7 and a padding of 12, the column gets 82 pixels unless the
        // hint is larger.
        const int width = std::max(header->sectionSizeHint(section), chars * perChar + padding);
        header->resizeSection(section, width);
        total += width;
    }
    const int scrollBar = m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
    // The grid's minimum width is the sum of the columns plus a vertical scroll bar and both frame
    // edges, so no column is cut when the window first opens; its minimum height is 320.
    m_grid->setMinimumSize(total + scrollBar + 2 * m_grid->frameWidth(), 320);
}

// Stores the choice in the list, shows it in the radios and the box title, then runs the selection
// by that choice.
void LookupListWindow::choose(int choice) {
    m_list.setChoice(choice);
    showChoice();
    runSelection();
}

// Shows the list's state in the radios; a choice or order with no matching button is left
// unchecked.
void LookupListWindow::showChoice() {
    if (QAbstractButton* radio = m_choices->button(m_list.choice()))
        radio->setChecked(true);
    if (m_orders)
        if (QAbstractButton* radio = m_orders->button(m_list.order()))
            radio->setChecked(true);
    m_title->setText(m_list.chosen().boxTitle);
}

// The model is reset and the buttons are reapplied even when the selection fails, so the grid
// shows whatever the list holds now. The error box comes only after the grid is up to date.
void LookupListWindow::runSelection() {
    QString error;
    const bool ok = m_list.select(m_text->text(), &error);
    m_model->reload();
    // The reset left no current row: setting one tells the listeners.
    if (m_list.rowCount() > 0)
        m_grid->selectionModel()->setCurrentIndex(
            m_model->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        emit currentRowChanged(-1);
    applyButtons();
    if (!ok)
        m_ctx.dialogs.error(error);
}

int LookupListWindow::currentRow() const {
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// A null text means the row gives nothing to copy, and the box keeps its text; an empty but
// non-null text still clears the box.
void LookupListWindow::onClicked(const QModelIndex& index) {
    const QString text = m_list.clickText(index.row());
    if (!text.isNull())
        m_text->setText(text);
}

// Switches to the config's row choice and searches for the row's text, as if the user had picked
// that choice and typed the text. A null text leaves everything as it is.
void LookupListWindow::onDoubleClicked(const QModelIndex& index) {
    const QString text = m_list.rowChoiceText(index.row());
    if (text.isNull())
        return;
    m_list.setChoice(m_list.config().rowChoice);
    showChoice();
    m_text->setText(text);
    runSelection();
}

// The buttons follow the list's own emptiness, not the grid cursor.
void LookupListWindow::applyButtons() {
    for (QPushButton* button : m_selectionButtons)
        button->setEnabled(!m_list.isEmpty());
}

} // namespace velmora
