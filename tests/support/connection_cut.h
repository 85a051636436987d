#pragma once

#include "support/temp_clinic.h"

#include <QString>

namespace velmora::test {

// Makes a clinic's open connection fail the way an outage outside the
// program does: on the server the connection is ended from another one (as
// an administrator, or a restarting server, ends it); for a file its folder
// moves away, as a share that became unreachable. The folder comes back on
// restore() or at the end.
class ConnectionCut {
public:
    explicit ConnectionCut(TempClinic& clinic) : m_clinic(clinic) {}
    ~ConnectionCut();
    ConnectionCut(const ConnectionCut&) = delete;
    ConnectionCut& operator=(const ConnectionCut&) = delete;

    bool cut(QString* error);
    // The folder back; nothing to do on the server, which takes new
    // connections at once.
    bool restore(QString* error);

private:
    QString folder() const;

    TempClinic& m_clinic;
    bool m_away = false;
};

} // namespace velmora::test
