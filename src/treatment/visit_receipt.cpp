#include "treatment/visit_receipt.h"

#include "tickets/receipt_form.h"
#include "tickets/ticket_store.h"
#include "treatment/visit_animal.h"
#include "treatment/visit_receipt_layouts.h"

namespace velmora {

QString VisitReceipt::addressLine() const {
    QStringList parts;
    for (const QString& part : {address1, address2, province, zip})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QStringLiteral("  "));
}

double AddVisitBuyerRows(ReceiptForm& form, Band& band, double top, double width,
                         const VisitReceipt& r, double pointSize, double rowHeight) {
    const double caption = pointSize * 2.2; // the widest caption, "ได้รับเงินจาก"
    const double half = width * 0.57;
    form.caption(band, {0, top, caption, rowHeight}, QStringLiteral("ได้รับเงินจาก"), pointSize);
    form.value(band, {caption, top, half - caption - 2, rowHeight}, r.owner, pointSize);
    form.caption(band, {half, top, caption * 0.85, rowHeight}, QStringLiteral("เพื่อรักษา  "),
                 pointSize);
    form.value(band, {half + caption * 0.85, top, width - half - caption * 0.85, rowHeight},
               r.animalName, pointSize);
    // The treatment may have been typed on several lines; it prints on one.
    return form.rows(band, 0, top + rowHeight, caption, width - caption, rowHeight, pointSize,
                     {{QStringLiteral("ที่อยู่"), r.addressLine()},
                      {QStringLiteral("รักษาอาการ"), r.visit.rem2.simplified()}});
}

bool ReadVisitReceipt(Database& db, const QString& servNo, VisitReceipt* receipt, bool* found,
                      QString* error) {
    VisitReceipt r;
    if (!ReadReceiptSettings(db, &r.settings, error))
        return false;
    const TicketStore store(db, VisitTicketKind());
    if (!store.loadHeader(servNo, &r.visit, found, error))
        return false;
    if (!*found)
        return true;
    if (!store.loadLines(servNo, &r.lines, error))
        return false;
    std::optional<VisitAnimal> animal;
    if (!ReadVisitAnimal(db, r.visit.custNo, &animal, error))
        return false;
    if (animal) {
        r.animalName = animal->name;
        r.owner = animal->owner;
        r.address1 = animal->address1;
        r.address2 = animal->address2;
        r.province = animal->province;
        r.zip = animal->zip;
        r.tel = animal->tel;
    } else {
        r.animalName = r.visit.custName;
        r.owner = r.visit.custOwner;
    }
    r.totals = ComputeTicketTotals(r.lines, r.settings.vat ? TaxSystem::Vat : TaxSystem::Flat,
                                   r.visit.discount);
    *receipt = r;
    return true;
}

std::optional<VisitReceiptLayout> VisitReceiptLayoutOf(const QString& paper1) {
    const QString choice = paper1.trimmed();
    if (choice.isEmpty())
        return VisitReceiptLayout::HalfPage;
    if (choice.size() != 1 || choice.at(0) < u'0' || choice.at(0) > u'5')
        return std::nullopt;
    return VisitReceiptLayout(choice.at(0).unicode() - u'0');
}

GroupedReceipt VisitGroupedReceipt(const VisitReceipt& r) {
    GroupedReceipt g;
    g.settings = r.settings;
    g.logoPath = r.logoPath;
    g.title = r.settings.title;
    g.servNo = r.visit.servNo;
    g.date = r.visit.date;
    g.credit = r.visit.credit;
    g.dueDate = r.visit.dueDate;
    g.sellerCaption = QStringLiteral("รหัสแพทย์");
    g.sellerCode = r.visit.sellerNo;
    g.buyerCaption = QStringLiteral("เพื่อรักษา  ");
    g.buyerName = r.animalName;
    g.lines = r.lines;
    g.total = r.totals.total;
    return g;
}

std::optional<ReportDocument> VisitReceiptDocument(const QString& paper1,
                                                   const VisitReceipt& receipt) {
    const std::optional<VisitReceiptLayout> layout = VisitReceiptLayoutOf(paper1);
    if (!layout)
        return std::nullopt;
    return VisitReceiptDocument(*layout, receipt);
}

ReportDocument VisitReceiptDocument(VisitReceiptLayout layout, const VisitReceipt& receipt) {
    Report report;
    switch (layout) {
    case VisitReceiptLayout::Grouped:
        return GroupedReceiptDocument(VisitGroupedReceipt(receipt));
    case VisitReceiptLayout::HalfPage:
    case VisitReceiptLayout::HalfPageWithCodes:
        BuildHalfPageReceipt(report, receipt, layout == VisitReceiptLayout::HalfPageWithCodes);
        break;
    case VisitReceiptLayout::FullPage:
        BuildFullPageReceipt(report, receipt);
        break;
    case VisitReceiptLayout::DeliveryNote:
        BuildDeliveryNote(report, receipt);
        break;
    case VisitReceiptLayout::Slip:
        BuildReceiptSlip(report, receipt);
        break;
    }
    return report.layout(TicketLineRows(receipt.lines));
}

} // namespace velmora
