#pragma once

#include <QString>

namespace velmora {

class Database;

// The clinic as every receipt and tax invoice heads it (kelsys).
struct ReceiptClinic {
    QString name; // trimmed
    QString address1;
    QString address2;
    QString province;
    QString zip;
    QString tel;
    QString fax;
    QString email;
    QString taxId;

    // " 99 ถ.นิมมาน ต.สุเทพ เชียงใหม่ 50200": each part trimmed, an empty
    // one left out, every part after one blank.
    QString addressLine() const;
    // " Tel. .. Fax. .. Email : ..": each part only when the clinic has it.
    QString contactLine() const;
    // "เลขประจำตัวผู้เสียภาษี  " and the number; empty without a number.
    QString taxIdLine() const;
};

// The clinic profile (kelsys); an empty clinic when it has no row. False with
// the engine's text in *error when the database fails.
bool ReadReceiptClinic(Database& db, ReceiptClinic* clinic, QString* error);

// What the working settings (sevrsys) say about printing a receipt, read
// afresh before each print, and the clinic it is printed for.
struct ReceiptSettings {
    QString title;           // line2: the visit's documents and the grouped receipt
    QString saleTitle;       // line3: the counter sale's own documents
    bool preprinted = false; // blank not 0: captions, rules and boxes are on the paper
    bool logo = false;       // logo not 0: logo.bmp at the top left
    bool vat = false;        // f_per1 above 0: the VAT rate and amount print
    double top = 0;          // prn_top, millimetres
    double left = 0;         // prn_left
    ReceiptClinic clinic;
};

// False with the engine's text in *error when the database fails; a missing
// settings row gives plain paper, no logo, no margins.
bool ReadReceiptSettings(Database& db, ReceiptSettings* settings, QString* error);

} // namespace velmora
