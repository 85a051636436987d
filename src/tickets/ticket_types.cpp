/*
 * Defines the two ticket kinds and the settings that follow from the tax setting. Prefix, type
 * digit, head, VAT rate and counter column all branch on taxSystem, so one text field selects the
 * whole numbering series. LoadTicketSettings reads the first row of sevrsys and of kelsys into a
 * TicketSettings.
 */
#include "tickets/ticket_types.h"

#include "data/database.h"

namespace velmora {

TicketKind VisitTicketKind() {
    // Values are positional, in TicketKind's member order. The visit is type_business "1", and its
    // message names the missing doctor.
    return {QStringLiteral("1"),          QStringLiteral("maker"),
            QStringLiteral("mak_no"),     QStringLiteral("mak_name"),
            QStringLiteral("mak_com"),    QString::fromUtf8(" ขาดข้อมูลแพทย์..."),
            QStringLiteral("cust_animal")};
}

TicketKind CounterSaleTicketKind() {
    // The counter sale is type_business "2", with the sale register and a message naming the
    // missing employee.
    return {QStringLiteral("2"),        QStringLiteral("sale"),
            QStringLiteral("sale_no"),  QStringLiteral("sale_name"),
            QStringLiteral("sale_com"), QString::fromUtf8(" ขาดข้อมูลพนักงาน..."),
            QStringLiteral("customer")};
}

TaxSystem TicketSettings::taxSystem() const {
    // Only the exact text "0" means flat rate. Empty or any other text means value added tax.
    return taxSetting == QLatin1String("0") ? TaxSystem::Flat : TaxSystem::Vat;
}

QString TicketSettings::prefix() const {
    return taxSystem() == TaxSystem::Flat ? prefix1 : prefix2;
}

QString TicketSettings::typeDigit() const {
    return taxSystem() == TaxSystem::Flat ? QStringLiteral("1") : QStringLiteral("2");
}

QString TicketSettings::head() const {
    // A flat-rate head is prefix1 followed by "1", and a VAT head is prefix2 followed by "2".
    return prefix() + typeDigit();
}

int TicketSettings::vatRate() const {
    return taxSystem() == TaxSystem::Flat ? 0 : 7;
}

QString TicketSettings::counterColumn() const {
    // Each tax system keeps its own running-number column, so the two series count separately.
    return taxSystem() == TaxSystem::Flat ? QStringLiteral("que_srv_n")
                                          : QStringLiteral("que_srv_v");
}

bool LoadTicketSettings(Database& db, TicketSettings* settings, QString* error) {
    Query sys(db, QStringLiteral(R"(
        select prefix1, prefix2, line2, paper1, paper, com_port, label_top, label_left, f_per1
        from sevrsys)"));
    if (!sys.exec()) {
        *error = sys.errorWithSql();
        return false;
    }
    TicketSettings s;
    // With no sevrsys row, every setting keeps its default, which makes taxSetting empty and the
    // system VAT.
    if (sys.next()) {
        s.prefix1 = sys.text(QStringLiteral("prefix1"));
        s.prefix2 = sys.text(QStringLiteral("prefix2"));
        s.title = sys.text(QStringLiteral("line2"));
        s.paper1 = sys.text(QStringLiteral("paper1"));
        s.paper = sys.text(QStringLiteral("paper"));
        s.comPort = sys.text(QStringLiteral("com_port"));
        s.labelTop = sys.text(QStringLiteral("label_top"));
        s.labelLeft = sys.text(QStringLiteral("label_left"));
        s.taxSetting = sys.text(QStringLiteral("f_per1"));
    }
    Query kel(db, QStringLiteral(R"(select of_no from kelsys)"));
    if (!kel.exec()) {
        *error = kel.errorWithSql();
        return false;
    }
    // officeNo stays empty when kelsys has no row, and only the first row is read.
    if (kel.next())
        s.officeNo = kel.text(QStringLiteral("of_no"));
    *settings = s;
    return true;
}

} // namespace velmora
