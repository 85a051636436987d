/*
 * Finds a ticket in a list. A radio group picks the column that orders the list and that typed
 * text is matched against, a line edit holds the text, and a table view shows TextRowsModel rows
 * loaded from the TicketStore. start clears the box and loads the list. Typing calls moveTo to
 * jump to the first row whose chosen column begins with the text. A click, or Enter caught by
 * eventFilter on the box or the grid, copies that column's value into the box. Changing the choice
 * reloads in the new order and matches again. The back button only emits backRequested, and the
 * owner then reads currentServNo.
 */
#include "tickets/ui/ticket_search_page.h"

#include "common/dialogs.h"
#include "common/ui/widget_factory.h"
#include "tickets/ticket_store.h"
#include "tickets/ui/text_rows_model.h"
#include "tickets/ui/ticket_widgets.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Indexed by the checked radio id. The order must match the columns load builds (voucher number,
// date, buyer, owner), so one choice index names the same column for ordering, matching and
// copying.
const QStringList kOrderColumns = {QStringLiteral("serv_no"), QStringLiteral("serv_date"),
                                   QStringLiteral("cust_name"), QStringLiteral("cust_owner")};

} // namespace

TicketSearchPage::TicketSearchPage(const TicketStore& store, Dialogs& dialogs,
                                   const TicketSearchConfig& config, QWidget* parent)
    : QWidget(parent), m_store(store), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("searchPage"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("ค้นหาโดย"), this);
    group->setObjectName(QStringLiteral("searchByGroup"));
    auto* row = new QHBoxLayout(group);
    m_choices = new QButtonGroup(this);
    // Button ids are the caption indices and the first button starts checked, so checkedId lines
    // up with kOrderColumns and the model columns.
    for (int i = 0; i < config.choiceCaptions.size(); ++i) {
        auto* radio = new QRadioButton(config.choiceCaptions.at(i), group);
        radio->setObjectName(QStringLiteral("search%1Radio").arg(i + 1));
        radio->setChecked(i == 0);
        m_choices->addButton(radio, i);
        row->addWidget(radio);
    }
    layout->addWidget(group);
    m_text = MakeLineEdit(QStringLiteral("searchEdit"), this);
    layout->addWidget(m_text);

    m_model = new TextRowsModel(config.columnCaptions, this);
    m_grid = MakeRowsView(QStringLiteral("searchTable"), m_model, this);
    layout->addWidget(m_grid, 1);

    QPushButton* back =
        AddLeaveButton(layout, QStringLiteral("กลับ"), QStringLiteral("searchBackButton"), this);

    // Both the box and the grid are filtered so Enter in either one copies the row instead of
    // getting its default handling.
    m_text->installEventFilter(this);
    m_grid->installEventFilter(this);
    // A new choice reorders the list first, then runs the typed text again against the new column.
    connect(m_choices, &QButtonGroup::idClicked, this, [this] {
        load();
        moveTo(m_text->text());
    });
    connect(m_text, &QLineEdit::textEdited, this, &TicketSearchPage::moveTo);
    connect(m_grid, &QTableView::clicked, this, [this] { copyRow(); });
    connect(back, &QPushButton::clicked, this, &TicketSearchPage::backRequested);
}

void TicketSearchPage::start() {
    m_text->clear();
    load();
    m_text->setFocus(Qt::OtherFocusReason);
}

void TicketSearchPage::load() {
    QList<TicketSearchRow> found;
    QString error;
    // checkedId is -1 when no button is checked, so choice 0 is used. QStringList::value yields an
    // empty column name for a choice past the four columns.
    const int choice = qMax(0, m_choices->checkedId());
    // On failure the error is shown and the grid is still refreshed from whatever rows came back.
    if (!m_store.searchRows(kOrderColumns.value(choice), &found, &error))
        m_dialogs.error(error);
    QList<QStringList> rows;
    rows.reserve(found.size());
    for (const TicketSearchRow& r : found)
        rows.append({r.servNo, r.date, r.custName, r.custOwner});
    m_model->setRows(std::move(rows));
    m_grid->resizeColumnToContents(0);
    // The first row is selected so currentServNo has a row right after loading.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}

void TicketSearchPage::moveTo(const QString& text) {
    const int row = m_model->findBeginning(qMax(0, m_choices->checkedId()), text);
    // A negative row means no match, and the grid keeps its selection.
    if (row < 0)
        return;
    m_grid->selectRow(row);
    m_grid->scrollTo(m_model->index(row, 0));
}

int TicketSearchPage::currentRow() const {
    const QModelIndex at = m_grid->currentIndex();
    // Gives -1 when the grid has no current index; copyRow tests for this.
    return at.isValid() ? at.row() : -1;
}

void TicketSearchPage::copyRow() {
    const int row = currentRow();
    // setText does not emit textEdited, so copying the value does not trigger moveTo again.
    if (row >= 0)
        m_text->setText(m_model->text(row, qMax(0, m_choices->checkedId())));
}

QString TicketSearchPage::currentServNo() const {
    // Column 0 holds the voucher number, as load builds each row.
    return m_model->text(currentRow(), 0);
}

bool TicketSearchPage::eventFilter(QObject* watched, QEvent* event) {
    // Returns true so that Enter is used up here and goes no further in either widget.
    if ((watched == m_text || watched == m_grid) && IsEnterPress(event)) {
        copyRow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
