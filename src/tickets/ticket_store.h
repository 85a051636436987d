#pragma once

#include "tickets/ticket_types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class Database;

// A product as the line panel takes it.
struct TicketProduct {
    QString code;     // pro_no
    QString name;     // pro_name
    QString group;    // pro_group
    QString unit;     // pro_unit
    QString lot;      // lot_default
    QString cutStock; // "1" counts against stock
    double price = 0; // pro_sprice
    double taxRate = 0;
};

// One row of the search page: every ticket of the kind, any prefix.
struct TicketSearchRow {
    QString servNo;
    QString date;
    QString custName;
    QString custOwner;
};

// What a ticket window reads. Every call returns false with the engine's
// text in *error when the database fails.
class TicketStore {
public:
    TicketStore(Database& db, TicketKind kind);

    // The browsing set: the voucher numbers of this kind that begin with
    // `head`, in order. Keys only, so a clinic's hundred thousand visits load
    // at once.
    bool browseKeys(const QString& head, QStringList* keys, QString* error) const;
    // The stored ticket; *found false when another computer deleted it.
    bool loadHeader(const QString& servNo, TicketHeader* header, bool* found, QString* error) const;
    // The lines in stored order (by auto).
    bool loadLines(const QString& servNo, QList<TicketLine>* lines, QString* error) const;
    // The seller drop-down: every doctor (or employee) name in table order.
    bool sellerNames(QStringList* names, QString* error) const;
    // The search page: every ticket of the kind, ordered by one of
    // serv_no, serv_date, cust_name, cust_owner.
    bool searchRows(const QString& orderColumn, QList<TicketSearchRow>* rows, QString* error) const;
    // The line panel's list: code and name of every product, by code or name.
    bool productList(bool byName, QList<QPair<QString, QString>>* rows, QString* error) const;
    // A product by code, or by exact name; nothing when the register has none.
    bool product(const QString& code, std::optional<TicketProduct>* product, QString* error) const;
    bool productByName(const QString& name, std::optional<TicketProduct>* product,
                       QString* error) const;

private:
    Database& m_db;
    TicketKind m_kind;
};

} // namespace velmora
