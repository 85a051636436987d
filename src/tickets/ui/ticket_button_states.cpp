/*
 * Names each header mode and turns a mode, the set's emptiness, the user's level and the line
 * panel into usable buttons. Entering returns early; an open panel leaves only the visibility
 * flags set.
 */
#include "tickets/ui/ticket_button_states.h"

namespace velmora {

QString TicketModeText(TicketMode mode) {
    switch (mode) {
    case TicketMode::Add:
        return QStringLiteral("add");
    case TicketMode::Edit:
        return QStringLiteral("edit");
    case TicketMode::Normal:
        // Normal falls through to the shared return below.
        break;
    }
    return QStringLiteral("normal");
}

TicketButtonStates TicketButtons(TicketMode mode, bool hasTickets, int userLevel,
                                 bool linePanelOpen) {
    TicketButtonStates s;
    // Example: level 5 gives removeVisible, edit and remove all false; level 3 may change.
    const bool mayChange = userLevel <= 3;
    s.removeVisible = mayChange;
    if (mode != TicketMode::Normal) {
        s.save = true;
        s.cancel = true;
        s.entryTools = true;
        s.headerWritable = true;
        s.lines = true; // hidden: the lines wait for the header to be saved
        return s;
    }
    s.lineButtonsVisible = hasTickets;
    if (linePanelOpen)
        return s;
    s.add = true;
    s.edit = hasTickets && mayChange;
    s.remove = hasTickets && mayChange;
    s.navigation = true;
    s.search = true;
    s.close = true;
    s.lines = true;
    return s;
}

} // namespace velmora
