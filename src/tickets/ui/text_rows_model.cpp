/*
 * Holds a grid's rows as lists of strings and serves them to views through the table model calls.
 * setRows replaces all rows inside a model reset, and text is the bounds-checked read that data
 * and findBeginning go through.
 */
#include "tickets/ui/text_rows_model.h"

namespace velmora {

TextRowsModel::TextRowsModel(const QStringList& captions, QObject* parent)
    : QAbstractTableModel(parent), m_captions(captions) {}

void TextRowsModel::setRows(QList<QStringList> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString TextRowsModel::text(int row, int column) const {
    // A row or column out of range, including a column past the end of a short row, gives an empty
    // text; row -1 gives an empty text too.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size())
        return QString();
    return m_rows.at(row).at(column);
}

int TextRowsModel::findBeginning(int column, const QString& text) const {
    // A linear, case-insensitive prefix scan: an empty text matches row 0 whenever there is a row.
    for (int r = 0; r < m_rows.size(); ++r)
        if (this->text(r, column).startsWith(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

int TextRowsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no child rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextRowsModel::columnCount(const QModelIndex& parent) const {
    // The column count comes from the captions, not from the rows.
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const {
    // Only the display role has data; any other role gets an empty QVariant.
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return text(index.row(), index.column());
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 &&
        section < m_captions.size())
        return m_captions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace velmora
