#include "pseudo_terminal.h"

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace velmora::test {

#ifdef Q_OS_LINUX

PseudoTerminal::PseudoTerminal() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const char* name = nullptr;
    if (grantpt(master) != 0 || unlockpt(master) != 0 || !(name = ptsname(master))) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(master);
        return;
    }
    // The master side reports a hang-up only after a first close of the
    // device; open and close it once so "nobody has it open" holds from the start.
    const int device = ::open(name, O_RDWR | O_NOCTTY);
    if (device < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(master);
        return;
    }
    ::close(device);
    m_device = QString::fromLocal8Bit(name);
    m_master = master;
}

PseudoTerminal::~PseudoTerminal() {
    if (m_master >= 0)
        ::close(m_master);
}

QByteArray PseudoTerminal::received(bool* closed, int waitMs) {
    QByteArray bytes;
    *closed = false;
    if (m_master < 0)
        return bytes;
    // The master side reports a hang-up once no one holds the device open;
    // what was written before stays readable until then.
    for (;;) {
        pollfd p{m_master, POLLIN, 0};
        const int ready = poll(&p, 1, waitMs);
        if (ready <= 0)
            return bytes; // still open (or poll failed): not closed
        if (p.revents & POLLIN) {
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, n);
                continue;
            }
        }
        *closed = (p.revents & POLLHUP) != 0;
        return bytes;
    }
}

#else

PseudoTerminal::PseudoTerminal() : m_error(QStringLiteral("pseudo-terminals only on Linux")) {}
PseudoTerminal::~PseudoTerminal() = default;
QByteArray PseudoTerminal::received(bool* closed, int) {
    *closed = false;
    return QByteArray();
}

#endif

} // namespace velmora::test
