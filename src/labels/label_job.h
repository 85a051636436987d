#pragma once

#include "print/barcode.h"

#include <QList>
#include <QString>

namespace velmora {

// What a sticker prints beside its barcode: " พิมพ์ชื่อ / ราคา".
enum class LabelText { None = 0, Name = 1, Price = 2, NameAndPrice = 3 };

// What the window hands a sheet when one of its print buttons is pressed.
struct LabelJob {
    QString code;  // the code box: what the bars carry
    QString name;  // the name box
    QString price; // the product's selling price, "###,###,##0.00"
    LabelText text = LabelText::NameAndPrice;
    bool rules = false;
    double topMm = 2;
    double leftMm = 6;
    // One flag a position, row by row from the top left; a cleared or
    // missing one leaves its sticker blank.
    QList<bool> positions;

    bool prints(int position) const {
        return position >= 0 && position < positions.size() && positions.at(position);
    }
};

// The code-length rules of the print buttons, then whether the symbology can
// carry the code at all: the message to show, or an empty text when the code prints.
QString LabelCodeMessage(Symbology symbology, const QString& code);

// The two margin boxes into the job: a number of millimetres, 0 or more.
// False with the message for the user when a box holds anything else; the
// job keeps its margins then.
bool ReadLabelMargins(const QString& top, const QString& left, LabelJob* job, QString* message);

inline const QString kEan13LengthMessage = QStringLiteral("พิมพ์เฉพาะรหัส EAN 13 เท่านั้น ...");
inline const QString kCode128LengthMessage =
    QStringLiteral("พิมพ์รหัสเฉพาะที่มีจำนวนหลักเป็นเลขคู่ เท่านั้น  เช่น 2, 4 , 6, 8, 10, หรือ 12 หลัก ...");
inline const QString kTopMarginMessage =
    QStringLiteral("ระยะกั้นบน (Top) ต้องเป็นตัวเลข จำนวนมิลลิเมตร ...");
inline const QString kLeftMarginMessage =
    QStringLiteral("ระยะกั้นซ้าย (Left) ต้องเป็นตัวเลข จำนวนมิลลิเมตร ...");
// A sheet with every position cleared would only waste the stickers.
inline const QString kNoPositionMessage = QStringLiteral("ยังไม่ได้กำหนดตำแหน่งที่พิมพ์ ...");

} // namespace velmora
