#pragma once

#include "tickets/ticket_types.h"

namespace velmora {

// The treatment visit as a ticket: type_business "1", sold by a doctor of
// the `maker` register whose commission is the doctor's share.
TicketKind VisitKind();

} // namespace velmora
