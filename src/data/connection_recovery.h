#pragma once

#include <QString>

namespace velmora {

class Database;
class Dialogs;

namespace connection_text {
inline const QString kLost = QString::fromUtf8("การเชื่อมต่อฐานข้อมูลขาดหาย กำลังเชื่อมต่อใหม่...");
inline const QString kRetry = QString::fromUtf8("ยังเชื่อมต่อฐานข้อมูลไม่ได้ ลองเชื่อมต่อใหม่อีกครั้ง ?");
inline const QString kBack = QString::fromUtf8("เชื่อมต่อฐานข้อมูลได้แล้ว กดบันทึกอีกครั้ง...");
} // namespace connection_text

// After a statement found the connection lost: says so, makes the connection
// again and, while that fails, asks whether to try once more. True when the
// connection is back (and the user was told to repeat the save); what the
// window shows stays as it was either way.
bool RecoverConnection(Database& db, Dialogs& dialogs);

} // namespace velmora
