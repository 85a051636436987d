#pragma once

#include "reports/line_listing.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace velmora {

// The grid of a line listing over its result, formatted as it is drawn: a
// year is about 100,000 lines, too many to copy into a widget per cell.
class ListedLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ListedLinesModel(ListingKind kind, QObject* parent);

    void setLines(const QList<ListedLine>* lines);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const ListedLine& l, int column) const;

    bool m_purchases;
    QStringList m_captions;
    const QList<ListedLine>* m_lines = nullptr;
};

} // namespace velmora
