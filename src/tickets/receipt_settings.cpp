/*
 * Reads the clinic profile from kelsys and the receipt print settings from sevrsys into plain
 * structs, and formats the clinic's address, contact and tax-number lines for a receipt heading.
 * ReadReceiptSettings reads its own row and then calls ReadReceiptClinic for the clinic it embeds,
 * so one call gives a print everything it needs. If either query fails, the function stops with
 * the engine's text in *error and leaves the output struct untouched.
 */
#include "tickets/receipt_settings.h"

#include "data/database.h"

namespace velmora {

QString ReceiptClinic::addressLine() const {
    QString line;
    // Each present part is appended after one blank, so a non-empty result always starts with a
    // blank. For example, "12 Main Rd", an empty address2, "North" and "50200" give " 12 Main Rd
    // North 50200".
    for (const QString& part : {address1, address2, province, zip})
        if (!part.trimmed().isEmpty())
            line += QLatin1Char(' ') + part.trimmed();
    return line;
}

QString ReceiptClinic::contactLine() const {
    QString line;
    // Each label carries its own leading blank and is added only with a value that has text, so
    // missing items leave no stray separators.
    auto add = [&line](const QString& label, const QString& value) {
        if (!value.trimmed().isEmpty())
            line += label + value.trimmed();
    };
    add(QStringLiteral(" Tel. "), tel);
    add(QStringLiteral(" Fax. "), fax);
    add(QStringLiteral(" Email : "), email);
    return line;
}

QString ReceiptClinic::taxIdLine() const {
    if (taxId.trimmed().isEmpty())
        return QString();
    return QStringLiteral("เลขประจำตัวผู้เสียภาษี  ") + taxId.trimmed();
}

bool ReadReceiptClinic(Database& db, ReceiptClinic* clinic, QString* error) {
    Query kel(db, QStringLiteral(R"(
        select of_name, of_add1, of_add2, of_add4, of_zip, of_tel, of_fax, of_email, of_taxid
        from kelsys)"));
    if (!kel.exec()) {
        *error = kel.errorWithSql();
        return false;
    }
    ReceiptClinic c;
    // Only the first row counts. With no row, the default, empty clinic is returned and the result
    // is still true.
    if (kel.next()) {
        c.name = kel.text(QStringLiteral("of_name")).trimmed();
        c.address1 = kel.text(QStringLiteral("of_add1"));
        c.address2 = kel.text(QStringLiteral("of_add2"));
        c.province = kel.text(QStringLiteral("of_add4"));
        c.zip = kel.text(QStringLiteral("of_zip"));
        c.tel = kel.text(QStringLiteral("of_tel"));
        c.fax = kel.text(QStringLiteral("of_fax"));
        c.email = kel.text(QStringLiteral("of_email"));
        c.taxId = kel.text(QStringLiteral("of_taxid"));
    }
    *clinic = c;
    return true;
}

bool ReadReceiptSettings(Database& db, ReceiptSettings* settings, QString* error) {
    Query sys(db, QStringLiteral(R"(
        select line2, line3, blank, logo, f_per1, prn_top, prn_left from sevrsys)"));
    if (!sys.exec()) {
        *error = sys.errorWithSql();
        return false;
    }
    ReceiptSettings s;
    if (sys.next()) {
        s.title = sys.text(QStringLiteral("line2"));
        s.saleTitle = sys.text(QStringLiteral("line3"));
        // Any nonzero value counts as set, and a null column reads as 0.
        s.preprinted = sys.value(QStringLiteral("blank")).toInt() != 0;
        s.logo = sys.value(QStringLiteral("logo")).toInt() != 0;
        s.vat = sys.number(QStringLiteral("f_per1")) > 0;
        s.top = sys.number(QStringLiteral("prn_top"));
        s.left = sys.number(QStringLiteral("prn_left"));
    }
    // The clinic is read into the local copy, so a failing clinic query after a good settings read
    // still leaves *settings unchanged.
    if (!ReadReceiptClinic(db, &s.clinic, error))
        return false;
    *settings = s;
    return true;
}

} // namespace velmora
