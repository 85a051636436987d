#pragma once

#include "devices/serial_link.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class Database;

// The cash drawer hangs on a serial port and opens when one byte reaches it.
// Visits and counter sales kick it when they take money; CashDrawerWindow
// kicks it by hand.

// The byte that opens the drawer (the character "0").
inline constexpr char kDrawerKickByte = 0x30;

// The drawer's line: 9600 baud, 8 data bits, no parity, 1 stop bit, XON/XOFF
// flow control, a write gives up after 100 ms.
SerialLineSettings CashDrawerLine();

// The COM port number 1..8 that a drawer port setting names; 0 for "0" (no
// drawer) and for any other text.
int DrawerComNumber(const QString& portSetting);

// Opens the cash drawer on the port that `portSetting` (sevrsys.com_port)
// names: "1".."8" write the kick byte once to COM1..COM8, whose system device
// is serialPorts[n - 1] (LocalSettings::serialPorts); "0" or any other value
// sends nothing. Returns std::nullopt when the byte went out or nothing was
// due, otherwise the Thai text to show, naming the port and the serial
// layer's error; the caller shows it and carries on. The port is closed on
// return either way.
std::optional<QString> KickCashDrawer(const QString& portSetting, const QStringList& serialPorts);

// The same through `link`: closes it first if it is open, and leaves it closed.
std::optional<QString> KickCashDrawer(const QString& portSetting, const QStringList& serialPorts,
                                      SerialLink& link);

// The drawer port setting of the working settings (com_port of the first
// sevrsys row; empty when there is no row). False with *error when the read fails.
bool ReadDrawerPort(Database& db, QString* port, QString* error);

} // namespace velmora
