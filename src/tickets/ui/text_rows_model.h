#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace velmora {

// Rows of texts for a read-only grid. A model rather than one item per
// cell: a clinic's search lists hold a hundred thousand tickets.
class TextRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TextRowsModel(const QStringList& captions, QObject* parent = nullptr);

    void setRows(QList<QStringList> rows);
    const QList<QStringList>& rows() const { return m_rows; }
    QString text(int row, int column) const;
    // The first row whose text in `column` begins with `text`; -1 when none.
    int findBeginning(int column, const QString& text) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_captions;
    QList<QStringList> m_rows;
};

} // namespace velmora
