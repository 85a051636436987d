#pragma once

#include "data/failure_kind.h"
#include "tickets/ticket_types.h"
#include "tickets/voucher_number.h"

#include <QString>

#include <optional>

namespace velmora {

class Database;

// The outcome of a save or delete. `message` is the Thai text the window
// shows (empty on success); `error` the engine's text for the log. When a
// statement failed, `failure` says how and `message` is the window's own
// text for a real lock: the window shows it through ShowFailure.
struct PostingResult {
    bool ok = false;
    QString message;
    QString error;
    DbFailure failure;
    QString servNo; // the saved ticket's number
    // Where the cursor goes after a refused line save: "qty" for a shortage.
    QString focus;
};

// The line being edited, as it was when the panel took it.
struct EditedLine {
    qint64 id = 0;
    QString code;
    QString lot;
    double qty = 0;
};

// Everything a ticket window writes: the header with its voucher number,
// lines with the stock rule, deletes. Each call is one transaction; numbering
// and the stock check run write-locked, so computers sharing the file never
// draw one number twice nor take the same last units of a lot.
class TicketPosting {
public:
    TicketPosting(Database& db, TicketKind kind, TicketSettings settings);

    const TicketSettings& settings() const { return m_settings; }
    VoucherSeries series() const;

    // The header's own checks (seller, date, the bill discount against the
    // stored lines' sum), made before the first-number question so a refused
    // header never asks it.
    PostingResult checkHeader(const TicketHeader& header) const;

    // Saves a new ticket (`adding`) or the shown one. `firstRunning` is the
    // running number the user gave when the series had to be started (see
    // SeriesNeedsFirstNumber); empty otherwise.
    PostingResult saveHeader(bool adding, const TicketHeader& header,
                             const QString& firstRunning = QString());

    // Adds a line (no `edited`) or rewrites the edited one, checks the lot's
    // stock for products that count it, and rewrites the ticket's totals.
    PostingResult saveLine(const QString& servNo, const TicketLine& line,
                           const std::optional<EditedLine>& edited);
    PostingResult deleteLine(const QString& servNo, qint64 lineId);

    // A ticket with lines cannot be deleted; the window asks this before its question.
    bool hasLines(const QString& servNo, bool* has, QString* error) const;
    // Deletes the ticket and its lab result.
    PostingResult deleteTicket(const QString& servNo);

private:
    // The bill discount's refusal, empty when it fits: never negative, and in
    // the flat-rate system never more than the lines' sum.
    QString billDiscountRefusal(double discount, double sum) const;
    bool rewriteTotals(const QString& servNo, bool* found, QString* error);

    Database& m_db;
    TicketKind m_kind;
    TicketSettings m_settings;
};

// The ticket messages, shared by the visit and the counter sale.
namespace ticket_text {
inline const QString kDateWrong = QString::fromUtf8("ข้อมูลวันที่ผิด...");
inline const QString kCannotSave = QString::fromUtf8("ไม่สามารถ บันทึกได้ตอนนี้...");
inline const QString kShort = QString::fromUtf8("จำนวนไม่พอ...");
inline const QString kLineLocked = QString::fromUtf8(
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
inline const QString kNoProduct = QString::fromUtf8("ใส่รหัสสินค้าก่อน...");
inline const QString kCannotAddLine = QString::fromUtf8("ไม่สามารถเพิ่มรายการได้...");
inline const QString kNoLineToEdit = QString::fromUtf8("ไม่มีรายการให้แก้ไข...");
inline const QString kNoLineToDelete = QString::fromUtf8("ไม่มีรายการให้ลบ...");
inline const QString kDeleteQuestion = QString::fromUtf8("ต้องการลบข้อมูลนี้ ?");
inline const QString kHasLines = QString::fromUtf8("มีข้อมูลการใช้อะไหล่อยู่ ต้องลบข้อมูลออกก่อน...");
inline const QString kNotDeleted = QString::fromUtf8("ไม่ดำเนินการลบข้อมูล ...");
inline const QString kDeleted = QString::fromUtf8("ข้อมูลถูกลบแล้ว  ...");
inline const QString kDeleteFailed =
    QString::fromUtf8("ไม่สามารถบันทึกข้อมูล ขณะนี้ได้ อาจเกิดจาก User อื่นกำลัง Lock ข้อมูล อยู่ ");
inline const QString kNotFound = QString::fromUtf8("ไม่พบข้อมูล");
// Our own texts for faults the original left unchecked.
inline const QString kTicketGone = QString::fromUtf8("ใบสำคัญนี้ถูกลบจากเครื่องอื่นแล้ว ไม่สามารถบันทึกได้...");
inline const QString kProductGone = QString::fromUtf8("ไม่พบรหัสสินค้านี้ในทะเบียน อาจถูกลบจากเครื่องอื่น...");
// A negative quantity or price is a return or a correction, so only text
// that is not a number is refused; discounts stay discounts.
inline const QString kBadNumber = QString::fromUtf8("จำนวน ราคา หรือส่วนลด ต้องเป็นตัวเลข...");
inline const QString kBadDiscountPercent = QString::fromUtf8("ส่วนลด % ต้องอยู่ระหว่าง 0 ถึง 100...");
inline const QString kNegativeBillDiscount = QString::fromUtf8("ส่วนลดรวมต้องไม่ติดลบ...");
inline const QString kBillDiscountOverSum = QString::fromUtf8("ส่วนลดรวมต้องไม่เกินยอดรวม...");
inline const QString kLineGone = QString::fromUtf8("รายการนี้ถูกลบจากเครื่องอื่นแล้ว...");
} // namespace ticket_text

} // namespace velmora
