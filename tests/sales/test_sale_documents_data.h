#pragma once

// The sale the tests of the sale's documents print, and what they share.
// Header only.

#include "print/report_document.h"
#include "sales/sale_receipt.h"
#include "tickets/receipt_test_data.h"

#include <QMetaType>

Q_DECLARE_METATYPE(velmora::SaleReceiptLayout)

namespace velmora::test {

enum class Tax { Flat, Vat };

inline const QString kSaleTitle = QStringLiteral("ใบขาย / ใบเสร็จรับเงิน");
inline const QString kCustomer = QStringLiteral("ร้านเพ็ทช็อปสุขใจ");

// A sale of four lines worth 1,017.50 before any discount, numbered
// CLN01000057 (CLV02000057 under value added tax), its amounts stored as
// the line saves write them; printed at 14:05.
inline SaleReceipt Sample(Tax tax = Tax::Flat, double discount = 0) {
    SaleReceipt r;
    r.settings = SampleSettings();
    r.settings.vat = tax == Tax::Vat;
    r.settings.saleTitle = kSaleTitle;
    r.title = kSaleTitle;
    TicketHeader& s = r.ticket;
    s.servNo = tax == Tax::Vat ? QStringLiteral("CLV02000057") : QStringLiteral("CLN01000057");
    s.date = QStringLiteral("16/03/2567");
    s.custNo = QStringLiteral("C0012");
    s.custName = kCustomer;
    s.credit = QStringLiteral("30 ว.");
    s.dueDate = QStringLiteral("15/04/2567");
    s.sellerNo = QStringLiteral("S01");
    s.seller = QStringLiteral("นางสาวมาลี ขายดี");
    s.tax = tax == Tax::Vat ? 7 : 0;
    s.discount = discount;
    s.appDate = QStringLiteral("  /  /    "); // the empty date box a sale saves
    r.buyer = kCustomer;
    r.address1 = QStringLiteral("88/8 ถ.ช้างคลาน");
    r.address2 = QStringLiteral("ต.ช้างคลาน");
    r.province = QStringLiteral("เชียงใหม่");
    r.zip = QStringLiteral("50100");
    r.lines = {SampleLine(21, "M001", "ยาถ่ายพยาธิแมว", "03", 2, 60.25),
               SampleLine(22, "F010", "อาหารแมวเม็ด 1.5 กก.", "12", 1, 450),
               SampleLine(23, "S001", "แชมพูกำจัดเห็บหมัด", "11", 1, 180, 10),
               SampleLine(24, "V001", "วิตามินรวมสุนัข", "14", 3, 95)};
    for (TicketLine& line : r.lines) {
        line.unit = QStringLiteral("ชิ้น");
        line.taxRate = s.tax;
    }
    r.totals =
        ComputeTicketTotals(r.lines, tax == Tax::Vat ? TaxSystem::Vat : TaxSystem::Flat, discount);
    s.sum = r.totals.sum;
    s.stax = r.totals.vat;
    s.total = r.totals.total;
    r.printedAt = QTime(14, 5);
    r.slipTop = 3;
    r.slipLeft = 2;
    return r;
}

// The texts of a band kind's items, each with where it stands.
inline QList<std::pair<QString, QRectF>> PlacedTexts(const ReportDocument& doc, BandKind band) {
    QList<std::pair<QString, QRectF>> out;
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const PlacedItem& item : doc.items(page))
            if (item.kind == PlacedItem::Kind::Text && item.band == band)
                out.append({item.text, item.rectMm});
    return out;
}

} // namespace velmora::test
