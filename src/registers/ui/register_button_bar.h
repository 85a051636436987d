#pragma once

#include "registers/register_editor.h"

#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace velmora {

// The row of buttons along the top of every register window.
class RegisterButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit RegisterButtonBar(QWidget* parent = nullptr);

    QPushButton* add() const { return m_add; }
    QPushButton* edit() const { return m_edit; }
    QPushButton* remove() const { return m_remove; }
    QPushButton* refresh() const { return m_refresh; }
    QPushButton* cancel() const { return m_cancel; }
    QPushButton* save() const { return m_save; }
    QPushButton* close() const { return m_close; }
    QPushButton* previous() const { return m_previous; }
    QPushButton* next() const { return m_next; }
    // "เพิ่ม Copy ข้อมูล" after the add button; null until made.
    QPushButton* copy() const { return m_copy; }
    QPushButton* addCopyButton();

    // A print button ("ซอง จม.", "บัตร"): enabled with the print state.
    QPushButton* addPrintButton(const QString& objectName, const QString& caption);

    void apply(const RegisterButtonStates& states);

private:
    QPushButton* make(const QString& objectName, const QString& caption);

    QHBoxLayout* m_layout = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_copy = nullptr;
    QList<QPushButton*> m_print;
    int m_printInsertAt = 0;
};

} // namespace velmora
