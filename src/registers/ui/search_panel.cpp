/*
 * Offers a search by one of the configured choices, with a text box and, when the search has a
 * list, a grid of that choice's rows. The m_search member holds the loaded rows and the current
 * row: choose loads a choice, fills the grid and locates the typed text, while typing, arrow keys
 * and clicks move its current row. Enter in the box or the grid either takes the current row's
 * value into the box (with a list) or emits findRequested (without one); the back button emits
 * backRequested.
 */
#include "registers/ui/search_panel.h"

#include "data/app_context.h"
#include "registers/ui/rows_table.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

SearchPanel::SearchPanel(AppContext& ctx, const RegisterConfig& config, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_search(ctx.db, config) {
    setObjectName(QStringLiteral("searchPanel"));
    auto* layout = new QVBoxLayout(this);

    auto* group = new QGroupBox(QStringLiteral("  ค้นหาโดย  "), this);
    group->setObjectName(QStringLiteral("searchByGroup"));
    auto* groupLayout = new QHBoxLayout(group);
    m_choices = new QButtonGroup(this);
    for (int i = 0; i < config.search.choices.size(); ++i) {
        auto* radio = new QRadioButton(config.search.choices.at(i).caption, group);
        radio->setObjectName(QStringLiteral("search%1Radio").arg(i));
        m_choices->addButton(radio, i);
        groupLayout->addWidget(radio);
    }
    groupLayout->addStretch(1);
    layout->addWidget(group);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("searchTitleLabel"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("searchEdit"));
    // Both the text box and the list are filtered, so Enter in either one is handled in
    // eventFilter.
    m_text->installEventFilter(this);
    layout->addWidget(m_title);
    layout->addWidget(m_text);

    m_list = MakeRowsTable(QStringLiteral("searchTable"), config.search.captions, this);
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);
    // Without a list the grid still exists but is hidden, and a stretch keeps the back button at
    // the bottom.
    if (!config.search.hasList()) {
        m_list->hide();
        layout->addStretch(1);
    }

    m_back = new QPushButton(QStringLiteral("กลับ"), this);
    m_back->setObjectName(QStringLiteral("searchBackButton"));
    // Auto-default: once takeCurrent moves the focus here, Enter presses back.
    m_back->setAutoDefault(true);
    auto* backRow = new QHBoxLayout;
    backRow->addStretch(1);
    backRow->addWidget(m_back);
    layout->addLayout(backRow);

    connect(m_choices, &QButtonGroup::idClicked, this, [this](int id) { choose(id); });
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires only on typing, not on takeCurrent's setText. The grid moves only when
        // locate reports a match; otherwise the last selection stays.
        if (m_search.locate(text))
            showCurrent();
    });
    // Arrow keys in the list move the search's row with it.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0)
            m_search.setCurrentRow(row);
    });
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) {
        m_search.setCurrentRow(row);
        takeCurrent();
    });
    connect(m_back, &QPushButton::clicked, this, &SearchPanel::backRequested);
}

QString SearchPanel::text() const {
    return m_text->text();
}

void SearchPanel::start() {
    m_text->clear();
    // The text is cleared first, so the choose below locates an empty text.
    choose(m_search.config().initialChoice);
    m_text->setFocus(Qt::OtherFocusReason);
}

void SearchPanel::choose(int choice) {
    QString error;
    if (!m_search.load(choice, &error))
        m_ctx.dialogs.error(error);
    // The radio is set from the choice the search reports, not from the id passed in.
    if (QAbstractButton* radio = m_choices->button(m_search.choice()))
        radio->setChecked(true);
    m_title->setText(m_search.chosen().boxTitle);
    fillList();
    // The text already typed is located again in the new rows, so switching choice keeps the
    // search going.
    m_search.locate(m_text->text());
    showCurrent();
}

void SearchPanel::fillList() {
    m_list->setRowCount(m_search.rowCount());
    for (int r = 0; r < m_search.rowCount(); ++r)
        for (int c = 0; c < m_list->columnCount(); ++c)
            m_list->setItem(r, c, new QTableWidgetItem(m_search.value(r, c)));
    m_list->resizeColumnsToContents();
}

void SearchPanel::showCurrent() {
    const int row = m_search.currentRow();
    // With no current row, the grid's selection stays as it was.
    if (row < 0)
        return;
    m_list->selectRow(row);
    m_list->scrollToItem(m_list->item(row, 0));
}

// Enter or a click in the list: the row's value goes into the box and the
// cursor to "กลับ".
void SearchPanel::takeCurrent() {
    if (m_search.currentRow() >= 0)
        m_text->setText(m_search.currentValue());
    showCurrent();
    m_back->setFocus(Qt::OtherFocusReason);
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_search.config().hasList())
                takeCurrent();
            else
                emit findRequested();
            // Enter is consumed in both cases, so it never reaches the widget itself or the back
            // button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
