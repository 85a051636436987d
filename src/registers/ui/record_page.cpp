/*
 * Builds a register's record page from its config: one box per field, an editable combo for
 * choices and a line edit otherwise, laid out as caption and box in one or more grid columns.
 * Boxes are kept by column name in m_boxes, their row layouts in m_rows for addBeside, and every
 * watched widget maps back to its column in m_columnOf for the event filter. The filter turns
 * Enter into enterPressed, and turns a focus loss that the user caused into boxLeft, plus
 * keyBoxLeft for the key column. values, setValues and setValue move data between a RegisterRecord
 * and the boxes, hidden fields included.
 */
#include "registers/ui/record_page.h"

#include "common/ui/column_box.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace velmora {

namespace {

// Returns the combo's line edit, the box itself when it is a line edit, and null otherwise.
QLineEdit* lineOf(QWidget* box) {
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(box);
}

} // namespace

RecordPage::RecordPage(const RegisterConfig& config, QWidget* parent)
    : QWidget(parent), m_config(config) {
    setObjectName(QStringLiteral("recordPage"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    // Starts null so that the first visible field opens a grid.
    QGridLayout* grid = nullptr;
    int row = 0;
    for (const RegisterField& f : m_config.fields) {
        QWidget* box = makeBox(f);
        // Hidden fields still get a box, registered by column so that values and setValues carry
        // them, but they get no caption and no place in the layout.
        if (f.kind == RegisterField::Kind::Hidden) {
            box->hide();
            continue;
        }
        // A field flagged newColumn starts a new grid beside the last one: fields A, B (newColumn)
        // and C put A in grid 1 row 0, and B and C in grid 2 rows 0 and 1.
        if (!grid || f.newColumn) {
            grid = new QGridLayout;
            grid->setColumnStretch(1, 1);
            columns->addLayout(grid, 1);
            row = 0;
        }
        auto* caption = new QLabel(f.caption, this);
        caption->setBuddy(box);
        auto* line = new QHBoxLayout;
        line->addWidget(box, 1);
        if (f.hintAsTip) {
            // The hint goes first in the tooltip, and any tooltip the box already has follows
            // after a line break.
            box->setToolTip(box->toolTip().isEmpty() ? f.hint : f.hint + u'\n' + box->toolTip());
        } else if (!f.hint.isEmpty()) {
            auto* hint = new QLabel(f.hint, this);
            hint->setObjectName(f.id + QStringLiteral("Hint"));
            line->addWidget(hint);
        }
        // Short boxes stay short so the caption and hint read as one line,
        // yet always show a whole date or code.
        // A number box is as wide as a price in the thousands; a code as a barcode.
        const int limit = f.numeric ? 10 : m_config.entryLimit(f);
        // Boxes limited to 25 characters or fewer get a fixed range. With limit 8, a 7-pixel digit
        // and an 11-pixel M, the minimum is 7 * 9 + 16 = 79 and the maximum 11 * 10 + 16 = 126.
        // The minimum stops growing at 14 digits. A limit of 0 or above 25 leaves the box free to
        // stretch.
        if (limit > 0 && limit <= 25) {
            const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
            box->setMinimumWidth(digit * qMin(limit + 1, 14) + 16);
            box->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * (limit + 2) +
                                 16);
            // The stretch takes the spare width, so the short box stays next to its caption.
            line->addStretch(1);
        }
        m_rows.insert(f.column, line);
        grid->addWidget(caption, row, 0);
        grid->addLayout(line, row, 1);
        ++row;
    }
    // A stretching row below the last row of every grid keeps the fields packed at the top of each
    // column.
    for (QGridLayout* g : findChildren<QGridLayout*>())
        g->setRowStretch(g->rowCount(), 1);
}

QWidget* RecordPage::makeBox(const RegisterField& f) {
    QWidget* box = nullptr;
    if (f.kind == RegisterField::Kind::Choice) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(f.id + QStringLiteral("Combo"));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(f.choices);
        // Browsing locks a drop-down (its arrow greys) but shows its value as
        // plainly as a read-only text box shows its own.
        QPalette palette = combo->palette();
        for (const QPalette::ColorRole role :
             {QPalette::Text, QPalette::ButtonText, QPalette::Base})
            palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
        combo->setPalette(palette);
        // Keys reach the combo's inner line edit, so that edit is filtered and mapped to the same
        // column. The focus-out check in eventFilter only counts the combo itself.
        combo->lineEdit()->installEventFilter(this);
        m_columnOf.insert(combo->lineEdit(), f.column);
        const QString column = f.column;
        // Choosing an item moves on like Enter does.
        connect(combo, &QComboBox::activated, this, [this, column] { emit enterPressed(column); });
        box = combo;
    } else {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(f.id + QStringLiteral("Edit"));
        if (f.kind == RegisterField::Kind::Hidden)
            edit->setEnabled(false);
        box = edit;
    }
    if (QLineEdit* line = lineOf(box))
        LimitToColumn(line, m_config.entryLimit(f));
    box->installEventFilter(this);
    m_columnOf.insert(box, f.column);
    m_boxes.insert(f.column, box);
    return box;
}

// Reads every field, hidden ones included; each field has a box made by the constructor, and any
// box that is not a combo is a line edit.
RegisterRecord RecordPage::values() const {
    RegisterRecord r;
    for (const RegisterField& f : m_config.fields) {
        QWidget* box = m_boxes.value(f.column);
        if (auto* combo = qobject_cast<QComboBox*>(box))
            r.insert(f.column, combo->currentText());
        else
            r.insert(f.column, static_cast<QLineEdit*>(box)->text());
    }
    return r;
}

void RecordPage::setValues(const RegisterRecord& record) {
    for (const RegisterField& f : m_config.fields)
        setValue(f.column, record.value(f.column));
}

// Unknown columns, and columns with no box, are ignored. The cursor goes back to the start so that
// a long value shows its beginning.
void RecordPage::setValue(const QString& column, const QString& text) {
    const RegisterField* f = m_config.field(column);
    QWidget* box = m_boxes.value(column);
    if (!f || !box)
        return;
    QLineEdit* line = lineOf(box);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setEditText(text);
    else
        line->setText(text);
    line->setCursorPosition(0);
}

// Choice combos are enabled or disabled, and their palette keeps the text readable. Line edits
// become read-only instead, and a field marked readOnly stays read-only even when the page is
// writable. Hidden boxes are left as they are.
void RecordPage::setWritable(bool writable) {
    for (const RegisterField& f : m_config.fields) {
        QWidget* box = m_boxes.value(f.column);
        if (f.kind == RegisterField::Kind::Hidden)
            continue;
        if (f.kind == RegisterField::Kind::Choice)
            box->setEnabled(writable);
        else
            static_cast<QLineEdit*>(box)->setReadOnly(!writable || f.readOnly);
    }
}

// The shown text is kept across the refill, even when the new items do not contain it.
void RecordPage::setChoices(const QString& column, const QStringList& items) {
    auto* combo = qobject_cast<QComboBox*>(m_boxes.value(column));
    if (!combo)
        return;
    const QString shown = combo->currentText();
    combo->clear();
    combo->addItems(items);
    setValue(column, shown);
}

// Selecting all the text means that typing replaces the old value.
void RecordPage::focusBox(const QString& column) {
    if (QWidget* box = m_boxes.value(column)) {
        box->setFocus(Qt::OtherFocusReason);
        if (QLineEdit* line = lineOf(box))
            line->selectAll();
    }
}

void RecordPage::addBeside(const QString& column, QWidget* widget) {
    // Index 1 puts the widget right after the box, before any hint label and the stretch; a later
    // widget added for the same column goes nearer the box.
    if (QHBoxLayout* line = m_rows.value(column))
        line->insertWidget(1, widget);
}

bool RecordPage::eventFilter(QObject* watched, QEvent* event) {
    const QString column = m_columnOf.value(watched);
    // Objects the page does not watch pass straight through to the base filter.
    if (column.isEmpty())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit enterPressed(column);
            // The Enter key is consumed, so the box or the window does not also act on it.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_boxes.value(column)) {
        // A message box or another window taking over is not the user leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // keyBoxLeft is emitted before boxLeft, so listeners to the key column hear about it
            // first.
            if (column == m_config.keyColumn)
                emit keyBoxLeft();
            emit boxLeft(column);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
