/*
 * Declares the SerialLink implementation over QSerialPort. It keeps the write timeout given to
 * open() for write() to wait with, and the text of its own last failure.
 */
#pragma once

#include "devices/serial_link.h"

#include <QSerialPort>

namespace velmora {

// SerialLink over Qt SerialPort.
class QtSerialLink : public SerialLink {
public:
    bool isOpen() const override;
    bool open(const QString& device, const SerialLineSettings& settings) override;
    bool write(const QByteArray& bytes) override;
    void close() override;
    QString errorString() const override;

private:
    QSerialPort m_port;
    int m_writeTimeoutMs = 0;
    QString m_error;
};

} // namespace velmora
