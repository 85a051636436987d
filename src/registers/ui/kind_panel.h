#pragma once

#include <QStringList>
#include <QWidget>

class QTableWidget;

namespace velmora {

// The pick list of animal kinds shown over the animal's boxes.
class KindPanel : public QWidget {
    Q_OBJECT
public:
    explicit KindPanel(QWidget* parent = nullptr);

    void setKinds(const QStringList& kinds);
    // The kind the list stands on; empty when the list is empty.
    QString currentKind() const;

Q_SIGNALS:
    void backRequested();

private:
    QTableWidget* m_list = nullptr;
};

} // namespace velmora
