#pragma once

#include "print/report_document.h"

#include <QList>
#include <QString>

namespace velmora {

class Database;

// A visit or counter-sale line of an item, with its ticket's date.
struct ItemUse {
    QString sprNo;
    QString descrip;
    double qty = 0;
    QString unit;
    double price = 0; // p_peru
    QString servNo;
    QString servDate;
};

// Which item codes a history takes: any, or only those whose first character
// is not "0" (the fees and services are coded from "0").
enum class ItemCodes : quint8 { Any, NotFromZero };

// Every line of one item code, visits and counter sales alike, in the order
// they were entered.
QList<ItemUse> ItemUses(Database& db, const QString& sprNo, ItemCodes codes,
                        QString* error = nullptr);
// Every line whose code does not begin with "0", for the "see all" list.
QList<ItemUse> AllItemUses(Database& db, QString* error = nullptr);
// The statement ItemUses runs (for its query plan and the benchmark).
QString ItemUsesStatement(ItemCodes codes);

// The printed history of the item of the current line: a line per use.
ReportDocument ItemHistoryDocument(const QString& sprNo, const QString& descrip,
                                   const QList<ItemUse>& uses);

} // namespace velmora
