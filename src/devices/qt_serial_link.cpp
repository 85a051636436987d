#include "devices/qt_serial_link.h"

namespace velmora {

bool QtSerialLink::isOpen() const {
    return m_port.isOpen();
}

bool QtSerialLink::open(const QString& device, const SerialLineSettings& settings) {
    m_error.clear();
    // Set before opening, Qt applies them as part of open() and a device that
    // refuses them makes open() fail.
    m_port.setPortName(device);
    m_port.setBaudRate(settings.baudRate);
    m_port.setDataBits(settings.dataBits);
    m_port.setParity(settings.parity);
    m_port.setStopBits(settings.stopBits);
    m_port.setFlowControl(settings.flowControl);
    m_writeTimeoutMs = settings.writeTimeoutMs;
    if (!m_port.open(QIODevice::WriteOnly)) {
        m_error = m_port.errorString();
        return false;
    }
    return true;
}

bool QtSerialLink::write(const QByteArray& bytes) {
    m_error.clear();
    // Without an event loop the bytes leave the port's buffer only while we wait.
    if (m_port.write(bytes) != bytes.size() ||
        (m_port.bytesToWrite() > 0 && !m_port.waitForBytesWritten(m_writeTimeoutMs))) {
        m_error = m_port.errorString();
        return false;
    }
    return true;
}

void QtSerialLink::close() {
    if (m_port.isOpen())
        m_port.close();
}

QString QtSerialLink::errorString() const {
    return m_error;
}

} // namespace velmora
