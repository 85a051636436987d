#pragma once

#include "stock/receipt_types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class Database;

// A supplier as the receipt takes it from `supply`.
struct ReceiptSupplier {
    QString code;
    QString name;
    QString card;
    QString birth;
    QString group;
    QString term;
    QString address1;
    QString address2;
    QString address4;
    QString zip;
    QString tel;
    QString fax;
    double discount = 0;
};

// A product as the line panel takes it.
struct ReceiptProduct {
    QString code;
    QString name;
    QString group;
    QString unit;
    double buyPrice = 0; // pro_bprice
    double taxRate = 0;
    QString cutStock;
    QString warnTerm;
    QString lotDefault;
};

// One row of the receipt search page or of the line panel's product list.
struct ListRow {
    QString key;
    QString second;
    QString third;
};

// What the receiving window reads. Every call returns false with the engine's
// text in *error when the database fails.
class ReceiptStore {
public:
    explicit ReceiptStore(Database& db) : m_db(db) {}

    // The receipts of the series (`head`), in the order of `orderColumn`:
    // inv_no, inv_date or cust_name; rows of number, date and supplier name.
    bool receipts(const QString& head, const QString& orderColumn, QList<ListRow>* rows,
                  QString* error) const;
    // The stored receipt; *found false when there is none (deleted elsewhere).
    bool header(const QString& invNo, ReceiptHeader* header, bool* found, QString* error) const;
    // The lines in stored order (by auto).
    bool lines(const QString& invNo, QList<ReceiptLine>* lines, QString* error) const;

    // The supplier search page: code and name of every supplier, by name.
    bool suppliers(QList<ListRow>* rows, QString* error) const;
    bool supplier(const QString& code, std::optional<ReceiptSupplier>* supplier,
                  QString* error) const;
    // By name: the text is the LIKE pattern as typed, bound.
    bool supplierByName(const QString& pattern, std::optional<ReceiptSupplier>* supplier,
                        QString* error) const;
    // Every employee name for the drop-down, in the register's order.
    bool employees(QStringList* names, QString* error) const;

    // The line panel's list: code, name and group of every product, ordered by
    // pro_no, pro_name or pro_group.
    bool products(const QString& orderColumn, QList<ListRow>* rows, QString* error) const;
    bool product(const QString& code, std::optional<ReceiptProduct>* product, QString* error) const;
    bool productByName(const QString& name, std::optional<ReceiptProduct>* product,
                       QString* error) const;

private:
    Database& m_db;
};

// Where a product's picture is: data folder + "picture" + code + ".jpg", or
// the folder's "temp.jpg" when that does not load; `name` says "ไม่พบรูป ..."
// then. `path` is empty when neither loads.
struct ProductPicture {
    QString name;
    QString path;
    bool own = false; // the product's own picture, not the placeholder
};
ProductPicture FindProductPicture(const QString& pictureFolder, const QString& code);

} // namespace velmora
