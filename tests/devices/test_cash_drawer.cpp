// The drawer kick: which port setting writes what to which device, and how
// a port that fails is reported.
#include "data/app_context.h"
#include "devices/cash_drawer.h"
#include "devices/qt_serial_link.h"
#include "pseudo_terminal.h"
#include "support/missing_tool.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <termios.h>
#endif

using namespace velmora;
using namespace velmora::test;

namespace {

// Stands in for the serial port: records what happened to it, in order, and
// fails where a test asks it to.
class FakeSerialLink : public SerialLink {
public:
    bool isOpen() const override { return m_open; }
    // The device and settings are recorded before the failure check, so a failed open still shows
    // in events and in settings, and the link stays closed.
    bool open(const QString& device, const SerialLineSettings& settings) override {
        events << QStringLiteral("open ") + device;
        this->settings = settings;
        if (failAt == QLatin1String("open")) {
            m_error = serialError;
            return false;
        }
        m_open = true;
        return true;
    }
    // The bytes are logged as space-separated hex pairs, so the single byte '0' logs as "write
    // 30". Writing without an open port always fails with "not open", whatever failAt says.
    bool write(const QByteArray& bytes) override {
        events << QStringLiteral("write ") + QString::fromLatin1(bytes.toHex(' '));
        if (!m_open || failAt == QLatin1String("write")) {
            m_error = m_open ? serialError : QStringLiteral("not open");
            return false;
        }
        return true;
    }
    // "close" is logged only when the link was open, so an extra close adds no event, and the
    // events show whether a port was really shut.
    void close() override {
        if (m_open)
            events << QStringLiteral("close");
        m_open = false;
    }
    QString errorString() const override { return m_error; }

    // This marks the link open without logging anything, so it looks like a port left open by an
    // earlier use.
    void startOpen() { m_open = true; }

    QStringList events;
    // These are the settings of the last open. They are value-initialised, so they stay zero when
    // nothing was opened.
    SerialLineSettings settings{};
    QString failAt; // "open", "write" or nothing
    QString serialError;

private:
    bool m_open = false;
    QString m_error;
};

// Index 0 is COM1 and index 7 is COM8. Setting "3" therefore picks index 2, /dev/drawer3.
QStringList eightPorts() {
    QStringList ports;
    for (int i = 1; i <= 8; ++i)
        ports << QStringLiteral("/dev/drawer%1").arg(i);
    return ports;
}

// One successful kick opens the port, writes the single byte 0x30 and closes the port again.
QStringList kickedOnce(const QString& device) {
    return {QStringLiteral("open ") + device, QStringLiteral("write 30"), QStringLiteral("close")};
}

} // namespace

class TestCashDrawer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyPorts1To8Kick_data();
    void onlyPorts1To8Kick();
    void portLeftOpenIsClosedFirst_data();
    void portLeftOpenIsClosedFirst();
    void failureIsReportedAndThePortClosed_data();
    void failureIsReportedAndThePortClosed();
    void devicesComeFromTheLocalSettings_data();
    void devicesComeFromTheLocalSettings();
    void realPortReceivesOneByteAndIsClosed();
    void realPortRunsAtTheDrawerLine();
    void realPortThatDoesNotExistIsReported();
};

// Only a single character 1 to 8 picks a port. "0", "9", empty text, a letter, "03", "3 " and a
// Thai digit must not touch the link at all.
void TestCashDrawer::onlyPorts1To8Kick_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("device"); // empty: nothing may be touched
    QTest::newRow("1 is COM1") << "1"
                               << "/dev/drawer1";
    QTest::newRow("3 is COM3") << "3"
                               << "/dev/drawer3";
    QTest::newRow("8 is COM8") << "8"
                               << "/dev/drawer8";
    QTest::newRow("0: no drawer") << "0"
                                  << "";
    QTest::newRow("9") << "9"
                       << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("a letter") << "a"
                              << "";
    QTest::newRow("two digits") << "03"
                                << "";
    QTest::newRow("with a blank") << "3 "
                                  << "";
    QTest::newRow("Thai digit three") << QStringLiteral("๓") << "";
}

// Every row expects no error and a closed link at the end. The line settings are checked only on
// rows that opened a port, because otherwise settings keeps its zero values.
void TestCashDrawer::onlyPorts1To8Kick() {
    QFETCH(QString, setting);
    QFETCH(QString, device);
    FakeSerialLink link;
    QCOMPARE(KickCashDrawer(setting, eightPorts(), link), std::nullopt);
    QVERIFY(!link.isOpen());
    if (device.isEmpty()) {
        QCOMPARE(link.events, QStringList());
        return;
    }
    QCOMPARE(link.events, kickedOnce(device));
    QCOMPARE(link.settings.baudRate, 9600);
    QCOMPARE(link.settings.dataBits, QSerialPort::Data8);
    QCOMPARE(link.settings.parity, QSerialPort::NoParity);
    QCOMPARE(link.settings.stopBits, QSerialPort::OneStop);
    QCOMPARE(link.settings.flowControl, QSerialPort::SoftwareControl);
    QCOMPARE(link.settings.writeTimeoutMs, 100);
}

// A link that is already open is closed before anything else. This holds even when the setting
// means no drawer, so "close" comes first in both rows.
void TestCashDrawer::portLeftOpenIsClosedFirst_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("no drawer") << "0" << QStringList{"close"};
    QStringList kick{"close"};
    kick << kickedOnce(QStringLiteral("/dev/drawer2"));
    QTest::newRow("COM2") << "2" << kick;
}

void TestCashDrawer::portLeftOpenIsClosedFirst() {
    QFETCH(QString, setting);
    QFETCH(QStringList, events);
    FakeSerialLink link;
    link.startOpen();
    QCOMPARE(KickCashDrawer(setting, eightPorts(), link), std::nullopt);
    QCOMPARE(link.events, events);
    QVERIFY(!link.isOpen());
}

// Every row kicks COM3. The expected text is the whole message: a fixed first line, then what
// failed, the port with its device in parentheses, and the serial layer's reason. An empty reason
// becomes a fixed phrase.
void TestCashDrawer::failureIsReportedAndThePortClosed_data() {
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QString>("failAt");
    QTest::addColumn<QString>("serialError");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("events");
    const QString head = QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้\n");
    QTest::newRow("cannot open") << eightPorts() << "open"
                                 << "Permission denied"
                                 << head +
                                        QStringLiteral(
                                            "เปิดพอร์ต COM3 (/dev/drawer3) ไม่ได้: Permission denied")
                                 << QStringList{"open /dev/drawer3"};
    QTest::newRow("cannot write")
        << eightPorts() << "write"
        << "Operation timed out"
        << head + QStringLiteral("ส่งข้อมูลไปที่พอร์ต COM3 (/dev/drawer3) ไม่ได้: Operation timed out")
        << kickedOnce(QStringLiteral("/dev/drawer3"));
    QTest::newRow("serial layer without a reason")
        << eightPorts() << "write"
        << "" << head + QStringLiteral("ส่งข้อมูลไปที่พอร์ต COM3 (/dev/drawer3) ไม่ได้: ไม่ทราบสาเหตุ")
        << kickedOnce(QStringLiteral("/dev/drawer3"));
    // With no usable device at index 2, the message points to the serial/com3 key in velmora.ini,
    // and the link records no event.
    const QString noDevice =
        head + QStringLiteral("COM3: ไม่ได้กำหนดอุปกรณ์ของพอร์ตนี้ (serial/com3 ใน velmora.ini)");
    QTest::newRow("no device for COM3") << QStringList{"/dev/drawer1", "/dev/drawer2"} << ""
                                        << "" << noDevice << QStringList{};
    // A device name made only of a blank counts the same as a missing one.
    QTest::newRow("blank device for COM3") << QStringList{"/dev/drawer1", "/dev/drawer2", " "} << ""
                                           << "" << noDevice << QStringList{};
    // The device here is already called COM3, so it is not repeated in parentheses after the port
    // name.
    QTest::newRow("Windows device keeps its one name")
        << QStringList{"COM1", "COM2", "COM3"} << "open"
        << "Access is denied." << head + QStringLiteral("เปิดพอร์ต COM3 ไม่ได้: Access is denied.")
        << QStringList{"open COM3"};
}

// After any failure the link must be closed. A failed open logs no "close" because nothing was
// opened; a failed write does log it.
void TestCashDrawer::failureIsReportedAndThePortClosed() {
    QFETCH(QStringList, ports);
    QFETCH(QString, failAt);
    QFETCH(QString, serialError);
    QFETCH(QString, text);
    QFETCH(QStringList, events);
    FakeSerialLink link;
    link.failAt = failAt;
    link.serialError = serialError;
    QCOMPARE(KickCashDrawer(QStringLiteral("3"), ports, link), std::optional<QString>(text));
    QCOMPARE(link.events, events);
    QVERIFY(!link.isOpen());
}

// The default device for COM3 depends on the platform. A [serial] com3 key replaces only that
// port, so moving com1 leaves COM3 on its default.
void TestCashDrawer::devicesComeFromTheLocalSettings_data() {
    QTest::addColumn<QByteArray>("ini"); // null: no velmora.ini
    QTest::addColumn<QString>("device"); // of COM3
#ifdef Q_OS_WIN
    const QString com3 = QStringLiteral("COM3");
#else
    const QString com3 = QStringLiteral("/dev/ttyS2");
#endif
    QTest::newRow("no velmora.ini") << QByteArray() << com3;
    QTest::newRow("velmora.ini without serial ports")
        << QByteArray("[web]\naddress=www.example.org\n") << com3;
    QTest::newRow("COM3 on a USB adapter")
        << QByteArray("[serial]\ncom3=/dev/ttyUSB0\n") << "/dev/ttyUSB0";
    QTest::newRow("another port moved") << QByteArray("[serial]\ncom1=/dev/ttyUSB0\n") << com3;
}

void TestCashDrawer::devicesComeFromTheLocalSettings() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, device);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A null QByteArray means no file is written. An empty but non-null one would create an empty
    // velmora.ini, which is a different case.
    if (!ini.isNull()) {
        QFile f(folder.filePath(QStringLiteral("velmora.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    const LocalSettings local = LocalSettings::load(folder.path());
    // In every row, load gives eight entries, whether or not the file names any ports.
    QCOMPARE(local.serialPorts.size(), 8);
    FakeSerialLink link;
    QCOMPARE(KickCashDrawer(QStringLiteral("3"), local.serialPorts, link), std::nullopt);
    QCOMPARE(link.events, kickedOnce(device));
}

// This uses the KickCashDrawer overload that takes no link. The pseudo-terminal gets COM5's slot
// and every other slot points to a path that does not exist, so a wrong index cannot reach the
// device.
void TestCashDrawer::realPortReceivesOneByteAndIsClosed() {
    PseudoTerminal pty;
    if (!pty.isValid())
        VELMORA_MISSING_TOOL(pty.error());
    QStringList ports(8, QStringLiteral("/nonexistent/tty"));
    ports[4] = pty.deviceName();
    QCOMPARE(KickCashDrawer(QStringLiteral("5"), ports), std::nullopt);
    bool closed = false;
    // received waits up to its 2000 ms default. closed must be true, which shows the port was let
    // go after the single '0' byte.
    QCOMPARE(pty.received(&closed), QByteArray("0"));
    QVERIFY2(closed, "the port is still open");
}

// The device is opened through QtSerialLink with CashDrawerLine. The settings read back are 9600
// baud both ways, 8 data bits, no parity, one stop bit, no RTS/CTS, and XON/XOFF both on.
void TestCashDrawer::realPortRunsAtTheDrawerLine() {
#ifdef Q_OS_LINUX
    PseudoTerminal pty;
    if (!pty.isValid())
        VELMORA_MISSING_TOOL(pty.error());
    QtSerialLink link;
    QVERIFY2(link.open(pty.deviceName(), CashDrawerLine()), qPrintable(link.errorString()));
    // The master side reads the line settings of the device the link opened.
    termios line{};
    // tcgetattr is called on the master handle while the link still holds the device open.
    QCOMPARE(tcgetattr(pty.masterHandle(), &line), 0);
    link.close();
    QCOMPARE(cfgetospeed(&line), speed_t(B9600));
    QCOMPARE(cfgetispeed(&line), speed_t(B9600));
    QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(line.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    QVERIFY(!link.isOpen());
#else
    QSKIP("pseudo-terminals only on Linux");
#endif
}

// A path inside a fresh temporary folder cannot exist yet. All eight slots point to it, and only
// the fixed start of the message, naming COM7, is compared, because the reason text differs
// between platforms.
void TestCashDrawer::realPortThatDoesNotExistIsReported() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("ttyMissing"));
    QStringList ports(8, missing);
    const std::optional<QString> failure = KickCashDrawer(QStringLiteral("7"), ports);
    QVERIFY(failure);
    const QString head = QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้\nเปิดพอร์ต COM7 (%1) ไม่ได้: ").arg(missing);
    QVERIFY2(failure->startsWith(head), qPrintable(*failure));
    // The serial layer's own reason follows.
    QVERIFY2(failure->size() > head.size(), qPrintable(*failure));
}

QTEST_MAIN(TestCashDrawer)
#include "test_cash_drawer.moc"
