/*
 * Helps child windows inside an MDI area, chiefly through event filters. EnterMovesFocus is one
 * filter shared by every widget in a focus chain. FirstShowPlacement sizes and places a window's
 * frame on its first Show and then deletes itself. The other functions act on the QMdiSubWindow
 * frame when the window has one, and on the window itself otherwise.
 */
#include "common/ui/window_helpers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>

#include <algorithm>
#include <optional>

namespace velmora {

namespace {

// Widgets are held as QPointer, so a destroyed one reads as null and Enter before it is passed on
// rather than consumed.
class EnterMovesFocus : public QObject {
public:
    EnterMovesFocus(const QList<QWidget*>& order, bool wrap, QObject* parent)
        : QObject(parent), m_wrap(wrap) {
        for (QWidget* w : order)
            m_order.append(w);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // A widget not in the chain gets its Enter as usual.
        const int at = m_order.indexOf(qobject_cast<QWidget*>(watched));
        if (at < 0)
            return false;
        int next = at + 1;
        if (next >= m_order.size()) {
            if (!m_wrap)
                return false;
            next = 0;
        }
        if (QWidget* target = m_order.at(next)) {
            target->setFocus(Qt::TabFocusReason);
            // Consuming the key keeps the focused widget from also acting on Enter.
            return true;
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_order;
    bool m_wrap;
};

// Places the frame once, at a point or (without one) in the middle of the
// work area.
class FirstShowPlacement : public QObject {
public:
    FirstShowPlacement(QWidget* window, std::optional<QPoint> at)
        : QObject(window), m_at(at),
          m_asked(window->testAttribute(Qt::WA_Resized) ? window->size() : QSize()) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* w = static_cast<QWidget*>(watched);
            // Without a frame parent the filter stays installed and tries again on the next Show.
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
                // A window that asked for a size before it was placed keeps at
                // least that much; the others take their content's size.
                const QSize margins = frame->size() - w->size();
                frame->adjustSize();
                if (m_asked.isValid())
                    frame->resize(frame->size().expandedTo(m_asked + margins));
                frame->move(m_at ? *m_at : centred(frame));
                w->removeEventFilter(this);
                deleteLater();
            }
        }
        return false;
    }

private:
    // Offsets are clamped to 0: with an area 800 wide, a 300-wide frame lands at x 250, and a
    // frame wider than the area starts at the left edge.
    static QPoint centred(const QWidget* frame) {
        const QWidget* area = frame->parentWidget();
        if (!area)
            return {};
        return {std::max(0, (area->width() - frame->width()) / 2),
                std::max(0, (area->height() - frame->height()) / 2)};
    }

    std::optional<QPoint> m_at;
    QSize m_asked;
};

} // namespace

void MoveFocusOnEnter(const QList<QWidget*>& order, bool wrap) {
    if (order.isEmpty())
        return;
    // The filter is owned by the first widget and is destroyed with it.
    auto* filter = new EnterMovesFocus(order, wrap, order.first());
    for (QWidget* w : order)
        w->installEventFilter(filter);
}

void PlaceOnFirstShow(QWidget* window, int top, int left) {
    // The arguments arrive as top, left and are stored as QPoint(left, top).
    window->installEventFilter(new FirstShowPlacement(window, QPoint(left, top)));
}

void CentreOnFirstShow(QWidget* window) {
    window->installEventFilter(new FirstShowPlacement(window, std::nullopt));
}

void FitWindowFrame(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->adjustSize();
    else
        window->adjustSize();
}

void CloseWindowFrame(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

void SetBoxesWritable(const QList<QWidget*>& boxes, bool writable) {
    for (QWidget* w : boxes) {
        // Edits turn read-only so their text stays selectable; any other widget is disabled
        // instead.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setReadOnly(!writable);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(w))
            text->setReadOnly(!writable);
        else
            w->setEnabled(writable);
    }
}

bool IsEnterPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace velmora
