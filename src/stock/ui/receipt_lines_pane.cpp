/*
 * Shows the lines of one receipt in a grid and runs adding, editing and deleting them through the
 * line panel and the supervisor panel. m_lines holds the lines in grid row order, so the current
 * row picks the line. Editing and deleting need m_authority granted, which the supervisor login
 * grants and the withdraw request drops. Changes go through ReceiptLinePosting with m_mode and
 * m_authority, a check first and then the save or delete. linesChanged then asks the window to
 * read the receipt again, and the new lines come back through showLines.
 */
#include "stock/ui/receipt_lines_pane.h"

#include "common/number_mask.h"
#include "common/ui/widget_factory.h"
#include "data/app_context.h"
#include "stock/ui/receipt_line_panel.h"
#include "stock/ui/stock_grid.h"
#include "stock/ui/supervisor_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The first six columns of the grid are walked by Enter.
constexpr int kWalkedColumns = 6;

} // namespace

ReceiptLinesPane::ReceiptLinesPane(AppContext& ctx, QWidget* parent)
    : QGroupBox(QStringLiteral("รายการสินค้า"), parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("linesGroup"));
    auto* layout = new QVBoxLayout(this);
    m_grid =
        MakeGrid(QStringLiteral("linesTable"),
                 {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"),
                  QStringLiteral("SN / Lot No."), QStringLiteral("จำนวน"), QStringLiteral("หน่วยนับ"),
                  QStringLiteral("ราคา/หน่วย"), QStringLiteral("ลด%"), QStringLiteral("เป็นเงิน"),
                  QStringLiteral("ระยะประกัน"), QStringLiteral("รายละเอียด 2")},
                 this);
    // Warranty date and detail 2 are filled by showLines but kept out of sight.
    m_grid->setColumnHidden(8, true);
    m_grid->setColumnHidden(9, true);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    // Single cells rather than whole rows are selected, so Enter can walk the cells of a row.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->installEventFilter(this);
    m_grid->setMinimumHeight(m_grid->fontMetrics().height() * 7);
    layout->addWidget(m_grid, 1);

    m_buttons = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* add =
        MakeButton(QStringLiteral("เพิ่&ม"), QStringLiteral("addLineButton"), m_buttons);
    QPushButton* remove =
        MakeButton(QStringLiteral("ลบ"), QStringLiteral("deleteLineButton"), m_buttons);
    QPushButton* edit =
        MakeButton(QStringLiteral("แก้ไ&ข"), QStringLiteral("editLineButton"), m_buttons);
    m_indicator = MakeStateIndicator(QStringLiteral("lineStateLabel"), m_buttons);
    for (QWidget* w : QList<QWidget*>{add, remove, edit, m_indicator})
        row->addWidget(w);
    row->addStretch(1);
    layout->addWidget(m_buttons);

    m_supervisor = new SupervisorPanel(this);
    m_supervisor->hide();
    layout->addWidget(m_supervisor);
    // The line panel looks for product pictures in the session's "picture" data folder.
    m_panel = new ReceiptLinePanel(ctx.db, ctx.session.dataFile(QStringLiteral("picture")), this);
    m_panel->hide();
    layout->addWidget(m_panel);

    connect(add, &QPushButton::clicked, this, &ReceiptLinesPane::onAddLine);
    connect(remove, &QPushButton::clicked, this, &ReceiptLinesPane::onDeleteLine);
    connect(edit, &QPushButton::clicked, this, &ReceiptLinesPane::onEditLine);
    connect(m_panel, &ReceiptLinePanel::okRequested, this, &ReceiptLinesPane::onLineOk);
    connect(m_panel, &ReceiptLinePanel::finishRequested, this, &ReceiptLinesPane::closeLinePanel);
    connect(m_supervisor, &SupervisorPanel::loginRequested, this,
            &ReceiptLinesPane::onSupervisorLogin);
    connect(m_supervisor, &SupervisorPanel::withdrawRequested, this, &ReceiptLinesPane::onWithdraw);
}

// Stores the receipt number and its lines, then fills one grid row per line in the same order,
// price formatted with the "###,###,##0.00" mask.
void ReceiptLinesPane::showLines(const QString& invNo, const QList<ReceiptLine>& lines) {
    m_invNo = invNo;
    m_lines = lines;
    QList<QStringList> rows;
    for (const ReceiptLine& l : lines)
        rows.append({l.code, l.name, l.lot, NumberBoxText(l.qty), l.unit,
                     NumberBoxText(l.unitPrice), NumberBoxText(l.discount),
                     FormatMask(l.price, QStringLiteral("###,###,##0.00")), l.warnDate, l.detail2});
    FillGrid(m_grid, rows);
    // Every row has items in columns 6 and 7 because each row built above has ten fields: discount
    // shows red, amount right-aligned white on gray.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        m_grid->item(r, 6)->setForeground(Qt::red);
        m_grid->item(r, 7)->setForeground(Qt::white);
        m_grid->item(r, 7)->setBackground(Qt::gray);
        m_grid->item(r, 7)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The current cell is put on the last line, the one most lately listed.
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(m_grid->rowCount() - 1, 0);
    // With no receipt shown, add, delete and edit stay disabled.
    m_buttons->setEnabled(!invNo.isEmpty());
}

// Buttons come back only in the Normal state, so showing them cannot bring them back while the
// line panel is open.
void ReceiptLinesPane::setButtonsShown(bool shown) {
    m_buttons->setVisible(shown && m_state == EditState::Normal);
}

void ReceiptLinesPane::setState(EditState state) {
    m_state = state;
    // The open panel takes the room of the grid, which keeps a few rows.
    m_grid->setMaximumHeight(state == EditState::Normal ? QWIDGETSIZE_MAX
                                                        : m_grid->fontMetrics().height() * 7);
    SetStateIndicator(m_indicator, state);
    m_buttons->setVisible(state == EditState::Normal);
    Q_EMIT lineStateChanged();
}

// Null when there is no current row or it lies beyond the stored lines.
const ReceiptLine* ReceiptLinesPane::selectedLine() const {
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_lines.size() ? &m_lines.at(row) : nullptr;
}

// Without a receipt there is nothing to add to; any supervisor panel is hidden and the panel opens
// blank in the Add state.
void ReceiptLinesPane::onAddLine() {
    if (m_invNo.isEmpty())
        return;
    m_supervisor->hide();
    setState(EditState::Add);
    m_panel->startAdd();
    Q_EMIT panelsChanged();
}

void ReceiptLinesPane::onEditLine() {
    const ReceiptLine* line = selectedLine();
    if (!line) {
        m_ctx.dialogs.information(receipt_text::kNoLineToEdit);
        return;
    }
    // Without authority the supervisor panel asks for a login and the edit stops; after the login
    // is granted the user presses edit again.
    if (!m_authority.granted()) {
        m_supervisor->askLogin();
        Q_EMIT panelsChanged();
        return;
    }
    setState(EditState::Edit);
    m_panel->startEdit(*line);
    Q_EMIT panelsChanged();
}

void ReceiptLinesPane::onDeleteLine() {
    const ReceiptLine* line = selectedLine();
    if (!line) {
        m_ctx.dialogs.information(receipt_text::kNoLineToDelete);
        return;
    }
    // Deleting a line changes stock more than editing it: the same authority.
    if (!m_authority.granted()) {
        m_supervisor->askLogin();
        Q_EMIT panelsChanged();
        return;
    }
    const qint64 id = line->id;
    // checkDelete runs before the question, so a refused delete shows its reason without asking;
    // deleteLine can still refuse after the answer.
    ReceiptLinePosting posting(m_ctx.db, m_mode);
    if (const ReceiptResult check = posting.checkDelete(m_invNo, id, m_authority); !check.ok) {
        ShowReceiptRefusal(m_ctx.dialogs, m_ctx.db, check);
        return;
    }
    if (!m_ctx.dialogs.question(ticket_text::kDeleteQuestion))
        return;
    const ReceiptResult r = posting.deleteLine(m_invNo, id, m_authority);
    if (!r.ok) {
        ShowReceiptRefusal(m_ctx.dialogs, m_ctx.db, r);
        return;
    }
    m_ctx.dialogs.information(receipt_text::kLineDeleted);
    Q_EMIT linesChanged();
}

// Reads the panel's entry and edited id; a refused check shows its reason and leaves the panel
// open with its boxes as typed.
void ReceiptLinesPane::onLineOk() {
    const ReceiptLineEntry entry = m_panel->entry();
    const std::optional<qint64> edited = m_panel->editedId();
    ReceiptLinePosting posting(m_ctx.db, m_mode);
    if (const ReceiptResult check = posting.checkLine(m_invNo, entry, edited, m_authority);
        !check.ok) {
        ShowReceiptRefusal(m_ctx.dialogs, m_ctx.db, check);
        return;
    }
    // Asked before the save takes its lock.
    const bool makeDefault =
        !edited && m_ctx.dialogs.question(receipt_text::kDefaultLotQuestion,
                                          DefaultLotAnswer(m_ctx.db, entry.code));
    const ReceiptResult r = posting.saveLine(m_invNo, entry, edited, makeDefault, m_authority);
    if (!r.ok) {
        ShowReceiptRefusal(m_ctx.dialogs, m_ctx.db, r);
        return;
    }
    Q_EMIT noticeRequested(receipt_text::kLineSaved);
    Q_EMIT linesChanged();
    // An edit closes the panel; a new line clears the panel for the next one.
    if (edited)
        closeLinePanel();
    else
        m_panel->readyForNext();
}

// Back to Normal, which restores the grid's height and buttons, with the focus on the grid.
void ReceiptLinesPane::closeLinePanel() {
    m_panel->hide();
    setState(EditState::Normal);
    Q_EMIT panelsChanged();
    m_grid->setFocus(Qt::OtherFocusReason);
}

// On failure grant fills the message, which is shown as a warning; on success the supervisor panel
// shows the granted state.
void ReceiptLinesPane::onSupervisorLogin(const QString& loginName, const QString& password) {
    QString message;
    if (m_authority.grant(m_ctx.db, loginName, password, &message)) {
        m_supervisor->showGranted();
        Q_EMIT panelsChanged();
    } else
        m_ctx.dialogs.warning(message);
}

// Drops the authority, so later edits and deletes ask for a login again.
void ReceiptLinesPane::onWithdraw() {
    m_authority.withdraw();
    m_supervisor->hide();
    Q_EMIT panelsChanged();
}

// Enter moves to the next of the first six columns on the current row, wrapping: column 5 goes to
// 0, hidden or later column 7 goes to (7 + 1) % 6 = 2, and with no current cell (-1) it goes to
// row 0, column 0. An empty grid lets Enter pass on.
bool ReceiptLinesPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && IsEnterPress(event) && m_grid->rowCount() > 0) {
        const int column = (m_grid->currentColumn() + 1) % kWalkedColumns;
        m_grid->setCurrentCell(qMax(0, m_grid->currentRow()), column);
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace velmora
