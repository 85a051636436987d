#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>

namespace velmora {

// How a serial line is opened: speed, framing, flow control and how long a
// write may wait for the device.
struct SerialLineSettings {
    qint32 baudRate = QSerialPort::Baud9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    int writeTimeoutMs = 100;
};

// A serial port the program writes to. The cash drawer talks through this seam
// so tests can stand in for the hardware; QtSerialLink is the real one.
class SerialLink {
public:
    virtual ~SerialLink() = default;

    virtual bool isOpen() const = 0;
    // Opens `device` (a system location such as /dev/ttyS0 or COM1) for
    // writing with `settings`; false with errorString() when it cannot.
    virtual bool open(const QString& device, const SerialLineSettings& settings) = 0;
    // Writes all of `bytes`, waiting at most the settings' write time-out;
    // false with errorString() when the device did not take them.
    virtual bool write(const QByteArray& bytes) = 0;
    virtual void close() = 0;
    // The serial layer's text for the last failure.
    virtual QString errorString() const = 0;
};

} // namespace velmora
