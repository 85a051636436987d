#pragma once

#include "registers/register_types.h"

#include <QHash>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;

namespace velmora {

// The entry boxes of a register, built from its fields: caption, box and hint
// per row. Enter in a box is reported, not acted on: the window knows the
// mode and where the cursor goes next.
class RecordPage : public QWidget {
    Q_OBJECT
public:
    RecordPage(const RegisterConfig& config, QWidget* parent = nullptr);

    QWidget* box(const QString& column) const { return m_boxes.value(column); }
    RegisterRecord values() const;
    // Fills the boxes. A stored text longer than the entry limit (an older
    // database) is shown and kept whole; only typing is limited.
    void setValues(const RegisterRecord& record);
    void setValue(const QString& column, const QString& text);
    void setWritable(bool writable);
    // The items of a drop-down; the text shown stays as it was.
    void setChoices(const QString& column, const QStringList& items);
    void focusBox(const QString& column);
    // A widget in the row of a box, after it (the "?" buttons).
    void addBeside(const QString& column, QWidget* widget);

Q_SIGNALS:
    void enterPressed(const QString& column);
    // The cursor left the code box for another box of this window.
    void keyBoxLeft();
    // The cursor left a box (the code box too), as for keyBoxLeft.
    void boxLeft(const QString& column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeBox(const RegisterField& field);

    const RegisterConfig& m_config;
    QHash<QString, QWidget*> m_boxes;
    QHash<QObject*, QString> m_columnOf;
    QHash<QString, QHBoxLayout*> m_rows;
};

} // namespace velmora
