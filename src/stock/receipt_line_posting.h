#pragma once

#include "common/dialogs.h"
#include "stock/receipt_posting.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmora {

class Database;

// The right to change or delete received lines: a user of level 1 to 3 has
// it from the start; anyone else needs a supervisor's name and password.
class LineEditAuthority {
public:
    explicit LineEditAuthority(int userLevel) : m_granted(userLevel >= 1 && userLevel <= 3) {}

    bool granted() const { return m_granted; }
    // Checks the supervisor through the login's own password check (hashes,
    // old plain-text passwords) and grants for levels 1 to 3. False with the
    // message to show otherwise.
    bool grant(Database& db, const QString& loginName, const QString& password, QString* message);
    void withdraw() { m_granted = false; }

private:
    bool m_granted = false;
};

// The answer Enter gives to the question that makes a received lot the
// product's default: Yes for a product with no lot to sell from yet, so that
// what was received can be dispensed; No otherwise, or when it cannot be read.
DefaultAnswer DefaultLotAnswer(Database& db, const QString& code);

// The line panel's boxes as typed.
struct ReceiptLineEntry {
    QString code; // the product taken in the panel
    QString lot;
    QString detail2;
    QString unit;
    QString qty;
    QString price;
    QString discount;
    QString balance; // "คงเหลือ", shown
};

// What the receiving window writes for lines: each save or delete checks the
// lot and the quantities and rewrites the receipt's totals in one
// write-locked transaction, so two computers can neither receive one lot twice
// nor both take a lot below what has been issued from it.
class ReceiptLinePosting {
public:
    ReceiptLinePosting(Database& db, PurchaseMode mode) : m_db(db), m_mode(mode) {}

    // The checks of a save, in the panel's order: the lot given, not already
    // received, the quantity not below what has been issued, numbers readable,
    // the discount from 0 to 100 %.
    // The window asks the default-lot question only after this passed; the
    // save checks again under its lock. `editedId` is the line being edited.
    ReceiptResult checkLine(const QString& invNo, const ReceiptLineEntry& entry,
                            std::optional<qint64> editedId,
                            const LineEditAuthority& authority) const;
    // Adds the line (no `editedId`) or rewrites the edited one. With
    // `makeDefaultLot` the lot becomes the product's lot to sell from. The
    // product's buying price becomes that of its last received line.
    // `today` dates the warranty.
    ReceiptResult saveLine(const QString& invNo, const ReceiptLineEntry& entry,
                           std::optional<qint64> editedId, bool makeDefaultLot,
                           const LineEditAuthority& authority,
                           const QDate& today = QDate::currentDate());

    // Whether the line may go: authority, and the lot's balance covers it.
    ReceiptResult checkDelete(const QString& invNo, qint64 lineId,
                              const LineEditAuthority& authority) const;
    ReceiptResult deleteLine(const QString& invNo, qint64 lineId,
                             const LineEditAuthority& authority);

private:
    Database& m_db;
    PurchaseMode m_mode;
};

} // namespace velmora
