#pragma once

#include "stock/receipt_types.h"
#include "tickets/ticket_posting.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;
class Dialogs;

// The outcome of a receipt save or delete. `messages` are the Thai texts the
// window shows, in order (none on success); `error` the engine's text. When
// a statement failed, `failure` says how and the message is the window's own
// text for a real lock: the window shows it through ShowFailure.
struct ReceiptResult {
    bool ok = false;
    QStringList messages;
    QString error;
    DbFailure failure;
    QString invNo; // the saved receipt's number
    // Where the cursor goes after a refusal: "term" for a payment term.
    QString focus;

    QString message() const { return messages.isEmpty() ? QString() : messages.first(); }
};

// What the receiving window writes for a receipt header: the numbering, the
// header row with its billing key, paid flag and totals, and the delete that
// rebuilds the voucher counters. Each write is one transaction; numbering
// runs write-locked so computers sharing the file never draw one number twice.
class ReceiptPosting {
public:
    ReceiptPosting(Database& db, PurchaseSettings settings);

    const PurchaseSettings& settings() const { return m_settings; }

    // The header's checks in the window's order: date, term, employee; then
    // every one of an unknown term and a missing supplier; then a bill
    // discount that is not a number or is negative (flat-rate only). Made before the
    // first-number question so a refused header never asks it.
    ReceiptResult checkHeader(const ReceiptHeader& header, const QString& billDiscountText) const;

    // Saves a new receipt (`adding`) or the shown one. `firstRunning` is the
    // running number the user gave when the series had to be started
    // (SeriesNeedsFirstNumber); empty otherwise. `now` is the receipt's time.
    ReceiptResult saveHeader(bool adding, const ReceiptHeader& header,
                             const QString& firstRunning = QString(),
                             const QTime& now = QTime::currentTime());

    bool hasLines(const QString& invNo, bool* has, QString* error) const;
    // Deletes an empty receipt and sets every voucher counter to the highest
    // number stored under its head, in one transaction: the next receipt then
    // continues after the highest remaining one. When the counters cannot be
    // rebuilt nothing is deleted and the message says so.
    ReceiptResult deleteReceipt(const QString& invNo);

private:
    bool rewriteCounters(QString* error);

    Database& m_db;
    PurchaseSettings m_settings;
};

// A statement failed: the result carries the failure, with `lockedText` for
// a real lock.
ReceiptResult FailedReceipt(const Database& db, const QString& lockedText);
// Shows a refused receipt save or delete: a failed statement by its kind,
// any other refusal as its messages.
void ShowReceiptRefusal(Dialogs& dialogs, Database& db, const ReceiptResult& result);

// Rewrites the stored totals of a receipt from its lines, inside the caller's
// transaction; *found false when the receipt is gone.
bool RewriteReceiptTotals(Database& db, PurchaseMode mode, const QString& invNo, bool* found,
                          QString* error);

// The receiving window's messages.
namespace receipt_text {
inline const QString kDateInvalid = QStringLiteral("ข้อมูล วันที่ ไม่ถูกต้อง ...");
inline const QString kTermMissing = QStringLiteral("ข้อมูล กำหนดชำระเงิน ไม่ถูกต้อง ...");
inline const QString kEmployeeMissing = QStringLiteral("ข้อมูล พนักงาน ไม่ถูกต้อง ...");
inline const QString kTermInvalid = QStringLiteral("กำหนดชำระ ไม่ถูกต้อง ไม่สามารถบันทึกได้");
inline const QString kSupplierMissing = QStringLiteral("ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ ");
inline const QString kNumberInvalid = QStringLiteral("ตัวเลข...ไม่ถูกต้อง ");
inline const QString kCannotSave = QStringLiteral("ไม่สามารถบันทึกข้อมูลได้...");
inline const QString kSupplierNotFound = QStringLiteral("ไม่พบ รหัสลูกค้านี้..");
inline const QString kDeleteQuestion = QStringLiteral(
    "การลบ จะลบใบสำคัญออกจากระบบ อาจทำให้เลขใบสำคัญกระโดดไม่ต่อเนื่องได้... ยืนยันการลบหรือไม่ ? ");
inline const QString kHasLines = QStringLiteral("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน...");
inline const QString kDeleteAgain = QStringLiteral("ยืนยันการลบใบสำคัญ .. ");
inline const QString kDeleted = QStringLiteral("ลบข้อมูลเสร็จแล้ว...");
inline const QString kRenumbering = QStringLiteral("กำลังกำหนดเลขใบสำคัญอัตโนมัติ...");
inline const QString kRenumbered = QStringLiteral("จบการกำหนดเลขใบสำคัญอัตโนมัติ...");
inline const QString kRenumberFailed =
    QStringLiteral("ไม่สามารถกำหนดเลขใบสำคัญอัตโนมัติได้    ผู้ใช้งานจะต้องดำเนิการเองทันที ...");
inline const QString kNoLot = QStringLiteral("ไม่ได้กำหนด Lot No. ");
inline const QString kDuplicateLot = QStringLiteral("   Lot No. หรือ Serial No ซ้ำ...");
inline const QString kDefaultLotQuestion =
    QStringLiteral("ต้องการให้ Lot No. หรือ S/N นี้ เป็น ค่าปริยาย ที่จะขายหรือไม่... ");
inline const QString kLineSaved = QStringLiteral("บันทึกข้อมูลเสร็จแล้ว...");
inline const QString kNoLineToEdit = QStringLiteral("ไม่มีรายการแก้ไข...");
inline const QString kNoLineToDelete = QStringLiteral("ไม่มีรายการลบ...");
inline const QString kLineDeleted = QStringLiteral("ลบข้อมูลเรียบร้อยแล้ว...");
inline const QString kLineDeleteFailed = QStringLiteral("ไม่สามารถลบข้อมูลได้...");
inline const QString kNoAuthority = QStringLiteral("ไม่พบข้อมูลผู้มีอำนาจนี้...");
// Our own: the logic refuses a line change without the authority the
// window's supervisor panel grants.
inline const QString kNeedsAuthority = QStringLiteral("ต้องได้รับอำนาจแก้ไขจากหัวหน้างานก่อน...");
} // namespace receipt_text

} // namespace velmora
