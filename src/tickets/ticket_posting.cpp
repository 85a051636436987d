/*
 * Saves tickets (service rows) and their lines (service1), each write inside its own write
 * transaction, after checks that turn bad input into a PostingResult with a message. saveHeader
 * checks the header, takes a voucher number when adding, looks up the seller's code and
 * commission, recomputes totals from the stored lines and inserts or updates the header. saveLine
 * runs the stock rule under the same lock as its write, and then rewriteTotals refreshes the
 * header's sums. deleteLine and deleteTicket also work inside one transaction. Every early return
 * happens before commit, so nothing is committed on a refusal or failure.
 */
#include "tickets/ticket_posting.h"

#include "common/thai_text.h"
#include "data/database.h"
#include "tickets/stock_rule.h"
#include "tickets/ticket_store.h"
#include "tickets/ticket_totals.h"

#include <cmath>

namespace velmora {

namespace {

// Builds a result that carries only a message and optional engine text, leaving every other field
// at its default.
PostingResult refused(const QString& message, const QString& error = QString()) {
    PostingResult r;
    r.message = message;
    r.error = error;
    return r;
}

// A statement failed: the window shows the failure by its kind, with
// `lockedText` for a real lock.
PostingResult failed(const Database& db, const QString& lockedText) {
    // The engine's details go in error and the failure itself in failure, so the window can tell a
    // lock apart from other faults.
    PostingResult r = refused(lockedText, db.lastFailure().details());
    r.failure = db.lastFailure();
    return r;
}

// This is the only helper that sets ok, and it returns the voucher number the caller saved under.
PostingResult done(const QString& servNo) {
    PostingResult r;
    r.ok = true;
    r.servNo = servNo;
    return r;
}

// Sums of amounts typed with decimals: a discount of exactly the sum fits.
constexpr double kTolerance = 1e-9;

// A doctor's (or employee's) code and commission by the name chosen; empty
// and 0 when no one has that name.
bool findSeller(Database& db, const TicketKind& kind, const QString& name, QString* code,
                double* percent, QString* error) {
    // Table and column names come from the ticket kind and only the chosen name is bound. Ordering
    // by code means that when names repeat, the same code is always picked.
    Query q(db, QStringLiteral(R"(select %1, %2 from %3 where %4 = :name order by %1)")
                    .arg(kind.sellerCodeColumn, kind.sellerCommissionColumn, kind.sellerTable,
                         kind.sellerNameColumn));
    q.bind(QStringLiteral("name"), name);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // The outputs are cleared before reading, so a name nobody has gives an empty code and 0
    // percent, and the save still goes ahead.
    code->clear();
    *percent = 0;
    if (q.next()) {
        *code = q.value(0).toString();
        *percent = q.value(1).toDouble();
    }
    return true;
}

// Characters 9-10 (year) and 4-5 (month) of the date, the type digit of the
// voucher number and the buyer's code.
QString billingKey(const QString& date, const QString& servNo, const QString& custNo) {
    // For example, date "05/03/2567", voucher "ABCD1xyz" and buyer "C001" give "67" + "03" + "1" +
    // "C001", which is "67031C001".
    return date.mid(8, 2) + date.mid(3, 2) + servNo.mid(4, 1) + custNo;
}

} // namespace

// The kind and settings are kept by value, but the database only by reference, so it must outlive
// the poster.
TicketPosting::TicketPosting(Database& db, TicketKind kind, TicketSettings settings)
    : m_db(db), m_kind(std::move(kind)), m_settings(std::move(settings)) {}

// The counter column and the number head both come from the settings, and saveHeader uses the same
// series both to allocate a number and to write the counter.
VoucherSeries TicketPosting::series() const {
    return {m_settings.counterColumn(), m_settings.head()};
}

// This check runs without a transaction. Refusals come in this order: no seller, bad date,
// non-finite discount, then discount against the sum.
PostingResult TicketPosting::checkHeader(const TicketHeader& header) const {
    if (header.seller.trimmed().isEmpty())
        return refused(m_kind.missingSellerMessage);
    // SavedDateFault returns empty text for an acceptable date.
    if (const QString fault = SavedDateFault(header.date, ticket_text::kDateWrong);
        !fault.isEmpty())
        return refused(fault);
    // A NaN discount would slip past both comparisons in billDiscountRefusal, since every
    // comparison with NaN is false, so it is stopped here.
    if (!std::isfinite(header.discount))
        return refused(ticket_text::kBadNumber);
    // A new ticket has no lines yet: its sum is 0.
    QList<TicketLine> lines;
    QString error;
    // For an existing ticket, the stored lines give the sum the discount is measured against.
    if (!header.servNo.isEmpty() &&
        !TicketStore(m_db, m_kind).loadLines(header.servNo, &lines, &error))
        return failed(m_db, ticket_text::kCannotSave);
    const TicketTotals totals = ComputeTicketTotals(lines, m_settings.taxSystem(), header.discount);
    if (const QString refusal = billDiscountRefusal(header.discount, totals.sum);
        !refusal.isEmpty())
        return refused(refusal);
    PostingResult r;
    r.ok = true;
    return r;
}

// A negative discount is always refused. A discount above the sum is refused only under the Flat
// tax system. For example, with sum 100, a discount of 100 passes and 100.01 does not.
QString TicketPosting::billDiscountRefusal(double discount, double sum) const {
    if (discount < 0)
        return ticket_text::kNegativeBillDiscount;
    if (m_settings.taxSystem() == TaxSystem::Flat && discount > sum + kTolerance)
        return ticket_text::kBillDiscountOverSum;
    return QString();
}

PostingResult TicketPosting::saveHeader(bool adding, const TicketHeader& header,
                                        const QString& firstRunning) {
    // The check comes first, so a refused header takes no lock and uses up no voucher number.
    if (const PostingResult check = checkHeader(header); !check.ok)
        return check;

    Transaction tx(m_db, Transaction::Kind::Write);
    if (!tx.ok())
        return failed(m_db, ticket_text::kCannotSave);

    QString servNo = header.servNo;
    if (adding) {
        // With no number returned, an empty error means an ordinary refusal with the allocator's
        // message, and any error text means a database failure.
        const VoucherAllocation a = NextVoucherNumber(m_db, series(), firstRunning);
        if (!a.number)
            return a.error.isEmpty() ? refused(a.message) : failed(m_db, a.message);
        servNo = *a.number;
    }

    QString sellerNo;
    double sellerPercent = 0;
    QString error;
    // Only a failing query stops the save here. An unknown seller name is saved with an empty code
    // and 0 percent.
    if (!findSeller(m_db, m_kind, header.seller, &sellerNo, &sellerPercent, &error))
        return failed(m_db, ticket_text::kCannotSave);
    QList<TicketLine> lines;
    // The lines are loaded again inside the lock, so the totals saved match the lines as they are
    // now.
    if (!TicketStore(m_db, m_kind).loadLines(servNo, &lines, &error))
        return failed(m_db, ticket_text::kCannotSave);
    const TaxSystem system = m_settings.taxSystem();
    const TicketTotals totals = ComputeTicketTotals(lines, system, header.discount);
    // Lines may have changed on another computer since the check.
    if (const QString refusal = billDiscountRefusal(header.discount, totals.sum);
        !refusal.isEmpty())
        return refused(refusal);

    // The counter moves only after every check has passed, inside the same transaction as the
    // insert, so the number and the counter are committed together or not at all.
    if (adding && !WriteVoucherCounter(m_db, series(), servNo, &error))
        return failed(m_db, ticket_text::kCannotSave);

    // Both statements fix the same columns to constants (process 2, empty dates, zero earnest,
    // service and spart, spr_no '0'), so saving again resets them as a new ticket would have them.
    Query q(m_db, adding ? QStringLiteral(R"(
        insert into service (serv_no, pbill, of_no, serv_date, cust_no, cust_name, cust_owner,
            cust_card, cust_cre, discount, sdisc, tax, stax, damage, sickness, sick_group,
            recieve_no, eval_date, fini_date, recv_date, maker_no, maker_name, maker_perc,
            for_maker, due_date, sum, total, process, rem, rem2, earnest, service, spart, fp,
            f_ok, fg_ok, warn_term, warn_date, spr_no, type_business)
        values (:serv_no, :pbill, :of_no, :serv_date, :cust_no, :cust_name, :cust_owner,
            :cust_card, :cust_cre, :discount, :sdisc, :tax, :stax, :damage, :sickness, :sick_group,
            '', '', '', '', :maker_no, :maker_name, :maker_perc,
            :for_maker, :due_date, :sum, :total, 2, :rem, :rem2, 0, 0, 0, '',
            '', :fg_ok, '', '', '0', :type_business))")
                         : QStringLiteral(R"(
        update service set pbill = :pbill, of_no = :of_no, serv_date = :serv_date,
            cust_no = :cust_no, cust_name = :cust_name, cust_owner = :cust_owner,
            cust_card = :cust_card, cust_cre = :cust_cre, discount = :discount, sdisc = :sdisc,
            tax = :tax, stax = :stax, damage = :damage, sickness = :sickness,
            sick_group = :sick_group, recieve_no = '', eval_date = '', fini_date = '',
            recv_date = '', maker_no = :maker_no, maker_name = :maker_name,
            maker_perc = :maker_perc, for_maker = :for_maker, due_date = :due_date, sum = :sum,
            total = :total, process = 2, rem = :rem, rem2 = :rem2, earnest = 0, service = 0,
            spart = 0, fp = '', f_ok = '', fg_ok = :fg_ok, warn_term = '', warn_date = '',
            spr_no = '0', type_business = :type_business
        where serv_no = :serv_no)"));
    // sdisc and stax hold the computed bill discount and VAT, while discount keeps what was typed.
    // for_maker is the seller's share from the percent found above.
    q.bind(QStringLiteral("serv_no"), servNo)
        .bind(QStringLiteral("pbill"), billingKey(header.date, servNo, header.custNo))
        .bind(QStringLiteral("of_no"), m_settings.officeNo)
        .bind(QStringLiteral("serv_date"), header.date)
        .bind(QStringLiteral("cust_no"), header.custNo)
        .bind(QStringLiteral("cust_name"), header.custName)
        .bind(QStringLiteral("cust_owner"), header.custOwner)
        .bind(QStringLiteral("cust_card"), header.custCard)
        .bind(QStringLiteral("cust_cre"), header.credit)
        .bind(QStringLiteral("discount"), header.discount)
        .bind(QStringLiteral("sdisc"), totals.billDiscount)
        .bind(QStringLiteral("tax"), m_settings.vatRate())
        .bind(QStringLiteral("stax"), totals.vat)
        .bind(QStringLiteral("damage"), header.damage)
        .bind(QStringLiteral("sickness"), header.sickness)
        .bind(QStringLiteral("sick_group"), header.sickGroup)
        .bind(QStringLiteral("maker_no"), sellerNo)
        .bind(QStringLiteral("maker_name"), header.seller)
        .bind(QStringLiteral("maker_perc"), sellerPercent)
        .bind(QStringLiteral("for_maker"),
              SellerShare(sellerPercent, totals.sum, totals.billDiscount))
        .bind(QStringLiteral("due_date"), header.dueDate)
        .bind(QStringLiteral("sum"), totals.sum)
        .bind(QStringLiteral("total"), totals.total)
        .bind(QStringLiteral("rem"), header.rem)
        .bind(QStringLiteral("rem2"), header.rem2)
        .bind(QStringLiteral("fg_ok"), header.credit == QString::fromUtf8("สด") ? 1 : 0)
        .bind(QStringLiteral("type_business"), m_kind.typeBusiness);
    if (!q.exec())
        return failed(m_db, ticket_text::kCannotSave);
    // An update that touched no row means the ticket was deleted elsewhere. Nothing is committed
    // and the window is told the ticket is gone.
    if (!adding && q.rowsAffected() == 0)
        return refused(ticket_text::kTicketGone);
    if (!tx.commit())
        return failed(m_db, ticket_text::kCannotSave);
    return done(servNo);
}

// This opens no transaction of its own and relies on the caller's lock. It reads the saved
// discount and percent, recomputes totals from the current lines and rewrites only the derived
// columns. A missing header sets *found false and returns true without writing.
bool TicketPosting::rewriteTotals(const QString& servNo, bool* found, QString* error) {
    Query saved(m_db, QStringLiteral(R"(
        select discount, maker_perc from service where serv_no = :serv_no)"));
    saved.bind(QStringLiteral("serv_no"), servNo);
    if (!saved.exec()) {
        *error = saved.errorWithSql();
        return false;
    }
    *found = saved.next();
    if (!*found)
        return true;
    const double discount = saved.number(QStringLiteral("discount"));
    const double percent = saved.number(QStringLiteral("maker_perc"));
    QList<TicketLine> lines;
    if (!TicketStore(m_db, m_kind).loadLines(servNo, &lines, error))
        return false;
    const TicketTotals totals = ComputeTicketTotals(lines, m_settings.taxSystem(), discount);
    // The saved discount and its deduction stay as the header save left them.
    Query q(m_db, QStringLiteral(R"(
        update service set tax = :tax, stax = :stax, for_maker = :for_maker, sum = :sum,
            total = :total
        where serv_no = :serv_no)"));
    // The VAT rate is taken from the current settings, not from what the header last stored.
    q.bind(QStringLiteral("tax"), m_settings.vatRate())
        .bind(QStringLiteral("stax"), totals.vat)
        .bind(QStringLiteral("for_maker"), SellerShare(percent, totals.sum, discount))
        .bind(QStringLiteral("sum"), totals.sum)
        .bind(QStringLiteral("total"), totals.total)
        .bind(QStringLiteral("serv_no"), servNo);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    return true;
}

PostingResult TicketPosting::saveLine(const QString& servNo, const TicketLine& line,
                                      const std::optional<EditedLine>& edited) {
    // Checks run in this order: product code, finite numbers, discount percent. All of them come
    // before any lock is taken.
    if (line.code.trimmed().isEmpty())
        return refused(ticket_text::kNoProduct);
    // A negative quantity or price is a return or a correction.
    if (!std::isfinite(line.qty) || !std::isfinite(line.price) ||
        !std::isfinite(line.discPercent) || !std::isfinite(line.taxRate))
        return refused(ticket_text::kBadNumber);
    if (!DiscountPercentFits(line.discPercent))
        return refused(ticket_text::kBadDiscountPercent);

    // The stock check and the write share one write lock: two computers never
    // both take the last units of a lot.
    Transaction tx(m_db, Transaction::Kind::Write);
    if (!tx.ok())
        return failed(m_db, ticket_text::kLineLocked);

    QString error;
    std::optional<TicketProduct> product;
    // The product is read inside the lock, so a product deleted elsewhere is refused rather than
    // written.
    if (!TicketStore(m_db, m_kind).product(line.code, &product, &error))
        return failed(m_db, ticket_text::kLineLocked);
    if (!product)
        return refused(ticket_text::kProductGone);
    // Stock is checked and posted only when the product's cut flag is exactly "1".
    const bool cut = product->cutStock == QLatin1String("1");

    double ownQty = 0; // the edited line's own issue, given back for the check
    if (edited) {
        Query own(m_db, QStringLiteral(R"(
            select spr_no, attrib, qty, stk_post from service1
            where auto = :auto and serv_no = :serv_no)"));
        own.bind(QStringLiteral("auto"), edited->id).bind(QStringLiteral("serv_no"), servNo);
        if (!own.exec())
            return failed(m_db, ticket_text::kLineLocked);
        if (!own.next())
            return refused(ticket_text::kLineGone);
        // The old quantity is given back only when the saved line is the same product and lot and
        // is already posted as issued. For example, a saved issue of 3 from lot A edited to 5 with
        // 2 available is accepted, because 5 is not more than 2 + 3.
        if (own.text(QStringLiteral("spr_no")) == line.code &&
            own.text(QStringLiteral("attrib")) == line.lot &&
            own.number(QStringLiteral("stk_post")) == 1)
            ownQty = own.number(QStringLiteral("qty"));
    }
    if (cut) {
        const std::optional<double> available =
            AvailableQuantity(m_db, line.code, line.lot, &error);
        if (!available)
            return failed(m_db, ticket_text::kLineLocked);
        // A quantity equal to what is left is accepted; the tolerance keeps
        // 0.1 + 0.2 style sums from refusing an exact amount.
        if (line.qty > *available + ownQty + 1e-9) {
            // focus names the field the window should put the cursor in.
            PostingResult r = refused(ticket_text::kShort);
            r.focus = QStringLiteral("qty");
            return r;
        }
    }

    // The ticket's existence is checked inside the lock, so a line is never written under a ticket
    // deleted elsewhere.
    Query exists(m_db, QStringLiteral(R"(select serv_no from service where serv_no = :serv_no)"));
    exists.bind(QStringLiteral("serv_no"), servNo);
    if (!exists.exec())
        return failed(m_db, ticket_text::kLineLocked);
    if (!exists.next())
        return refused(ticket_text::kTicketGone);

    // The amounts are computed under the current tax system and stored with the line, and
    // rewriteTotals later sums them into the header.
    const LineAmounts amounts = ComputeLineAmounts(line.qty, line.price, line.discPercent,
                                                   line.taxRate, m_settings.taxSystem());
    Query q(m_db, edited ? QStringLiteral(R"(
        update service1 set qty = :qty, spr_no = :spr_no, descrip = :descrip, u_name = :u_name,
            "group" = :group, attrib = :attrib, warn_term = '', warn_date = '', p_peru = :p_peru,
            disc = :disc, sum = :sum, tax_rate = :tax_rate, tax = :tax, total = :total,
            cut_stock = :cut_stock, stk_post = :stk_post
        where auto = :auto and serv_no = :serv_no)")
                         : QStringLiteral(R"(
        insert into service1 (serv_no, qty, spr_no, descrip, u_name, "group", attrib, warn_term,
            warn_date, p_peru, disc, sum, tax_rate, tax, total, cut_stock, stk_post)
        values (:serv_no, :qty, :spr_no, :descrip, :u_name, :group, :attrib, '',
            '', :p_peru, :disc, :sum, :tax_rate, :tax, :total, :cut_stock, :stk_post))"));
    // A null lot is bound as "" so the stock queries, which match lots by "", find this line.
    q.bind(QStringLiteral("serv_no"), servNo)
        .bind(QStringLiteral("qty"), line.qty)
        .bind(QStringLiteral("spr_no"), line.code)
        .bind(QStringLiteral("descrip"), line.name)
        .bind(QStringLiteral("u_name"), line.unit)
        .bind(QStringLiteral("group"), line.group)
        .bind(QStringLiteral("attrib"), line.lot.isNull() ? QString(QLatin1String("")) : line.lot)
        .bind(QStringLiteral("p_peru"), line.price)
        .bind(QStringLiteral("disc"), line.discPercent)
        .bind(QStringLiteral("sum"), amounts.sum)
        .bind(QStringLiteral("tax_rate"), line.taxRate)
        .bind(QStringLiteral("tax"), amounts.tax)
        .bind(QStringLiteral("total"), amounts.total)
        .bind(QStringLiteral("cut_stock"), cut ? QStringLiteral("1") : QStringLiteral("0"))
        .bind(QStringLiteral("stk_post"), cut ? 1 : 0);
    // Only the update statement has an auto parameter, so the line id is bound only when editing.
    if (edited)
        q.bind(QStringLiteral("auto"), edited->id);
    if (!q.exec())
        return failed(m_db, ticket_text::kLineLocked);

    // found is not checked here, because the ticket's existence was already confirmed within this
    // same transaction.
    bool found = false;
    if (!rewriteTotals(servNo, &found, &error))
        return failed(m_db, ticket_text::kLineLocked);
    if (!tx.commit())
        return failed(m_db, ticket_text::kLineLocked);
    return done(servNo);
}

// A line id that matches nothing deletes nothing and still succeeds, as long as the ticket itself
// exists.
PostingResult TicketPosting::deleteLine(const QString& servNo, qint64 lineId) {
    Transaction tx(m_db, Transaction::Kind::Write);
    if (!tx.ok())
        return failed(m_db, ticket_text::kLineLocked);
    Query q(m_db,
            QStringLiteral(R"(delete from service1 where auto = :auto and serv_no = :serv_no)"));
    q.bind(QStringLiteral("auto"), lineId).bind(QStringLiteral("serv_no"), servNo);
    if (!q.exec())
        return failed(m_db, ticket_text::kLineLocked);
    bool found = false;
    QString error;
    if (!rewriteTotals(servNo, &found, &error))
        return failed(m_db, ticket_text::kLineLocked);
    // A vanished ticket is refused before commit, so the delete is not committed.
    if (!found)
        return refused(ticket_text::kTicketGone);
    if (!tx.commit())
        return failed(m_db, ticket_text::kLineLocked);
    return done(servNo);
}

// Used by deleteTicket inside its transaction. A failed count leaves *has untouched and returns
// false.
bool TicketPosting::hasLines(const QString& servNo, bool* has, QString* error) const {
    Query q(m_db, QStringLiteral(R"(select count(*) from service1 where serv_no = :serv_no)"));
    q.bind(QStringLiteral("serv_no"), servNo);
    if (!q.exec() || !q.next()) {
        *error = q.errorWithSql();
        return false;
    }
    *has = q.value(0).toLongLong() > 0;
    return true;
}

PostingResult TicketPosting::deleteTicket(const QString& servNo) {
    Transaction tx(m_db, Transaction::Kind::Write);
    if (!tx.ok())
        return failed(m_db, ticket_text::kDeleteFailed);
    // Another computer may have added a line since the window asked.
    bool has = false;
    QString error;
    // The count is taken under the write lock, so a line added elsewhere is seen before the ticket
    // is removed.
    if (!hasLines(servNo, &has, &error))
        return failed(m_db, ticket_text::kDeleteFailed);
    // Tickets with lines are refused, never deleted along with their lines.
    if (has)
        return refused(ticket_text::kHasLines);
    Query ticket(m_db, QStringLiteral(R"(delete from service where serv_no = :serv_no)"));
    ticket.bind(QStringLiteral("serv_no"), servNo);
    if (!ticket.exec())
        return failed(m_db, ticket_text::kDeleteFailed);
    // The lab result goes with its visit: a number issued again after the
    // counters are rebuilt must not show an old result on another animal.
    Query lab(m_db, QStringLiteral(R"(delete from lap where serv_no = :serv_no)"));
    // The lab delete is in the same transaction, so the ticket and its result go together or
    // neither does.
    lab.bind(QStringLiteral("serv_no"), servNo);
    if (!lab.exec())
        return failed(m_db, ticket_text::kDeleteFailed);
    if (!tx.commit())
        return failed(m_db, ticket_text::kDeleteFailed);
    return done(servNo);
}

} // namespace velmora
