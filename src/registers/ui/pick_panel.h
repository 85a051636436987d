#pragma once

#include <QStringList>
#include <QWidget>

class QTableWidget;

namespace velmora {

// A one-column pick list shown over a register's boxes, with "กลับ" (back):
// the animal kinds, a product's lots. Widgets are named after `id`:
// id + "Panel", id + "sTable", id + "BackButton".
class PickPanel : public QWidget {
    Q_OBJECT
public:
    PickPanel(const QString& id, const QString& heading, const QStringList& titleLines,
              QWidget* parent = nullptr);

    // Fills the list and stands on `current` when it is there, else on the first row.
    void setItems(const QStringList& items, const QString& current = QString());
    // The item the list stands on; empty when the list is empty.
    QString currentItem() const;
    // Whether the list stands on an item (an empty lot is an item too).
    bool hasCurrentItem() const;

Q_SIGNALS:
    void backRequested();

private:
    QTableWidget* m_list = nullptr;
};

} // namespace velmora
