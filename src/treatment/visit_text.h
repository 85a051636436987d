#pragma once

#include <QString>

namespace velmora {

// Messages of the visit's side pages.
namespace visit_text {
// A save of the appointment or the lab result that did not reach the
// database; the typing stays to be saved again.
inline const QString kCannotSaveNow = QString::fromUtf8("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ");
inline const QString kCustomCardOnly = QString::fromUtf8("สำหรับลูกค้าสั่งทำเท่านั้น...");
} // namespace visit_text

} // namespace velmora
