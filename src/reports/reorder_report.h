#pragma once

#include "print/report_document.h"

#include <QList>
#include <QString>

namespace velmora {

class Database;

// How the reorder list is sorted.
enum class ReorderOrder : quint8 { Code, Name };

// A product whose quantity on hand has fallen below its reorder point.
struct ReorderItem {
    QString proNo;
    QString proName;
    double reorderPoint = 0; // pro_rorder
    double onHand = 0;       // pro_total + received − issued, over all lots
};

struct ReorderResult {
    QList<ReorderItem> items;
    QString error; // the engine's, for the error box; empty on success
};

// The products below their reorder point, their quantity on hand by the stock
// rule summed over all lots; receipt and ticket lines are matched to a product
// whatever the letter case of their code.
ReorderResult SelectReorderItems(Database& db, ReorderOrder order);
// The statement SelectReorderItems runs: every product with its quantity on
// hand, in the order (for its query plan and the benchmark).
QString ReorderStatement(ReorderOrder order);

inline const QString kReorderTitle = QStringLiteral("รายงานสินค้าถึงจุดสั่งซื้อ");

// The printed list: title and page number, the captions between rules, a line
// per product below its reorder point.
ReportDocument ReorderDocument(const ReorderResult& result);

} // namespace velmora
