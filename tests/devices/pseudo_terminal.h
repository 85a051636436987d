#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::test {

// A pseudo-terminal standing in for a serial device (Linux): the program
// opens deviceName() as its port; the test reads on the other side what
// arrived. Elsewhere isValid() is false and the tests skip.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isValid() const { return m_master >= 0; }
    QString error() const { return m_error; }
    // The device the program opens, such as /dev/pts/3.
    QString deviceName() const { return m_device; }
    // The test's side; termios calls on it read the device's line settings.
    int masterHandle() const { return m_master; }

    // What arrived since the last call. *closed tells whether nobody has the
    // device open any more; it waits at most `waitMs` for that.
    QByteArray received(bool* closed, int waitMs = 2000);

private:
    int m_master = -1;
    QString m_device;
    QString m_error;
};

} // namespace velmora::test
