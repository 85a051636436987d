/*
 * Checks and writes the headers of goods receipts in order0, deletes empty receipts, and keeps the
 * voucher counters in que in step with them. checkHeader runs the field checks and, in Flat mode,
 * the bill-discount text for the window. saveHeader repeats the field checks and, in one write
 * transaction, numbers a new receipt, finds the employee's code, recomputes the totals from the
 * stored lines, writes the counter and inserts or updates the header. deleteReceipt refuses a
 * receipt that still has lines, then deletes the header and rewrites the counters from the highest
 * numbers still in use. RewriteReceiptTotals is shared with the line posting, and FailedReceipt
 * and ShowReceiptRefusal turn failures and refusals into what the window shows.
 */
#include "stock/receipt_posting.h"

#include "common/dialogs.h"
#include "common/thai_text.h"
#include "data/database.h"
#include "data/failure_report.h"
#include "stock/receipt_store.h"

#include <cmath>

namespace velmora {

namespace {

// Several messages are shown in list order by ShowReceiptRefusal.
ReceiptResult refused(const QStringList& messages, const QString& error = QString()) {
    ReceiptResult r;
    r.messages = messages;
    r.error = error;
    return r;
}

ReceiptResult refused(const QString& message, const QString& error = QString()) {
    return refused(QStringList{message}, error);
}

ReceiptResult done(const QString& invNo) {
    ReceiptResult r;
    r.ok = true;
    r.invNo = invNo;
    return r;
}

// Date, term and employee stop at the first fault; an unknown term and a
// missing supplier are both reported.
ReceiptResult checkFields(const ReceiptHeader& header) {
    // SavedDateFault returns an empty text for a valid date and otherwise the fault message.
    if (const QString fault = SavedDateFault(header.date, receipt_text::kDateInvalid);
        !fault.isEmpty())
        return refused(fault);
    if (header.term.trimmed().isEmpty())
        return refused(receipt_text::kTermMissing);
    if (header.employee.trimmed().isEmpty())
        return refused(receipt_text::kEmployeeMissing);
    // From here, faults are collected rather than stopping, so an unknown term and a missing
    // supplier are shown together. Only the term asks for focus.
    ReceiptResult r;
    // The term must match one of PaymentTermTexts exactly; it is not trimmed before the
    // comparison.
    if (!PaymentTermTexts().contains(header.term)) {
        r.messages << receipt_text::kTermInvalid;
        r.focus = QStringLiteral("term");
    }
    if (header.custNo.trimmed().isEmpty())
        r.messages << receipt_text::kSupplierMissing;
    // Passes only when neither fault was recorded.
    r.ok = r.messages.isEmpty();
    return r;
}

// The code of the first employee of that name; empty when there is none.
bool employeeCode(Database& db, const QString& name, QString* code, QString* error) {
    // When several employees share a name, the lowest sale_no is taken. The result is false only
    // when the query fails; an unknown name gives true with an empty code.
    Query q(db, QStringLiteral(R"(select sale_no from sale where sale_name = :sale_name
                                  order by sale_no)"));
    q.bind(QStringLiteral("sale_name"), name);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    *code = q.next() ? q.value(0).toString() : QString(QLatin1String(""));
    return true;
}

} // namespace

ReceiptPosting::ReceiptPosting(Database& db, PurchaseSettings settings)
    : m_db(db), m_settings(std::move(settings)) {}

// Outside Flat mode, the typed bill-discount text is not checked, because saveHeader stores 0
// there.
ReceiptResult ReceiptPosting::checkHeader(const ReceiptHeader& header,
                                          const QString& billDiscountText) const {
    if (ReceiptResult r = checkFields(header); !r.ok)
        return r;
    if (m_settings.mode == PurchaseMode::Flat) {
        const std::optional<double> discount = ReadNumber(billDiscountText);
        if (!discount)
            return refused(receipt_text::kNumberInvalid);
        if (*discount < 0)
            return refused(ticket_text::kNegativeBillDiscount);
    }
    // For a receipt not yet saved, the result carries whatever number the header holds.
    return done(header.invNo);
}

// The field checks run before the lock is taken. The numeric bill discount is tested for being
// finite and not negative in every mode, before a VAT receipt drops it to 0.
ReceiptResult ReceiptPosting::saveHeader(bool adding, const ReceiptHeader& header,
                                         const QString& firstRunning, const QTime& now) {
    if (ReceiptResult r = checkFields(header); !r.ok)
        return r;
    if (!std::isfinite(header.billDiscount))
        return refused(ticket_text::kBadNumber);
    if (header.billDiscount < 0)
        return refused(ticket_text::kNegativeBillDiscount);
    // A value added tax receipt has no bill discount.
    const double billDiscount = m_settings.mode == PurchaseMode::Flat ? header.billDiscount : 0;

    // Numbering, counter, totals and header are written under one lock, so two computers cannot
    // take the same number.
    Transaction tx(m_db, Transaction::Kind::Write);
    if (!tx.ok())
        return FailedReceipt(m_db, ticket_text::kLineLocked);

    QString invNo = header.invNo;
    // When NextVoucherNumber gives no number, a number already taken shows only its message. Any
    // other cause also shows kCannotSave, with the engine text in `error`.
    if (adding) {
        const VoucherAllocation a = NextVoucherNumber(m_db, m_settings.series(), firstRunning);
        if (!a.number)
            return refused(a.taken ? QStringList{a.message}
                                   : QStringList{a.message, receipt_text::kCannotSave},
                           a.error);
        invNo = *a.number;
    }

    QString error, saleNo;
    if (!employeeCode(m_db, header.employee, &saleNo, &error))
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    QList<ReceiptLine> lines;
    // Lines are read by the final number, so the header's totals match the lines stored at this
    // moment.
    if (!ReceiptStore(m_db).lines(invNo, &lines, &error))
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    const ReceiptTotals totals = ComputeReceiptTotals(lines, m_settings.mode, billDiscount);
    const QString dueDate = PaymentDueDate(header.date, header.term);

    // The counter is written only for a new receipt and in the same transaction as the insert, so
    // a failed insert does not advance it.
    if (adding && !WriteVoucherCounter(m_db, m_settings.series(), invNo, &error))
        return FailedReceipt(m_db, ticket_text::kLineLocked);

    // Settlement columns start empty and are the payables window's afterwards;
    // the type, time and tax rate stay as the receipt was made. The paid flag
    // follows the term only when the term changes: correcting a reference
    // never turns a settled bill unpaid again.
    Query q(m_db, adding ? QStringLiteral(R"(
        insert into order0 (inv_no, of_no, inv_type, inv_date, inv_time, cust_no, cust_name,
            cust_card, cust_birth, sale_no, sale_name, ref_order, cust_cre, due_date, cust_disc,
            tax_rate, total, discount, tax, sum_total, p_bill, fg_ok, fg_bill, get_bill,
            get_money, money_ok, ret_no, ref_bill, warn_date, ret_date, fp, fg_end, fg_bye,
            fg_money, earn)
        values (:inv_no, :of_no, :inv_type, :inv_date, :inv_time, :cust_no, :cust_name,
            :cust_card, :cust_birth, :sale_no, :sale_name, :ref_order, :cust_cre, :due_date,
            :cust_disc, :tax_rate, :total, :discount, :tax, :sum_total, :p_bill, :fg_ok, 0, '',
            '', '', '', '', '', '', '', '', '',
            0, 0))")
                         : QStringLiteral(R"(
        update order0 set of_no = :of_no, inv_date = :inv_date, cust_no = :cust_no,
            cust_name = :cust_name, cust_card = :cust_card, cust_birth = :cust_birth,
            sale_no = :sale_no, sale_name = :sale_name, ref_order = :ref_order,
            cust_cre = :cust_cre, due_date = :due_date, cust_disc = :cust_disc, total = :total,
            discount = :discount, tax = :tax, sum_total = :sum_total, p_bill = :p_bill,
            fg_ok = case when cust_cre = :cust_cre then fg_ok else :fg_ok end, fg_bill = 0
        where inv_no = :inv_no)"));
    q.bind(QStringLiteral("inv_no"), invNo)
        .bind(QStringLiteral("of_no"), m_settings.officeNo)
        .bind(QStringLiteral("inv_date"), header.date)
        .bind(QStringLiteral("cust_no"), header.custNo)
        .bind(QStringLiteral("cust_name"), header.custName)
        .bind(QStringLiteral("cust_card"), header.custCard)
        .bind(QStringLiteral("cust_birth"), header.custBirth)
        .bind(QStringLiteral("sale_no"), saleNo)
        .bind(QStringLiteral("sale_name"), header.employee)
        .bind(QStringLiteral("ref_order"), header.reference)
        .bind(QStringLiteral("cust_cre"), header.term)
        .bind(QStringLiteral("due_date"), dueDate)
        .bind(QStringLiteral("cust_disc"), billDiscount)
        .bind(QStringLiteral("total"), totals.total)
        .bind(QStringLiteral("discount"), totals.discount)
        .bind(QStringLiteral("tax"), totals.tax)
        .bind(QStringLiteral("sum_total"), totals.sumTotal)
        .bind(QStringLiteral("p_bill"),
              ReceiptBillingKey(dueDate, m_settings.typeDigit(), header.custNo))
        .bind(QStringLiteral("fg_ok"), ReceiptPaidFlag(header.term));
    // Type, time and tax rate are bound only for the insert; the update statement has no
    // placeholders for them.
    if (adding)
        q.bind(QStringLiteral("inv_type"), m_settings.typeDigit())
            .bind(QStringLiteral("inv_time"), ReceiptTimeText(now))
            .bind(QStringLiteral("tax_rate"), m_settings.taxRate());
    if (!q.exec())
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    // An update that matches no row means the receipt was deleted elsewhere; the function returns
    // without committing.
    if (!adding && q.rowsAffected() == 0)
        return refused(ticket_text::kTicketGone);
    if (!tx.commit())
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    return done(invNo);
}

// False only when the count query fails.
bool ReceiptPosting::hasLines(const QString& invNo, bool* has, QString* error) const {
    Query q(m_db, QStringLiteral(R"(select count(*) from order1 where inv_no = :inv_no)"));
    q.bind(QStringLiteral("inv_no"), invNo);
    if (!q.exec() || !q.next()) {
        *error = q.errorWithSql();
        return false;
    }
    *has = q.value(0).toLongLong() > 0;
    return true;
}

ReceiptResult ReceiptPosting::deleteReceipt(const QString& invNo) {
    // The delete and the counters go together: a failure leaves both as they were.
    Transaction tx(m_db, Transaction::Kind::Write);
    if (!tx.ok())
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    bool has = false;
    QString error;
    if (!hasLines(invNo, &has, &error))
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    if (has) // another computer may have added a line since the window asked
        return refused(receipt_text::kHasLines);
    Query q(m_db, QStringLiteral(R"(delete from order0 where inv_no = :inv_no)"));
    q.bind(QStringLiteral("inv_no"), invNo);
    if (!q.exec())
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    // A counter failure is returned with the renumber message and the engine text but no failure
    // kind, so ShowReceiptRefusal shows it as a plain warning.
    if (!rewriteCounters(&error))
        return refused(receipt_text::kRenumberFailed, error);
    if (!tx.commit())
        return FailedReceipt(m_db, ticket_text::kLineLocked);
    return done(invNo);
}

// Reads the four prefixes from the first sevrsys row and appends the digits 1 to 4, so a prefix P
// gives the series P1 to P4. Each que counter then becomes the highest number still in use in its
// series, as found by HighestVoucherNumber.
bool ReceiptPosting::rewriteCounters(QString* error) {
    Query heads(m_db, QStringLiteral(R"(select prefix1, prefix2, prefix3, prefix4 from sevrsys)"));
    if (!heads.exec() || !heads.next()) {
        *error = heads.errorWithSql();
        return false;
    }
    const auto head = [&heads](int column, char digit) {
        return heads.value(column).toString() + QLatin1Char(digit);
    };
    QString srvN, srvV, ordN, ordV;
    if (!HighestVoucherNumber(m_db, {QStringLiteral("que_srv_n"), head(0, '1')}, &srvN, error) ||
        !HighestVoucherNumber(m_db, {QStringLiteral("que_srv_v"), head(1, '2')}, &srvV, error) ||
        !HighestVoucherNumber(m_db, {QStringLiteral("que_ord_n"), head(2, '3')}, &ordN, error) ||
        !HighestVoucherNumber(m_db, {QStringLiteral("que_ord_v"), head(3, '4')}, &ordV, error))
        return false;
    // The sale-invoice, purchase-order and quotation series are never issued here.
    Query update(m_db, QStringLiteral(R"(
        update que
        set que_srv_n = :que_srv_n, que_srv_v = :que_srv_v, que_ord_n = :que_ord_n,
            que_ord_v = :que_ord_v, que_inv_n = '', que_inv_v = '', que_quo_n = '',
            que_quo_v = '', que_quo2_n = '', que_quo2_v = ''
        where que_no = :que_no)"));
    update.bind(QStringLiteral("que_srv_n"), srvN)
        .bind(QStringLiteral("que_srv_v"), srvV)
        .bind(QStringLiteral("que_ord_n"), ordN)
        .bind(QStringLiteral("que_ord_v"), ordV)
        .bind(QStringLiteral("que_no"), QStringLiteral("0"));
    if (!update.exec()) {
        *error = update.errorWithSql();
        return false;
    }
    // An update that succeeds but matches no row still fails, because counter row "0" must exist.
    if (update.rowsAffected() < 1) {
        *error = QStringLiteral("the que row \"0\" is missing");
        return false;
    }
    return true;
}

// The bill discount comes from the stored header rather than the window. A receipt that is not
// there gives true with `*found` false and writes nothing. Only the four total columns change.
bool RewriteReceiptTotals(Database& db, PurchaseMode mode, const QString& invNo, bool* found,
                          QString* error) {
    Query saved(db, QStringLiteral(R"(select cust_disc from order0 where inv_no = :inv_no)"));
    saved.bind(QStringLiteral("inv_no"), invNo);
    if (!saved.exec()) {
        *error = saved.errorWithSql();
        return false;
    }
    *found = saved.next();
    if (!*found)
        return true;
    QList<ReceiptLine> lines;
    if (!ReceiptStore(db).lines(invNo, &lines, error))
        return false;
    const ReceiptTotals t =
        ComputeReceiptTotals(lines, mode, saved.number(QStringLiteral("cust_disc")));
    Query q(db, QStringLiteral(R"(
        update order0 set total = :total, discount = :discount, tax = :tax, sum_total = :sum_total
        where inv_no = :inv_no)"));
    q.bind(QStringLiteral("total"), t.total)
        .bind(QStringLiteral("discount"), t.discount)
        .bind(QStringLiteral("tax"), t.tax)
        .bind(QStringLiteral("sum_total"), t.sumTotal)
        .bind(QStringLiteral("inv_no"), invNo);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    return true;
}

// The message is the caller's lock text, and the engine details go in `error`. Recording the
// failure makes ShowReceiptRefusal hand the result to ShowFailure instead of showing warnings.
ReceiptResult FailedReceipt(const Database& db, const QString& lockedText) {
    ReceiptResult r = refused(lockedText, db.lastFailure().details());
    r.failure = db.lastFailure();
    return r;
}

// A recorded database failure is shown once through ShowFailure. Otherwise each refusal message is
// shown as its own warning, in order.
void ShowReceiptRefusal(Dialogs& dialogs, Database& db, const ReceiptResult& result) {
    if (result.failure.kind != FailureKind::None) {
        ShowFailure(dialogs, db, result.failure, result.message());
        return;
    }
    for (const QString& message : result.messages)
        dialogs.warning(message);
}

} // namespace velmora
