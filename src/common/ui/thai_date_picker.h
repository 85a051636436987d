#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace velmora {

// A Thai date box (dd/mm/yyyy, Buddhist era) with a calendar to pick from.
// The box takes typing through its mask; the button opens the calendar.
class ThaiDatePicker : public QWidget {
    Q_OBJECT
public:
    // The box is named `name` + "Edit", the button `name` + "Button".
    explicit ThaiDatePicker(const QString& name, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setDate(const QDate& date);
    QLineEdit* edit() const { return m_edit; }
    QToolButton* button() const { return m_button; }
    // Opens the calendar on the box's date (today when it has none).
    void openCalendar();
    // The calendar while it is open; null otherwise.
    QCalendarWidget* calendar() const { return m_calendar; }

Q_SIGNALS:
    // The calendar closed, or the box was double-clicked: the user has been
    // at the date.
    void picked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    QWidget* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace velmora
