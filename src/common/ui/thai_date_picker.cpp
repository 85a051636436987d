/*
 * Builds a date box from a masked line edit and a drop-down button that opens a calendar popup,
 * converting dates to and from Thai text with DateToThaiText and ThaiTextToDate. The popup and its
 * calendar are created only in openCalendar and exist only while they are shown. The picker
 * filters events on both the edit and the popup. When the popup hides, whether from a pick or from
 * a click elsewhere, the filter tears it down and emits picked; a double-click in the edit emits
 * picked too.
 */
#include "common/ui/thai_date_picker.h"

#include "common/thai_text.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

ThaiDatePicker::ThaiDatePicker(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(name + QStringLiteral("Edit"));
    m_edit->setInputMask(QStringLiteral("99/99/9999"));
    // Sized for a sample one digit longer than the mask, plus 12 pixels, so a full date is never
    // clipped.
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                            12);
    m_edit->installEventFilter(this);
    m_button = new QToolButton(this);
    m_button->setObjectName(name + QStringLiteral("Button"));
    m_button->setArrowType(Qt::DownArrow);
    // Clicking the button leaves focus in the edit.
    m_button->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_edit);
    row->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, &ThaiDatePicker::openCalendar);
}

QString ThaiDatePicker::text() const {
    return m_edit->text();
}

void ThaiDatePicker::setText(const QString& text) {
    m_edit->setText(text);
}

void ThaiDatePicker::setDate(const QDate& date) {
    m_edit->setText(DateToThaiText(date));
}

void ThaiDatePicker::openCalendar() {
    // m_popup is non-null only while the calendar is open, so a second click does nothing.
    if (m_popup)
        return;
    // As a Qt::Popup it hides itself on a click outside it, and that Hide event ends the picking.
    m_popup = new QWidget(this, Qt::Popup);
    m_popup->setObjectName(objectName() + QStringLiteral("Popup"));
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setObjectName(objectName() + QStringLiteral("Calendar"));
    m_calendar->setLocale(QLocale(QLocale::Thai, QLocale::Thailand));
    m_calendar->setGridVisible(true);
    QString message;
    const QDate shown = ThaiTextToDate(text(), &message);
    // Text that does not parse (a non-empty message) opens on today instead.
    m_calendar->setSelectedDate(message.isEmpty() ? shown : QDate::currentDate());
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_calendar);
    const auto take = [this](const QDate& date) {
        setDate(date);
        m_popup->hide();
    };
    connect(m_calendar, &QCalendarWidget::clicked, this, take);
    connect(m_calendar, &QCalendarWidget::activated, this, take);
    // Without this filter the Hide event never reaches eventFilter, and the popup would never be
    // released.
    m_popup->installEventFilter(this);
    m_popup->move(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
    m_popup->show();
    m_calendar->setFocus();
}

bool ThaiDatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::MouseButtonDblClick)
        Q_EMIT picked();
    // Closing the calendar in any way, a pick or a click elsewhere, ends the picking.
    if (m_popup && watched == m_popup && event->type() == QEvent::Hide) {
        // The pointers are cleared before deletion finishes, so calendar() returns null at once
        // and the next openCalendar builds a fresh popup.
        m_popup->removeEventFilter(this);
        m_popup->deleteLater();
        m_popup = nullptr;
        m_calendar = nullptr;
        Q_EMIT picked();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
