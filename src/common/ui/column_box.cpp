#include "common/ui/column_box.h"

#include "common/column_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QValidator>

#include <memory>
#include <utility>

namespace velmora {

namespace {

const char kWidthProperty[] = "columnWidth";

void ShowCutNote(QWidget* box, int width) {
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), ColumnCutText(width), box);
}

void MarkLimit(QWidget* box, int width) {
    box->setProperty(kWidthProperty, width);
    const QString hint = ColumnLimitText(width);
    if (!box->toolTip().contains(hint))
        box->setToolTip(box->toolTip().isEmpty() ? hint : box->toolTip() + u'\n' + hint);
}

// The edit turned `before` into `after` by putting `[start, end)` of `after`
// in place of some of `before`: what the two share at their start and end
// stays, whole surrogate pairs only.
void EditedRange(const QString& before, const QString& after, qsizetype* start, qsizetype* end) {
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    if (head > 0 && after[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    if (tail > 0 && after[after.size() - tail].isLowSurrogate())
        --tail;
    *start = head;
    *end = after.size() - tail;
}

// A stored value already past the width may still be edited as long as it
// does not grow: the box takes the longer of the two.
int AllowedCount(int width, int countBefore) {
    return qMax(width, countBefore);
}

// What is left of `text` when the part `[start, end)` the user put in keeps
// only what fits beside the rest; `*kept` is how much of that part stayed.
QString FitEntry(const QString& text, qsizetype start, qsizetype end, int width, qsizetype* kept) {
    const QString entry = text.mid(start, end - start);
    const int room = width - ColumnCharCount(text) + ColumnCharCount(entry);
    const QString fitting = CutToColumn(entry, qMax(0, room));
    *kept = fitting.size();
    return text.left(start) + fitting + text.mid(end);
}

// Cuts what the user types or pastes into a line box. QLineEdit's own
// maxLength counts UTF-16 units and cuts a paste there, which can split an
// emoji, and it also cuts text set by the program.
class ColumnValidator : public QValidator {
public:
    ColumnValidator(QLineEdit* box, int width)
        : QValidator(box), m_box(box), m_width(width), m_shown(box->text()) {
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_shown = text; });
    }

    State validate(QString& input, int& pos) const override {
        // setText() clears the undo steps before it validates: a value the
        // program shows has none and stays whole; every edit of the user has one.
        if (!m_box->isUndoAvailable())
            return Acceptable;
        if (HasBrokenPair(input)) {
            pos = int(DropBrokenPairs(QStringView(input).left(pos)).size());
            input = DropBrokenPairs(input);
        }
        const int allowed = AllowedCount(m_width, ColumnCharCount(m_shown));
        if (ColumnCharCount(input) <= allowed)
            return Acceptable;
        qsizetype start = 0;
        qsizetype end = 0;
        EditedRange(m_shown, input, &start, &end);
        qsizetype kept = 0;
        input = FitEntry(input, start, end, allowed, &kept);
        pos = int(start + kept);
        ShowCutNote(m_box, m_width);
        return Acceptable;
    }

private:
    QLineEdit* m_box;
    int m_width;
    QString m_shown;
};

} // namespace

QString ColumnLimitText(int width) {
    return QStringLiteral("ไม่เกิน %1 ตัวอักษร").arg(width);
}

QString ColumnCutText(int width) {
    return QStringLiteral("ช่องนี้รับได้ไม่เกิน %1 ตัวอักษร ส่วนที่เกินไม่ได้ใส่").arg(width);
}

void LimitToColumn(QLineEdit* box, int width) {
    if (width <= 0)
        return;
    box->setValidator(new ColumnValidator(box, width));
    MarkLimit(box, width);
}

void LimitToColumn(QPlainTextEdit* box, int width) {
    if (width > 0)
        MarkLimit(box, width);
    QTextDocument* doc = box->document();
    // setPlainText() fills the document with its undo switched off: that
    // text is the program's and stays whole. An edit of the user keeps undo on.
    auto entry = std::make_shared<std::pair<int, int>>(-1, 0);
    auto shownCount = std::make_shared<int>(ColumnCharCount(box->toPlainText()));
    QObject::connect(
        doc, &QTextDocument::contentsChange, box, [doc, entry](int position, int, int added) {
            *entry = doc->isUndoRedoEnabled() ? std::pair(position, added) : std::pair(-1, 0);
        });
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, width, entry, shownCount] {
        const auto [position, added] = *entry;
        *entry = {-1, 0};
        const QString text = box->toPlainText();
        const int allowed = AllowedCount(width, std::exchange(*shownCount, ColumnCharCount(text)));
        if (position < 0)
            return;
        if (HasBrokenPair(text)) {
            // Taking out the half an edit left only shortens the text.
            const int cursorAt = box->textCursor().position();
            box->setPlainText(DropBrokenPairs(text));
            QTextCursor cursor = box->textCursor();
            cursor.setPosition(int(DropBrokenPairs(QStringView(text).left(cursorAt)).size()));
            box->setTextCursor(cursor);
            return;
        }
        if (width <= 0 || ColumnCharCount(text) <= allowed)
            return;
        const qsizetype start = qMin<qsizetype>(position, text.size());
        const qsizetype end = qMin<qsizetype>(start + added, text.size());
        qsizetype kept = 0;
        FitEntry(text, start, end, allowed, &kept);
        QTextCursor cut(box->document());
        cut.setPosition(int(start + kept));
        cut.setPosition(int(end), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        box->setTextCursor(cut);
        ShowCutNote(box, width);
    });
}

int ColumnLimitOf(const QWidget* box) {
    return box->property(kWidthProperty).toInt();
}

} // namespace velmora
