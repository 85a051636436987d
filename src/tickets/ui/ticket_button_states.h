#pragma once

#include <QString>

namespace velmora {

// The mode of a ticket window's header: browsing saved tickets, adding a new
// one, or changing the shown one.
enum class TicketMode { Normal, Add, Edit };
// "normal", "add", "edit".
QString TicketModeText(TicketMode mode);

// Which buttons of a ticket window can be used.
struct TicketButtonStates {
    // The button bar.
    bool add = false;
    bool edit = false;
    bool remove = false;
    bool removeVisible = true;
    bool navigation = false; // previous, next, refresh
    bool search = false;     // the search page and the voucher-number page
    bool close = false;
    bool save = false;
    bool cancel = false;
    // Header tools used while entering: reload the sellers, pick the buyer or the disease.
    bool entryTools = false;
    // The line buttons and the lines grid.
    bool lineButtonsVisible = false;
    bool lines = false;
    bool headerWritable = false;
};

// Browsing: everything but save, cancel and the entry tools; a user above
// level 3 cannot edit and does not see delete; nothing to edit or delete in
// an empty set, whose line buttons are hidden. Entering: only save, cancel
// and the entry tools, the line buttons hidden. While the line panel is open
// nothing else is usable, so the ticket under the panel cannot change.
TicketButtonStates TicketButtons(TicketMode mode, bool hasTickets, int userLevel,
                                 bool linePanelOpen);

} // namespace velmora
