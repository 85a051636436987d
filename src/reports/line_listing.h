#pragma once

#include "common/money4.h"
#include "reports/report_period.h"

#include <QList>
#include <QString>

namespace velmora {

class Database;

// Which lines a listing reads and what its name choice narrows them by.
enum class ListingKind : quint8 {
    ByName,    // visit and counter-sale lines; one name: the name recorded on the ticket
    ByItem,    // the same lines; one name: the item's description
    Purchases, // stock-receipt lines; no name choice
};

struct ListingSelection {
    ReportPeriod period;
    QString taxSystem; // the session's: "0" flat rate, anything else value added tax
    bool oneName = false;
    QString name; // with oneName, matched whole
};

// A listed line with its computed amounts. On a receipt line `code` is the
// supplier's code, `name` and `kind` are empty.
struct ListedLine {
    QString voucher; // serv_no / inv_no
    QString date;    // serv_date / inv_date
    QString code;    // the ticket's animal or customer code / the supplier's code
    QString name;    // the animal's or the customer's name from its register
    QString itemCode;
    QString item;
    QString kind; // type_business
    QString unit;
    double qty = 0;
    double unitPrice = 0;
    double lineDiscount = 0; // percent: service1.disc / order1.discount
    Money4 gross;            // quantity times unit price
    Money4 beforeTax;
    Money4 tax;
    Money4 net;
};

// Flat rate shows the two discount figures, value added tax the tax figure.
struct FigureChoice {
    bool discounts = false;
    bool tax = false;
};
FigureChoice FiguresShownFor(const QString& taxSystem);

// The figures under a listing. N and V come from the listed lines; D from
// every ticket (or receipt) of the period and series, or, with one name or
// item, from the tickets whose lines are listed.
struct ListingFigures {
    Money4 net;       // N
    Money4 tax;       // V
    Money4 discounts; // D
    Money4 total() const { return Money4::fromUnits(net.units() - tax.units()); }
    Money4 afterDiscount() const { return Money4::fromUnits(net.units() - discounts.units()); }
    // "รวมสุทธิ": N - D where D is shown, N where it is not.
    Money4 netTotal(const FigureChoice& shown) const {
        return shown.discounts ? afterDiscount() : net;
    }
};

struct ListingResult {
    QList<ListedLine> lines; // by voucher number, then line
    ListingFigures figures;
    QString error; // the engine's, for the error box; empty on success
};

// The fifth character of the vouchers the current tax system issued.
QString ListingSeries(ListingKind kind, const QString& taxSystem);

// The lines of the selection with their figures.
ListingResult SelectListing(Database& db, ListingKind kind, const ListingSelection& selection);
// The statements SelectListing runs (for their query plans).
QString ListingStatement(ListingKind kind, bool oneName);
QString ListingDiscountStatement(ListingKind kind);

// "###,###,##0.00" of a figure.
QString FigureText(Money4 amount);

} // namespace velmora
