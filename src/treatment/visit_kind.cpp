/*
 * Describes the treatment visit to the shared ticket code: business type "1", with the seller read
 * from the maker table's mak_no, mak_name and mak_com columns.
 */
#include "treatment/visit_kind.h"

namespace velmora {

TicketKind VisitKind() {
    TicketKind kind;
    kind.typeBusiness = QStringLiteral("1");
    kind.sellerTable = QStringLiteral("maker");
    kind.sellerCodeColumn = QStringLiteral("mak_no");
    kind.sellerNameColumn = QStringLiteral("mak_name");
    kind.sellerCommissionColumn = QStringLiteral("mak_com");
    kind.missingSellerMessage = QStringLiteral(" ขาดข้อมูลแพทย์...");
    return kind;
}

} // namespace velmora
