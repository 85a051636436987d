/*
 * Opens the cash drawer by writing one byte over a serial link. The sevrsys port setting picks a
 * COM number, which indexes the configured device list. The link is then opened with the drawer's
 * line settings, written to once and closed. Failures come back as Thai text for the caller to
 * show, and a setting naming no port sends nothing.
 */
#include "devices/cash_drawer.h"

#include "data/database.h"
#include "devices/qt_serial_link.h"

namespace velmora {

namespace {

// "COM3 (/dev/ttyS2)", or just "COM3" where the device has that name.
QString portLabel(int com, const QString& device) {
    const QString name = QStringLiteral("COM%1").arg(com);
    return device == name ? name : QStringLiteral("%1 (%2)").arg(name, device);
}

QString failure(const QString& what, const QString& serialError) {
    // An empty serial error is replaced by a cause-unknown text, so the message never ends after a
    // bare colon.
    return QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้\n%1: %2")
        .arg(what, serialError.isEmpty() ? QStringLiteral("ไม่ทราบสาเหตุ") : serialError);
}

} // namespace

SerialLineSettings CashDrawerLine() {
    SerialLineSettings line;
    line.baudRate = QSerialPort::Baud9600;
    line.dataBits = QSerialPort::Data8;
    line.parity = QSerialPort::NoParity;
    line.stopBits = QSerialPort::OneStop;
    line.flowControl = QSerialPort::SoftwareControl;
    line.writeTimeoutMs = 100;
    return line;
}

int DrawerComNumber(const QString& portSetting) {
    if (portSetting.size() != 1)
        return 0;
    const QChar c = portSetting.front();
    // Only a single character '1'..'8' counts: "9", "10" and " 1" all give 0.
    return c >= QLatin1Char('1') && c <= QLatin1Char('8') ? c.digitValue() : 0;
}

std::optional<QString> KickCashDrawer(const QString& portSetting, const QStringList& serialPorts) {
    QtSerialLink link;
    return KickCashDrawer(portSetting, serialPorts, link);
}

std::optional<QString> KickCashDrawer(const QString& portSetting, const QStringList& serialPorts,
                                      SerialLink& link) {
    // Closing first means a link left open elsewhere is reopened with the drawer's settings.
    link.close();
    const int com = DrawerComNumber(portSetting);
    if (com == 0)
        return std::nullopt;
    // value() gives an empty string past the list's end, so COM5 with two configured ports reports
    // a missing device setting.
    const QString device = serialPorts.value(com - 1).trimmed();
    if (device.isEmpty())
        return failure(
            QStringLiteral("COM%1").arg(com),
            QStringLiteral("ไม่ได้กำหนดอุปกรณ์ของพอร์ตนี้ (serial/com%1 ใน velmora.ini)").arg(com));
    if (!link.open(device, CashDrawerLine())) {
        const QString error = link.errorString();
        link.close();
        return failure(QStringLiteral("เปิดพอร์ต %1 ไม่ได้").arg(portLabel(com, device)), error);
    }
    const bool written = link.write(QByteArray(1, kDrawerKickByte));
    // The error text is taken before close, so the message carries the write's failure.
    const QString error = link.errorString();
    link.close();
    if (!written)
        return failure(QStringLiteral("ส่งข้อมูลไปที่พอร์ต %1 ไม่ได้").arg(portLabel(com, device)), error);
    return std::nullopt;
}

bool ReadDrawerPort(Database& db, QString* port, QString* error) {
    Query q(db, QStringLiteral(R"(select com_port from sevrsys)"));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    *port = q.next() ? q.text(QStringLiteral("com_port")) : QString();
    return true;
}

} // namespace velmora
