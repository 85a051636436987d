/*
 * Warns once, then retries reconnect until it succeeds or the user declines the Yes-defaulted
 * question; each reconnect error text is discarded.
 */
#include "data/connection_recovery.h"

#include "common/dialogs.h"
#include "data/database.h"

namespace velmora {

bool RecoverConnection(Database& db, Dialogs& dialogs) {
    dialogs.warning(connection_text::kLost);
    QString error;
    while (!db.reconnect(&error)) {
        if (!dialogs.question(connection_text::kRetry, DefaultAnswer::Yes))
            return false;
    }
    dialogs.information(connection_text::kBack);
    return true;
}

} // namespace velmora
