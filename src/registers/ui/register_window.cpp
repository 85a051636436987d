/*
 * Hosts one register: a RegisterEditor holds the rows, mode and rules, and this window turns
 * button clicks and box events into editor calls, then redraws from the editor's state. A stacked
 * widget switches between the record area (the boxes, plus a grid of rows for a list register) and
 * panels such as search; panelOpen is just whether another page is current. Most actions end in
 * showCurrent or applyButtons, which push the editor's current row and button states into the
 * page, bar, grid and sort radios. The first show calls open, which loads drop-down choices and
 * then the rows; m_closing silences box-leave handling while the window closes or is destroyed.
 */
#include "registers/ui/register_window.h"

#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "print/ui/report_preview.h"
#include "registers/envelope.h"
#include "registers/ui/list_search_panel.h"
#include "registers/ui/record_page.h"
#include "registers/ui/register_button_bar.h"
#include "registers/ui/rows_table.h"
#include "registers/ui/search_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The main window places a new window where it overlaps the others least,
// for the size it had then; one that has grown since, or that found no room,
// moves back inside the work area as far as it fits, so that no button or box
// waits beyond the edge.
void KeepInsideWorkArea(QWidget* window) {
    // The window is only moved when it sits in a QMdiSubWindow inside an area; otherwise it is
    // left alone.
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    const QSize room = area->viewport()->size();
    // Each coordinate is clamped to between 0 and room minus frame size. Example: room 800 wide, a
    // frame 300 wide at x 600 moves to x 500; a frame 900 wide gives -100 and is pinned at 0, so
    // its left edge stays visible.
    frame->move(std::max(0, std::min(frame->x(), room.width() - frame->width())),
                std::max(0, std::min(frame->y(), room.height() - frame->height())));
}

} // namespace

RegisterWindow::RegisterWindow(AppContext& ctx, RegisterConfig config, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_editor(ctx.db, std::move(config)) {
    const RegisterConfig& c = m_editor.config();
    auto* root = new QVBoxLayout(this);
    m_bar = new RegisterButtonBar(this);
    root->addWidget(m_bar);
    // The envelope print button is made only for registers whose config enables the envelope; its
    // state then follows the print state in apply.
    if (c.envelope.isEnabled())
        connect(m_bar->addPrintButton(QStringLiteral("envelopeButton"), QStringLiteral("ซอง จม.")),
                &QPushButton::clicked, this, &RegisterWindow::onEnvelope);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("registerPages"));
    root->addWidget(m_stack, 1);
    m_recordArea = new QWidget(m_stack);
    m_recordArea->setObjectName(QStringLiteral("recordArea"));
    auto* area = new QVBoxLayout(m_recordArea);
    area->setContentsMargins(0, 0, 0, 0);
    // A grid-style register shows its rows above the boxes; the sort and list search controls
    // exist only in this layout.
    if (!c.boxesFollowRow) {
        if (!c.sortChoices.isEmpty() || c.listSearch.isEnabled())
            area->addLayout(makeListControls());
        m_grid = MakeRowsTable(QStringLiteral("rowsTable"), ListCaptions(c), m_recordArea);
        area->addWidget(m_grid, 1);
        connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
            // FillListTable blocks the table's signals, so refilling never comes back here; a
            // negative row (an emptied table) is ignored, and outside normal mode the grid is
            // disabled anyway.
            if (row >= 0 && m_editor.mode() == RegisterMode::Normal) {
                m_editor.moveTo(row);
                applyButtons();
            }
        });
    }
    auto* row = new QHBoxLayout;
    m_page = new RecordPage(c, m_recordArea);
    row->addWidget(m_page, 1);
    m_side = new QVBoxLayout;
    row->addLayout(m_side);
    area->addLayout(row);
    // With no grid, a stretch below keeps the boxes at the top instead of spreading them over the
    // height.
    if (c.boxesFollowRow)
        area->addStretch(1);
    m_stack->addWidget(m_recordArea);

    if (c.search.isEnabled()) {
        m_searchButton = new QPushButton(QStringLiteral("?"), m_page);
        m_searchButton->setObjectName(QStringLiteral("searchButton"));
        m_searchButton->setFixedWidth(
            m_searchButton->fontMetrics().horizontalAdvance(QLatin1Char('?')) + 24);
        // The "?" button goes in the row of the key column's box.
        m_page->addBeside(c.keyColumn, m_searchButton);
        m_search = new SearchPanel(ctx, c, m_stack);
        m_stack->addWidget(m_search);
        connect(m_searchButton, &QPushButton::clicked, this, &RegisterWindow::onSearch);
        connect(m_search, &SearchPanel::backRequested, this, &RegisterWindow::onSearchBack);
        connect(m_search, &SearchPanel::findRequested, this, &RegisterWindow::onSearchFind);
    }
    // The list search panel needs the grid, so a register whose boxes follow the row gets none
    // even if it is configured.
    if (c.listSearch.isEnabled() && m_grid) {
        m_listSearch = new ListSearchPanel(m_editor, m_stack);
        m_stack->addWidget(m_listSearch);
        // Going back refills the grid from the editor's current row and gives the cursor to the
        // grid.
        connect(m_listSearch, &ListSearchPanel::backRequested, this, [this] {
            m_stack->setCurrentWidget(m_recordArea);
            showCurrent();
            m_grid->setFocus(Qt::OtherFocusReason);
        });
    }

    connect(m_bar->add(), &QPushButton::clicked, this, &RegisterWindow::onAdd);
    if (c.addAsCopy)
        connect(m_bar->addCopyButton(), &QPushButton::clicked, this, &RegisterWindow::onAddCopy);
    connect(m_bar->edit(), &QPushButton::clicked, this, &RegisterWindow::onEdit);
    connect(m_bar->remove(), &QPushButton::clicked, this, &RegisterWindow::onDelete);
    connect(m_bar->refresh(), &QPushButton::clicked, this, &RegisterWindow::onRefresh);
    connect(m_bar->cancel(), &QPushButton::clicked, this, &RegisterWindow::onCancel);
    connect(m_bar->save(), &QPushButton::clicked, this, &RegisterWindow::onSave);
    connect(m_bar->close(), &QPushButton::clicked, this, &RegisterWindow::onClose);
    connect(m_bar->previous(), &QPushButton::clicked, this, [this] {
        m_editor.previous();
        showCurrent();
    });
    connect(m_bar->next(), &QPushButton::clicked, this, [this] {
        m_editor.next();
        showCurrent();
    });
    connect(m_page, &RecordPage::enterPressed, this, &RegisterWindow::onEnter);
    connect(m_page, &RecordPage::keyBoxLeft, this, [this] {
        // Leaving the box for cancel or close is not a code to check.
        const QWidget* to = QApplication::focusWidget();
        // The code check is skipped while closing and when the cursor went to cancel or close, so
        // those buttons stay reachable with a refused code in the box.
        if (!m_closing && to != m_bar->cancel() && to != m_bar->close())
            checkCode();
    });
    connect(m_page, &RecordPage::boxLeft, this, &RegisterWindow::onBoxLeft);
    applyButtons();
}

RegisterWindow::~RegisterWindow() {
    // The boxes call back into the editor when the cursor leaves the code box,
    // which destroying a focused box does: they go first, while it still exists.
    m_closing = true;
    // Deleting the stack before the members are destroyed removes the boxes while m_editor still
    // exists; with m_closing already set, their leave signals do nothing.
    delete m_stack;
}

void RegisterWindow::closeEvent(QCloseEvent* event) {
    // Closing is no reason to check a half-typed code.
    m_closing = true;
    QWidget::closeEvent(event);
}

void RegisterWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // open runs once, on the first show; later shows change nothing.
    if (!m_opened) {
        m_opened = true;
        open();
    }
}

void RegisterWindow::open() {
    QString error;
    QHash<QString, QStringList> choices;
    // A failure to read choices is reported, but opening goes on with whatever choices came back.
    if (!m_editor.readChoices(&choices, &error))
        m_ctx.dialogs.error(error);
    for (auto it = choices.cbegin(); it != choices.cend(); ++it)
        m_page->setChoices(it.key(), it.value());
    // The fit is queued and runs after open returns, so it also sees the rows and labels filled
    // below.
    fitToContent();
    error.clear();
    if (!m_editor.open(&error))
        m_ctx.dialogs.error(error);
    showCurrent();
}

void RegisterWindow::fitToContent() {
    // Once the layouts have taken in the new contents; the stack keeps its
    // old size hint until told that its page grew.
    QTimer::singleShot(0, this, [this] {
        m_stack->updateGeometry();
        FitWindowFrame(this);
        KeepInsideWorkArea(this);
    });
}

void RegisterWindow::addPanel(QWidget* panel) {
    m_stack->addWidget(panel);
}

void RegisterWindow::showPanel(QWidget* panel) {
    m_stack->setCurrentWidget(panel);
    applyButtons();
}

void RegisterWindow::showRecord() {
    m_stack->setCurrentWidget(m_recordArea);
    applyButtons();
}

bool RegisterWindow::panelOpen() const {
    // Any page other than the record area counts as an open panel, including the search panels and
    // those added by subclasses.
    return m_stack->currentWidget() != m_recordArea;
}

void RegisterWindow::showCurrent() {
    const RegisterRecord record = m_editor.current();
    // rowShown is called only in this branch, so a grid register's subclass hears of rows only
    // from onAdd and onAddCopy.
    if (m_editor.config().boxesFollowRow) {
        m_page->setValues(record);
        rowShown(record);
    } else {
        fillGrid();
        // A single-text list fills its box only for an edit.
        if (m_editor.mode() == RegisterMode::Normal)
            m_page->setValues({});
    }
    applyButtons();
}

QHBoxLayout* RegisterWindow::makeListControls() {
    const RegisterConfig& c = m_editor.config();
    auto* controls = new QHBoxLayout;
    if (!c.sortChoices.isEmpty()) {
        auto* group = new QGroupBox(QStringLiteral("  จัดเรียงโดย  "), m_recordArea);
        group->setObjectName(QStringLiteral("sortByGroup"));
        auto* groupLayout = new QHBoxLayout(group);
        m_sortChoices = new QButtonGroup(this);
        for (int i = 0; i < c.sortChoices.size(); ++i) {
            auto* radio = new QRadioButton(c.sortChoices.at(i).caption, group);
            radio->setObjectName(QStringLiteral("sort%1Radio").arg(i));
            // The radio matching the editor's sort starts checked; the ids are the indices in
            // sortChoices, which sortBy and button() rely on.
            radio->setChecked(i == m_editor.sortChoice());
            m_sortChoices->addButton(radio, i);
            groupLayout->addWidget(radio);
        }
        controls->addWidget(group);
        connect(m_sortChoices, &QButtonGroup::idClicked, this, [this](int choice) {
            QString error;
            // Clicking the sort already chosen only redraws; a failed sortBy with an empty message
            // shows no dialog, and the window redraws from the editor either way.
            if (choice != m_editor.sortChoice() && !m_editor.sortBy(choice, &error) &&
                !error.isEmpty())
                m_ctx.dialogs.error(error);
            showCurrent();
        });
    }
    controls->addStretch(1);
    if (c.listSearch.isEnabled()) {
        m_listSearchButton = new QPushButton(c.listSearch.buttonCaption, m_recordArea);
        m_listSearchButton->setObjectName(QStringLiteral("searchButton"));
        controls->addWidget(m_listSearchButton, 0, Qt::AlignBottom);
        connect(m_listSearchButton, &QPushButton::clicked, this, [this] {
            showPanel(m_listSearch);
            m_listSearch->start();
        });
    }
    return controls;
}

void RegisterWindow::fillGrid() {
    FillListTable(m_grid, m_editor);
}

void RegisterWindow::applyButtons() {
    // Every widget's enabled state comes from this one set of states, worked out for the current
    // mode and whether a panel is up.
    const RegisterButtonStates states = m_editor.buttons(panelOpen());
    m_bar->apply(states);
    m_page->setWritable(states.boxesWritable);
    if (m_searchButton)
        m_searchButton->setEnabled(states.search);
    if (m_grid)
        m_grid->setEnabled(m_editor.mode() == RegisterMode::Normal && !panelOpen());
    if (m_sortChoices) {
        // The list is reread in the other order: no add or edit holds a place in it.
        for (QAbstractButton* radio : m_sortChoices->buttons())
            radio->setEnabled(states.search);
        // Re-checks the radio for the editor's sort, which puts the display back after a click
        // whose sortBy failed.
        if (QAbstractButton* chosen = m_sortChoices->button(m_editor.sortChoice()))
            chosen->setChecked(true);
    }
    if (m_listSearchButton)
        m_listSearchButton->setEnabled(states.search);
    applyOwnButtons(states);
}

void RegisterWindow::preview(const ReportDocument& document) {
    // A function set through setPreview replaces the modal preview.
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
}

void RegisterWindow::onAdd() {
    // beginAdd gets the boxes' present values and returns the boxes for the new row. The cursor
    // goes to the first field, so config.fields must not be empty.
    const RegisterRecord boxes = m_editor.beginAdd(m_page->values());
    m_page->setValues(boxes);
    rowShown(boxes);
    applyButtons();
    m_page->focusBox(m_editor.config().fields.first().column);
}

void RegisterWindow::onAddCopy() {
    const RegisterRecord boxes = m_editor.beginAddCopy();
    // If the editor did not enter add mode, the window is left untouched.
    if (m_editor.mode() != RegisterMode::Add)
        return;
    m_page->setValues(boxes);
    rowShown(boxes);
    applyButtons();
    // A copy starts at the key box, with the copied values already in the other boxes.
    m_page->focusBox(m_editor.config().keyColumn);
}

void RegisterWindow::onEdit() {
    const RegisterRecord boxes = m_editor.beginEdit();
    if (m_editor.mode() != RegisterMode::Edit)
        return;
    m_page->setValues(boxes);
    applyButtons();
    m_page->focusBox(m_editor.config().fields.first().column);
}

void RegisterWindow::onDelete() {
    // Nothing is deleted without a current row, and the config's question must be answered yes
    // before remove runs.
    if (!m_editor.hasRow() || !m_ctx.dialogs.question(m_editor.config().deleteQuestion))
        return;
    // The outcome is shown whether or not the removal worked, then the window redraws from the
    // editor.
    showOutcome(m_editor.remove());
    showCurrent();
}

void RegisterWindow::onRefresh() {
    QString error;
    if (!m_editor.reload(&error))
        m_ctx.dialogs.error(error);
    showCurrent();
}

void RegisterWindow::onCancel() {
    const QString message = m_editor.cancel();
    if (!message.isEmpty())
        m_ctx.dialogs.information(message);
    showCurrent();
}

void RegisterWindow::onSave() {
    if (m_editor.mode() == RegisterMode::Normal)
        return;
    // On failure the boxes keep what was typed (there is no showCurrent), the cursor goes to the
    // column the outcome names, if any, and only the buttons are refreshed.
    const RegisterOutcome outcome = m_editor.save(m_page->values());
    showOutcome(outcome);
    if (!outcome.done) {
        if (!outcome.focusColumn.isEmpty())
            m_page->focusBox(outcome.focusColumn);
        applyButtons();
        return;
    }
    showCurrent();
    // rowSaved runs after the boxes show the saved row, so subclass work sees the register as it
    // is now.
    rowSaved();
}

void RegisterWindow::showOutcome(const RegisterOutcome& outcome) {
    // A failure comes first and goes to ShowFailure with the message; otherwise a non-empty
    // message is a warning, and an empty one shows nothing.
    if (outcome.failure.kind != FailureKind::None)
        ShowFailure(m_ctx.dialogs, m_ctx.db, outcome.failure, outcome.message);
    else if (!outcome.message.isEmpty())
        m_ctx.dialogs.warning(outcome.message);
}

void RegisterWindow::onClose() {
    CloseWindowFrame(this);
}

void RegisterWindow::onEnvelope() {
    if (!m_editor.hasRow())
        return;
    EnvelopeData data;
    QString error;
    // A failed read returns without a preview; an empty error string shows no dialog either.
    if (!ReadEnvelopeData(m_ctx.db, m_editor.config(), m_editor.currentKey(), &data, &error)) {
        if (!error.isEmpty())
            m_ctx.dialogs.error(error);
        return;
    }
    preview(EnvelopeDocument(data));
}

void RegisterWindow::onSearch() {
    showPanel(m_search);
    m_search->start();
}

void RegisterWindow::onSearchBack() {
    // The row picked in the list, whatever the search was by.
    if (m_editor.config().search.hasList())
        m_editor.locate(m_editor.config().keyColumn, m_search->search().currentKey());
    m_stack->setCurrentWidget(m_recordArea);
    showCurrent();
}

void RegisterWindow::onSearchFind() {
    const QString column = m_search->search().chosen().column;
    const QString text = m_search->text();
    // Codes are stored trimmed; a name is matched as typed. Nothing found
    // leaves the register where it was.
    m_editor.locate(column, column == m_editor.config().keyColumn ? text.trimmed() : text);
    m_stack->setCurrentWidget(m_recordArea);
    showCurrent();
}

void RegisterWindow::onEnter(const QString& column) {
    const RegisterConfig& c = m_editor.config();
    // Enter in the key box runs the duplicate check first; a refused code stops here with the
    // cursor back in that box.
    if (column == c.keyColumn && !checkCode())
        return;
    // The editor's answer to Enter is a set of box values, which rewrite puts into the page.
    rewrite(m_editor.enterIn(column, m_page->values()));
    // enterNext maps a column to the next box or to the save target; a column with no entry leaves
    // the cursor where it is.
    const QString next = c.enterNext.value(column);
    if (next.isEmpty())
        return;
    if (next == RegisterConfig::kSaveTarget) {
        // In normal mode the save button is off and the cursor stays.
        if (m_bar->save()->isEnabled())
            m_bar->save()->setFocus(Qt::TabFocusReason);
        return;
    }
    m_page->focusBox(next);
}

void RegisterWindow::onBoxLeft(const QString& column) {
    // While closing, leaving a box does not call into the editor.
    if (!m_closing)
        rewrite(m_editor.boxLeft(column, m_page->values()));
}

void RegisterWindow::rewrite(const RegisterRecord& boxes) {
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        m_page->setValue(it.key(), it.value());
}

bool RegisterWindow::checkCode() {
    // In normal mode nothing is being written, so any code passes.
    if (m_editor.mode() == RegisterMode::Normal)
        return true;
    const QString key = m_editor.config().keyColumn;
    const std::optional<Refusal> refusal = m_editor.checkCode(m_page->values().value(key));
    // The buttons are refreshed right after the check, before any warning is shown.
    applyButtons();
    if (!refusal)
        return true;
    m_ctx.dialogs.warning(refusal->message);
    m_page->focusBox(key);
    return false;
}

} // namespace velmora
