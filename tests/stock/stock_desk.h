/*
 * Builds a receiving clinic in its constructor by writing the tax setting, series prefixes,
 * counters, two suppliers and one employee, then hands out postings, a default receipt header and
 * line entries that match those rows. Each call to posting() or lines() loads the purchase
 * settings again from the database, so changes made after construction take effect. addReceipt and
 * addLine warn and return empty or 0 when a save is refused, and the scalar helpers read the saved
 * columns back for checks.
 */
#pragma once

// A clinic set up for receiving: suppliers, an employee, the receipt series
// started, and short ways to save receipts and lines.

#include "stock/receipt_line_posting.h"
#include "stock/receipt_posting.h"
#include "support/product_rows.h"
#include "support/table_rows.h"
#include "support/temp_clinic.h"

#include <QtTest>

namespace velmora::test {

// Tests derive from it to add rows of their own, and use its clinic member for direct queries.
struct StockDesk {
    TempClinic clinic;

    // `taxSetting` is sevrsys.f_per1: "0" flat-rate, "1" value added tax.
    explicit StockDesk(const QString& taxSetting = QStringLiteral("0")) {
        // The results of these set-up writes are not checked; a failed one shows up only in later
        // assertions.
        clinic.exec(QStringLiteral("update sevrsys set f_per1 = :f, prefix3 = 'AB01', "
                                   "prefix4 = 'XY01'"),
                    {{QStringLiteral("f"), taxSetting}});
        clinic.exec(QStringLiteral("update kelsys set of_no = '07'"));
        // Each counter begins with its series prefix set above, 'AB01' and 'XY01'.
        clinic.exec(QStringLiteral("update que set que_ord_n = 'AB013000000', "
                                   "que_ord_v = 'XY014000000'"));
        // Supplier S01 has every detail filled, and header() repeats its code, name, card and
        // birth date.
        InsertRow(clinic, QStringLiteral("supply"),
                  {{QStringLiteral("cust_no"), QStringLiteral("S01")},
                   {QStringLiteral("cust_name"), QStringLiteral("บริษัท ยาดี จำกัด")},
                   {QStringLiteral("cust_card"), QStringLiteral("0105512345678")},
                   {QStringLiteral("cust_birth"), QStringLiteral("01/01/2540")},
                   {QStringLiteral("cust_cre"), QStringLiteral("30 ว.")},
                   {QStringLiteral("cust_disc"), 5.0},
                   {QStringLiteral("cust_add1"), QStringLiteral("12 ถ.สุขุมวิท")},
                   {QStringLiteral("cust_add2"), QStringLiteral("แขวงคลองเตย")},
                   {QStringLiteral("cust_add4"), QStringLiteral("กรุงเทพฯ")},
                   {QStringLiteral("cust_zip"), QStringLiteral("10110")},
                   {QStringLiteral("cust_tel"), QStringLiteral("02-1234567")},
                   {QStringLiteral("cust_fax"), QStringLiteral("02-1234568")}});
        // Supplier S02 has only a name and the cash term.
        InsertRow(clinic, QStringLiteral("supply"),
                  {{QStringLiteral("cust_no"), QStringLiteral("S02")},
                   {QStringLiteral("cust_name"), QStringLiteral("ห้างเวชภัณฑ์")},
                   {QStringLiteral("cust_cre"), QStringLiteral("สด")}});
        // The employee E1, whose name header() uses.
        InsertRow(clinic, QStringLiteral("sale"),
                  {{QStringLiteral("sale_no"), QStringLiteral("E1")},
                   {QStringLiteral("sale_name"), QStringLiteral("พนักงานนิด")}});
    }

    PurchaseSettings settings() {
        PurchaseSettings s;
        QString error;
        // On a failed load it warns and returns a default-constructed PurchaseSettings, which the
        // posting is then built over.
        if (!LoadPurchaseSettings(clinic.db, &s, &error))
            qWarning("%s", qPrintable(error));
        return s;
    }
    ReceiptPosting posting() { return ReceiptPosting(clinic.db, settings()); }
    ReceiptLinePosting lines() { return ReceiptLinePosting(clinic.db, settings().mode); }

    // The defaults give S01 on 30 days' credit; tests pass another term or date to vary the
    // receipt.
    static ReceiptHeader header(const QString& term = QStringLiteral("30 ว."),
                                const QString& date = QStringLiteral("20/12/2555")) {
        ReceiptHeader h;
        h.date = date;
        h.custNo = QStringLiteral("S01");
        h.custName = QStringLiteral("บริษัท ยาดี จำกัด");
        h.custCard = QStringLiteral("0105512345678");
        h.custBirth = QStringLiteral("01/01/2540");
        h.term = term;
        h.employee = QStringLiteral("พนักงานนิด");
        h.reference = QStringLiteral("INV-778");
        return h;
    }

    // A new receipt; its number, or empty (and a failed check) when refused.
    QString addReceipt(const ReceiptHeader& h = header()) {
        // Passing true asks for a new receipt; when it is refused, the messages and the engine
        // error are logged and the empty invNo is returned.
        const ReceiptResult r = posting().saveHeader(true, h);
        if (!r.ok)
            qWarning("%s %s", qPrintable(r.messages.join(u'|')), qPrintable(r.error));
        return r.invNo;
    }

    static ReceiptLineEntry entry(const QString& code, const QString& lot, double qty,
                                  double price = 50, double discount = 0) {
        // The entry's fields follow ReceiptLineEntry's order: code, lot, an empty field, unit,
        // then quantity, price, discount and a "0", all as text.
        return {code,
                lot,
                QString(),
                QStringLiteral("ขวด"),
                QString::number(qty),
                QString::number(price),
                QString::number(discount),
                QStringLiteral("0")};
    }

    // Adds a line with the authority of a level-1 user; its auto, or 0.
    qint64 addLine(const QString& invNo, const ReceiptLineEntry& e) {
        const ReceiptResult r =
            lines().saveLine(invNo, e, std::nullopt, false, LineEditAuthority(1));
        if (!r.ok) {
            qWarning("%s %s", qPrintable(r.messages.join(u'|')), qPrintable(r.error));
            return 0;
        }
        // The highest auto in order1 is taken to be the line just saved, which holds while nothing
        // else adds lines between the save and the query.
        return clinic.scalar(QStringLiteral("select max(auto) from order1")).toLongLong();
    }

    QVariant headerValue(const QString& invNo, const QString& column) {
        // The column name is spliced into the SQL text and only the receipt number is bound, so
        // the column must come from test code.
        return clinic.scalar(QStringLiteral("select %1 from order0 where inv_no = :i").arg(column),
                             {{QStringLiteral("i"), invNo}});
    }
    QVariant line(qint64 id, const QString& column) {
        // The same as headerValue, for one order1 row chosen by its auto.
        return clinic.scalar(QStringLiteral("select %1 from order1 where auto = :a").arg(column),
                             {{QStringLiteral("a"), id}});
    }
};

} // namespace velmora::test
