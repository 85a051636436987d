#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class Database;
class Dialogs;

// One numbering series: the column of the `que` row "0" that holds its last
// number, and the five characters every number of it begins with (the
// voucher prefix and the type digit). A number is the head + a 6-digit
// running number.
struct VoucherSeries {
    QString counterColumn; // que_srv_n, que_srv_v, que_ord_n, que_ord_v
    QString head;
};

// Whether the series has to be started: its stored number does not begin
// with the head (the first voucher, or the prefix changed in the settings).
// Read without a lock, so the question can be asked before the save's write
// transaction; NextVoucherNumber looks again under the lock.
bool SeriesNeedsFirstNumber(Database& db, const VoucherSeries& series, bool* needs, QString* error);

// Asks for the first running number ("000001" when cancelled) and checks it.
// Shows the numbering messages itself; nothing when the entry is refused
// (a negative entry is refused without a message).
std::optional<QString> AskFirstRunningNumber(Dialogs& dialogs);

// The check of a typed first running number: the number, or the messages to
// show in order (none for a negative entry).
struct FirstNumberCheck {
    std::optional<QString> running;
    QStringList messages;
};
FirstNumberCheck CheckFirstRunningNumber(const QString& typed);

// The next number of the series. Call inside the write transaction that
// inserts the row using it and writes it back with WriteVoucherCounter. When
// another computer started the series meanwhile, the number follows the
// stored one and `firstRunning` is not used. A first number that is already
// a voucher of the series (a series used before under this prefix) is refused
// with VoucherTakenMessage.
struct VoucherAllocation {
    std::optional<QString> number;
    QString message;    // the Thai text to show when there is no number
    QString error;      // the engine's text when the read failed
    bool taken = false; // the first number given is a stored voucher
};
VoucherAllocation NextVoucherNumber(Database& db, const VoucherSeries& series,
                                    const QString& firstRunning);

// A voucher number as documents print it: prefix, type digit and running
// number apart, "CLN0-1-000042".
QString DashedVoucherNumber(const QString& number);

bool WriteVoucherCounter(Database& db, const VoucherSeries& series, const QString& number,
                         QString* error);

// The highest number stored under the series' head: in `service` for the
// visit and sale series, in `order0` for the receipt series. Empty text when
// there is none, so a counter rebuilt from it asks for a first number.
bool HighestVoucherNumber(Database& db, const VoucherSeries& series, QString* number,
                          QString* error);

// The first number asked for is stored already; `nextRunning` is the running
// number after the highest of the series.
QString VoucherTakenMessage(const QString& number, const QString& nextRunning);

inline const QString kVoucherNotNowMessage =
    QString::fromUtf8(" ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง");

} // namespace velmora
