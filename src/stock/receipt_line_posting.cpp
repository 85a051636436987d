/*
 * Checks and writes the lines of a goods receipt in order1. checkLine and checkDelete are the
 * read-only tests: authority for edits and deletes, a product and a lot, a product-and-lot pair no
 * other line uses, and a lot balance that does not fall below zero once the line's received
 * quantity changes or goes. saveLine and deleteLine open a write transaction first and run those
 * same checks inside it, so the reads share the write's lock. They then write order1, refresh the
 * buying price of every product the line touched, and rewrite the receipt's totals through
 * RewriteReceiptTotals. Any failing step returns without committing.
 */
#include "stock/receipt_line_posting.h"

#include "common/thai_text.h"
#include "data/database.h"
#include "data/passwords.h"
#include "stock/receipt_store.h"
#include "tickets/stock_rule.h"
#include "tickets/ticket_totals.h"

namespace velmora {

namespace {

// Sums of quantities typed with decimals: 0.1 + 0.2 must still cover 0.3.
constexpr double kTolerance = 1e-9;

// A refusal with one message to show. `error` carries engine text when there is any; `ok` is not
// set here.
ReceiptResult refused(const QString& message, const QString& error = QString()) {
    ReceiptResult r;
    r.messages << message;
    r.error = error;
    return r;
}

ReceiptResult passed(const QString& invNo) {
    ReceiptResult r;
    r.ok = true;
    r.invNo = invNo;
    return r;
}

// A line as stored, for the checks of an edit or a delete.
struct StoredLine {
    QString code;
    QString lot;
    double receivedQty = 0; // what it adds to its lot: 0 unless posted as received
};

// Returns false only when the query fails. A line missing from this receipt, including an id that
// belongs to another receipt, gives true with `*line` empty.
bool readStored(Database& db, const QString& invNo, qint64 id, std::optional<StoredLine>* line,
                QString* error) {
    Query q(db, QStringLiteral(R"(
        select pro_no, attrib, pro_qty, stk_post from order1
        where auto = :auto and inv_no = :inv_no)"));
    q.bind(QStringLiteral("auto"), id).bind(QStringLiteral("inv_no"), invNo);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // Cleared first so a missing row leaves no value from an earlier call.
    line->reset();
    if (q.next())
        *line = StoredLine{
            q.text(QStringLiteral("pro_no")), q.text(QStringLiteral("attrib")),
            q.number(QStringLiteral("stk_post")) == 2 ? q.number(QStringLiteral("pro_qty")) : 0.0};
    return true;
}

// Whether any receipt already has a line of this product and lot (other than `ownId`).
bool lotTaken(Database& db, const QString& code, const QString& lot, qint64 ownId, bool* taken,
              QString* error) {
    // Counts lines on every receipt, posted or not. A new line passes 0 as `ownId`; an edit passes
    // its own id so the row it is rewriting does not count against it.
    Query q(db, QStringLiteral(R"(
        select count(*) from order1 where pro_no = :pro_no and attrib = :attrib and auto <> :auto)"));
    q.bind(QStringLiteral("pro_no"), code)
        .bind(QStringLiteral("attrib"), lot)
        .bind(QStringLiteral("auto"), ownId);
    // A count always returns one row, so a missing row is treated like a failed query.
    if (!q.exec() || !q.next()) {
        *error = q.errorWithSql();
        return false;
    }
    *taken = q.value(0).toLongLong() > 0;
    return true;
}

// What stays in the lot when `removed` of what it received goes; nothing on a
// database failure.
std::optional<double> balanceWithout(Database& db, const QString& code, const QString& lot,
                                     double removed, QString* error) {
    // For example, a lot balance of 10 with 4 removed leaves 6; with 12 removed it leaves -2,
    // which the callers refuse.
    const std::optional<double> balance = LotBalance(db, code, lot, error);
    if (!balance)
        return std::nullopt;
    return *balance - removed;
}

// The register's buying price is what the product's last received line paid;
// a product with none keeps its own.
bool refreshBuyingPrice(Database& db, const QString& code, QString* error) {
    // Only posted lines (stk_post 2) with a positive quantity count, so returns with a negative
    // quantity never set the price. The latest line is the one with the highest auto id. Coalesce
    // keeps the stored pro_bprice when no line qualifies.
    Query q(db, QStringLiteral(R"(
        update product
        set pro_bprice = coalesce((select unit_price from order1
                                   where pro_no = :line_pro_no and stk_post = 2 and pro_qty > 0
                                   order by auto desc limit 1), pro_bprice)
        where pro_no = :pro_no)"));
    q.bind(QStringLiteral("line_pro_no"), code).bind(QStringLiteral("pro_no"), code);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    return true;
}

} // namespace

// A failed read and an unknown product both answer No. The error text is dropped.
DefaultAnswer DefaultLotAnswer(Database& db, const QString& code) {
    std::optional<ReceiptProduct> product;
    QString error;
    if (!ReceiptStore(db).product(code, &product, &error) || !product)
        return DefaultAnswer::No;
    return product->lotDefault.trimmed().isEmpty() ? DefaultAnswer::Yes : DefaultAnswer::No;
}

// Only levels 1 to 3 grant. A database failure inside the password check also gives kNoAuthority.
// A failed check never clears an earlier grant.
bool LineEditAuthority::grant(Database& db, const QString& loginName, const QString& password,
                              QString* message) {
    QString error;
    const std::optional<UserMatch> user = CheckUserPassword(db, loginName, password, &error);
    if (user && user->level >= 1 && user->level <= 3) {
        m_granted = true;
        message->clear();
        return true;
    }
    *message = receipt_text::kNoAuthority;
    return false;
}

// Refusals come back in the order of the checks below, and the first failure stops the rest.
// Database failures come back through FailedReceipt with the lock text.
ReceiptResult ReceiptLinePosting::checkLine(const QString& invNo, const ReceiptLineEntry& entry,
                                            std::optional<qint64> editedId,
                                            const LineEditAuthority& authority) const {
    // Only an edit needs authority here; adding a new line does not.
    if (editedId && !authority.granted())
        return refused(receipt_text::kNeedsAuthority);
    if (entry.code.trimmed().isEmpty())
        return refused(ticket_text::kNoProduct);
    // The lot is trimmed before every test and before it is stored.
    const QString lot = entry.lot.trimmed();
    if (lot.isEmpty())
        return refused(receipt_text::kNoLot);

    QString error;
    std::optional<StoredLine> stored;
    if (editedId) {
        // The edited line is read so its old product, lot and received quantity can be compared
        // with what was typed.
        if (!readStored(m_db, invNo, *editedId, &stored, &error))
            return FailedReceipt(m_db, ticket_text::kLineLocked);
        if (!stored)
            return refused(ticket_text::kLineGone);
    }
    // Changing the product or the lot takes the line out of its old lot as a
    // delete would, and puts it in a lot that must be new.
    const bool moved = stored && (stored->code != entry.code || stored->lot != lot);
    // A new line, or a line moved to another product or lot, must land in a lot that no other line
    // holds. An edit that keeps both skips this test.
    if (!stored || moved) {
        bool taken = false;
        if (!lotTaken(m_db, entry.code, lot, editedId.value_or(0), &taken, &error))
            return FailedReceipt(m_db, ticket_text::kLineLocked);
        if (taken)
            return refused(receipt_text::kDuplicateLot);
    }
    // The quantity is read here so the balance test can use it. When it is unreadable and the line
    // did not move, the balance test is skipped and the number check below refuses.
    const std::optional<double> qty = ReadNumber(entry.qty);
    if (stored && (qty || moved)) {
        // Only received stock that has not been issued may go.
        const double removed = moved ? stored->receivedQty : stored->receivedQty - *qty;
        const std::optional<double> left =
            balanceWithout(m_db, stored->code, stored->lot, removed, &error);
        if (!left)
            return FailedReceipt(m_db, ticket_text::kLineLocked);
        // The tolerance lets rounding noise such as -1e-12 pass while a real shortfall is refused.
        if (*left < -kTolerance)
            return refused(ticket_text::kShort);
    }
    const std::optional<double> price = ReadNumber(entry.price);
    const std::optional<double> discount = ReadNumber(entry.discount);
    // The balance box only has to be readable; its value is not used.
    if (!qty || !ReadNumber(entry.balance) || !discount || !price)
        return refused(receipt_text::kNumberInvalid);
    // A negative quantity or price is a return or a correction; a discount stays one.
    if (!DiscountPercentFits(*discount))
        return refused(ticket_text::kBadDiscountPercent);
    return passed(invNo);
}

// Every refusal or failure returns before commit.
ReceiptResult ReceiptLinePosting::saveLine(const QString& invNo, const ReceiptLineEntry& entry,
                                           std::optional<qint64> editedId, bool makeDefaultLot,
                                           const LineEditAuthority& authority, const QDate& today) {
    // The checks read the file under the same lock as the write.
    Transaction tx(m_db, Transaction::Kind::Write);
    if (!tx.ok())
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    // The checks run again under the write lock, so the lot and balances cannot change between the
    // check and the write.
    if (ReceiptResult r = checkLine(invNo, entry, editedId, authority); !r.ok)
        return r;

    QString error;
    std::optional<ReceiptProduct> product;
    // The product is read again for the name, group, tax rate, warranty term and cut-stock mark
    // that the line stores.
    if (!ReceiptStore(m_db).product(entry.code, &product, &error))
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    if (!product)
        return refused(ticket_text::kProductGone);
    bool found = false;
    {
        // The receipt header must still exist; another computer may have deleted it.
        Query receipt(m_db, QStringLiteral(R"(select inv_no from order0 where inv_no = :inv_no)"));
        receipt.bind(QStringLiteral("inv_no"), invNo);
        if (!receipt.exec())
            return FailedReceipt(m_db, ticket_text::kLineLocked);
        found = receipt.next();
    }
    if (!found)
        return refused(ticket_text::kTicketGone);
    // The stored line is read again so its old product can have its buying price refreshed after a
    // move.
    std::optional<StoredLine> stored;
    if (editedId && !readStored(m_db, invNo, *editedId, &stored, &error))
        return FailedReceipt(m_db, ticket_text::kLineLocked);

    ReceiptLine line;
    // checkLine has already refused unreadable numbers, so each of these values is present.
    line.qty = *ReadNumber(entry.qty);
    line.unitPrice = *ReadNumber(entry.price);
    line.discount = *ReadNumber(entry.discount);
    line.taxRate = product->taxRate;
    // Fills price, tax and total from quantity, unit price, discount and tax rate in the window's
    // purchase mode.
    ComputeLineAmounts(&line, m_mode);
    const QString lot = entry.lot.trimmed();

    // The default lot is set only for a new line; on an edit `makeDefaultLot` has no effect.
    if (makeDefaultLot && !editedId) {
        Query lotDefault(m_db, QStringLiteral(R"(
            update product set lot_default = :lot_default where pro_no = :pro_no)"));
        lotDefault.bind(QStringLiteral("lot_default"), lot)
            .bind(QStringLiteral("pro_no"), product->code);
        if (!lotDefault.exec())
            return FailedReceipt(m_db, ticket_text::kLineLocked);
    }
    // A new line is "earned" (1); an edited one keeps its mark.
    Query q(m_db, editedId ? QStringLiteral(R"(
        update order1 set of_no = '', pro_no = :pro_no, pro_name = :pro_name,
            pro_group = :pro_group, attrib = :attrib, attrib2 = :attrib2, pro_qty = :pro_qty,
            pro_unit = :pro_unit, unit_price = :unit_price, warn_date = :warn_date,
            discount = :discount, v_status = '0', price = :price, s_price = 0, fg_bill = 0,
            p_bill = '', tax_rate = :tax_rate, tax = :tax, total = :total,
            cut_stock = :cut_stock, stk_post = 2
        where auto = :auto and inv_no = :inv_no)")
                           : QStringLiteral(R"(
        insert into order1 (inv_no, of_no, pro_no, pro_name, pro_group, attrib, attrib2, pro_qty,
            pro_unit, unit_price, earn, warn_date, discount, v_status, price, s_price, fg_bill,
            p_bill, tax_rate, tax, total, cut_stock, stk_post)
        values (:inv_no, '', :pro_no, :pro_name, :pro_group, :attrib, :attrib2, :pro_qty,
            :pro_unit, :unit_price, 1, :warn_date, :discount, '0', :price, 0, 0,
            '', :tax_rate, :tax, :total, :cut_stock, 2))"));
    // Both statements set stk_post to 2, so the saved line counts as received for the lot balance
    // and the buying-price refresh. The update resets the settlement and billing columns and
    // leaves `earn` as it was.
    q.bind(QStringLiteral("inv_no"), invNo)
        .bind(QStringLiteral("pro_no"), product->code)
        .bind(QStringLiteral("pro_name"), product->name)
        .bind(QStringLiteral("pro_group"), product->group)
        .bind(QStringLiteral("attrib"), lot)
        .bind(QStringLiteral("attrib2"), entry.detail2)
        .bind(QStringLiteral("pro_qty"), line.qty)
        .bind(QStringLiteral("pro_unit"), entry.unit)
        .bind(QStringLiteral("unit_price"), line.unitPrice)
        .bind(QStringLiteral("warn_date"), TermEndDate(DateToThaiText(today), product->warnTerm))
        .bind(QStringLiteral("discount"), line.discount)
        .bind(QStringLiteral("price"), line.price)
        .bind(QStringLiteral("tax_rate"), line.taxRate)
        .bind(QStringLiteral("tax"), line.tax)
        .bind(QStringLiteral("total"), line.total)
        .bind(QStringLiteral("cut_stock"), product->cutStock);
    // Only the update statement has an :auto placeholder.
    if (editedId)
        q.bind(QStringLiteral("auto"), *editedId);
    if (!q.exec())
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    // When an edit moves the line to another product, that old product is refreshed too, because
    // this line may have been its last received one.
    if (!refreshBuyingPrice(m_db, product->code, &error) ||
        (stored && stored->code != product->code &&
         !refreshBuyingPrice(m_db, stored->code, &error)))
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    // Totals are recomputed from every stored line of the receipt, including the one just written.
    if (!RewriteReceiptTotals(m_db, m_mode, invNo, &found, &error))
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    if (!tx.commit())
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    return passed(invNo);
}

// Deleting always needs authority. The line's whole received quantity leaves its lot: a line that
// received 10 into a lot with a balance of 7 leaves -3 and is refused. A line that was never
// posted removes 0.
ReceiptResult ReceiptLinePosting::checkDelete(const QString& invNo, qint64 lineId,
                                              const LineEditAuthority& authority) const {
    if (!authority.granted())
        return refused(receipt_text::kNeedsAuthority);
    QString error;
    std::optional<StoredLine> stored;
    if (!readStored(m_db, invNo, lineId, &stored, &error))
        return FailedReceipt(m_db, receipt_text::kLineDeleteFailed);
    if (!stored)
        return refused(ticket_text::kLineGone);
    const std::optional<double> left =
        balanceWithout(m_db, stored->code, stored->lot, stored->receivedQty, &error);
    if (!left)
        return FailedReceipt(m_db, receipt_text::kLineDeleteFailed);
    if (*left < -kTolerance)
        return refused(ticket_text::kShort);
    return passed(invNo);
}

ReceiptResult ReceiptLinePosting::deleteLine(const QString& invNo, qint64 lineId,
                                             const LineEditAuthority& authority) {
    // The lock is taken before checkDelete so the balance it checks is the balance the delete acts
    // on.
    Transaction tx(m_db, Transaction::Kind::Write);
    if (!tx.ok())
        return FailedReceipt(m_db, receipt_text::kLineDeleteFailed);
    if (ReceiptResult r = checkDelete(invNo, lineId, authority); !r.ok)
        return r;
    QString error;
    std::optional<StoredLine> stored;
    // Read again for the product code whose buying price must fall back once this line is gone.
    if (!readStored(m_db, invNo, lineId, &stored, &error))
        return FailedReceipt(m_db, receipt_text::kLineDeleteFailed);
    Query q(m_db, QStringLiteral(R"(delete from order1 where auto = :auto and inv_no = :inv_no)"));
    q.bind(QStringLiteral("auto"), lineId).bind(QStringLiteral("inv_no"), invNo);
    if (!q.exec())
        return FailedReceipt(m_db, receipt_text::kLineDeleteFailed);
    // After the delete, the refresh finds the product's previous received line, or keeps the
    // current price when none is left.
    if (stored && !refreshBuyingPrice(m_db, stored->code, &error))
        return FailedReceipt(m_db, receipt_text::kLineDeleteFailed);
    bool found = false;
    if (!RewriteReceiptTotals(m_db, m_mode, invNo, &found, &error))
        return FailedReceipt(m_db, receipt_text::kLineDeleteFailed);
    if (!tx.commit())
        return FailedReceipt(m_db, receipt_text::kLineDeleteFailed);
    return passed(invNo);
}

} // namespace velmora
