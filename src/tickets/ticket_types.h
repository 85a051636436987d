#pragma once

#include <QList>
#include <QString>

namespace velmora {

class Database;

// The clinic's two tax systems, as the working settings hold them in
// sevrsys.f_per1: "0" flat-rate tax, anything else value added tax.
enum class TaxSystem { Flat = 1, Vat = 2 };

// What differs between the treatment visit and the counter sale: both are
// `service` rows with `service1` lines, numbered from the same series.
struct TicketKind {
    QString typeBusiness;           // "1" visit, "2" counter sale
    QString sellerTable;            // maker (doctors) or sale (employees)
    QString sellerCodeColumn;       // mak_no / sale_no
    QString sellerNameColumn;       // mak_name / sale_name
    QString sellerCommissionColumn; // mak_com / sale_com
    QString missingSellerMessage;   // shown when the seller drop-down is empty
    QString buyerTable;             // cust_animal (animals) or customer
};

// The treatment visit: an animal examined by a doctor of the `maker` register.
TicketKind VisitTicketKind();
// The counter sale: a customer served by an employee of the `sale` register.
TicketKind CounterSaleTicketKind();

// The settings a ticket window reads when it first becomes active (sevrsys,
// kelsys) and again before each voucher print.
struct TicketSettings {
    QString prefix1;  // flat-rate voucher prefix (4 characters)
    QString prefix2;  // value added tax voucher prefix
    QString title;    // Line2, the document title
    QString paper1;   // the visit voucher's layout choice
    QString paper;    // the counter sale voucher's layout choice
    QString comPort;  // cash drawer port "0".."8"
    QString labelTop; // drug label margins
    QString labelLeft;
    QString taxSetting; // f_per1
    QString officeNo;   // kelsys.of_no, saved with each ticket

    TaxSystem taxSystem() const;
    QString prefix() const;        // prefix1 or prefix2 by the tax system
    QString typeDigit() const;     // "1" flat-rate, "2" value added tax
    QString head() const;          // prefix + type digit: the first five characters of a voucher
    int vatRate() const;           // 0 flat-rate, 7 value added tax
    QString counterColumn() const; // que_srv_n or que_srv_v
};

bool LoadTicketSettings(Database& db, TicketSettings* settings, QString* error);

// A `service` row as a ticket window shows and saves it.
struct TicketHeader {
    QString servNo;
    QString date;   // dd/mm/yyyy Buddhist era
    QString custNo; // animal code (visit) or customer code (sale)
    QString custName;
    QString custOwner;
    QString custCard;
    QString credit; // cust_cre, the credit term text ("สด" cash)
    QString dueDate;
    QString seller;   // maker_name: the doctor's or employee's name as chosen
    QString sellerNo; // maker_no as stored
    QString damage;   // reported symptoms
    QString sickness;
    QString sickGroup;
    QString rem;         // diagnosis
    QString rem2;        // symptoms and treatment
    double discount = 0; // the bill discount box
    // As stored; written by the saves, shown by the window.
    double sdisc = 0;
    int tax = 0;
    double stax = 0;
    double sum = 0;
    double total = 0;
    double sellerPercent = 0; // maker_perc
    double sellerShare = 0;   // for_maker
    int paid = 0;             // fg_ok
    QString appDate, appTime, appFor;
};

// A `service1` row.
struct TicketLine {
    qint64 id = 0; // auto
    QString code;  // spr_no
    QString name;  // descrip
    QString group; // "group"
    QString lot;   // attrib
    QString unit;  // u_name
    double qty = 0;
    double price = 0;       // p_peru
    double discPercent = 0; // disc
    double taxRate = 0;
    double sum = 0;
    double tax = 0;
    double total = 0;
    QString cutStock;   // "1" counts against the lot's stock
    double stkPost = 0; // 1 issued from stock, 0 not
};

} // namespace velmora
