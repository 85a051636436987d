/*
 * Shows a line listing's lines as a read-only twelve-column table without copying them: the model
 * keeps a pointer to a list owned elsewhere and formats each cell only when the view asks for it.
 * setLines swaps that pointer inside a model reset, and a null pointer shows no rows. For
 * purchases the third column shows the line's code under a supplier caption; for other kinds it
 * shows the name under a customer caption.
 */
#include "reports/ui/listed_lines_model.h"

namespace velmora {

namespace {

// The order must match m_captions; kColumns counts the columns, which is twelve.
enum Column : quint8 {
    Voucher,
    Date,
    Name,
    Item,
    Kind,
    Qty,
    UnitPrice,
    Gross,
    Discount,
    BeforeTax,
    Tax,
    Net,
    kColumns
};

// Fixed notation with the fewest digits that give the value back, so 2.5 gives "2.5" and 3.0 gives
// "3".
QString plain(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

ListedLinesModel::ListedLinesModel(ListingKind kind, QObject* parent)
    : QAbstractTableModel(parent), m_purchases(kind == ListingKind::Purchases) {
    m_captions = {QStringLiteral("เลขใบสำคัญ"),
                  QStringLiteral("วันที่"),
                  m_purchases ? QStringLiteral("ผู้ขาย") : QStringLiteral("ลูกค้า"),
                  QStringLiteral("รายการสินค้า"),
                  QStringLiteral("#"),
                  QStringLiteral("จำนวน"),
                  QStringLiteral("ราคาต่อหน่วย"),
                  QStringLiteral("เป็นเงิน"),
                  QStringLiteral("ลด%"),
                  QStringLiteral("รวม"),
                  QStringLiteral("มูลค่าภาษี"),
                  QStringLiteral("รวมสุทธิ")};
}

// The caller keeps the list alive while it is set; the reset makes every attached view drop its
// rows and read the counts again.
void ListedLinesModel::setLines(const QList<ListedLine>* lines) {
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

int ListedLinesModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no rows, and so does a null list.
    return parent.isValid() || !m_lines ? 0 : int(m_lines->size());
}

int ListedLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString ListedLinesModel::text(const ListedLine& l, int column) const {
    switch (Column(column)) {
    case Voucher:
        return l.voucher;
    case Date:
        return l.date;
    case Name:
        return m_purchases ? l.code : l.name;
    case Item:
        return l.item;
    case Kind:
        return l.kind;
    case Qty:
        return plain(l.qty);
    case UnitPrice:
        return plain(l.unitPrice);
    case Gross:
        return FigureText(l.gross);
    case Discount:
        return plain(l.lineDiscount);
    case BeforeTax:
        return FigureText(l.beforeTax);
    case Tax:
        return FigureText(l.tax);
    case Net:
        return FigureText(l.net);
    case kColumns:
        break;
    }
    return {};
}

QVariant ListedLinesModel::data(const QModelIndex& index, int role) const {
    // The row check also covers a list that shrank without a call to setLines.
    if (!index.isValid() || !m_lines || index.row() >= m_lines->size())
        return {};
    if (role == Qt::DisplayRole)
        return text(m_lines->at(index.row()), index.column());
    // Qty and every column after it hold numbers, so they are right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() >= Qty)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ListedLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Sections past the captions fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_captions.size())
        return m_captions.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace velmora
