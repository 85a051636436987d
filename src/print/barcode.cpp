/*
 * Turns a code into a barcode that can be drawn at any resolution, and draws it. encode checks the
 * code against the symbology, lets libzint build a vector symbol, and keeps only the symbol's
 * black rectangles and text strings in symbol units, with the symbol's size and the height where
 * the shortest bars end. paint maps those units onto any target rectangle: bars stretch to the
 * target's height while the text beneath keeps the horizontal scale, and bar edges snap to whole
 * pixels on an untransformed painter. Input that fails the checks returns before libzint is
 * called, as an invalid Barcode with an error text.
 */
#include "print/barcode.h"

#include "print/report_fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <memory>

namespace velmora {

namespace {

// Only ASCII 0 to 9 count; an empty text passes, so callers check the length first.
bool AllDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Lets unique_ptr free the libzint symbol on every return from encode, the error returns included.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

QString Ean13CheckDigit(const QString& twelveDigits) {
    if (twelveDigits.size() != 12 || !AllDigits(twelveDigits))
        return {};
    // Weights alternate 1 and 3 from the left; for 400638133393 the sum is 89, so the digit is (10
    // - 9) % 10 = 1, and the outer % 10 turns a sum ending in 0 into 0 rather than 10.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelveDigits.at(i).unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    return QString::number((10 - sum % 10) % 10);
}

// Recomputed from the first 12 digits, so a 13-digit code with a wrong last digit comes back
// corrected.
QString CompleteEan13(const QString& code) {
    if ((code.size() == 12 || code.size() == 13) && AllDigits(code))
        return code.left(12) + Ean13CheckDigit(code.left(12));
    return code;
}

Barcode Barcode::encode(Symbology symbology, const QString& code, bool showText) {
    Barcode barcode;
    barcode.m_symbology = symbology;
    // Kept as given so an invalid Barcode still reports the code it was asked for.
    barcode.m_code = code;

    QByteArray data;
    int type = 0;
    if (symbology == Symbology::Ean13) {
        if ((code.size() != 12 && code.size() != 13) || !AllDigits(code)) {
            barcode.m_error =
                QStringLiteral("รหัส EAN-13 ต้องเป็นตัวเลข 12 หรือ 13 หลัก: \"%1\"").arg(code);
            return barcode;
        }
        const QString check = Ean13CheckDigit(code.left(12));
        if (code.size() == 13 && code.right(1) != check) {
            barcode.m_error =
                QStringLiteral("รหัส EAN-13 \"%1\" มีหลักตรวจสอบผิด (ควรเป็น %2)").arg(code, check);
            return barcode;
        }
        // Stored with the computed digit, so a 12-digit input reads back as 13 digits.
        barcode.m_code = code.left(12) + check;
        data = code.left(12).toLatin1(); // zint adds the check digit itself
        type = BARCODE_EANX;
    } else {
        // Only non-empty printable ASCII from 32 to 126 passes, so the Latin-1 conversion below
        // loses nothing.
        const bool printable =
            !code.isEmpty() && std::all_of(code.begin(), code.end(), [](QChar c) {
                return c.unicode() >= 32 && c.unicode() <= 126;
            });
        if (!printable) {
            barcode.m_error = QStringLiteral("รหัส Code 128 ต้องเป็นอักษรอังกฤษ ตัวเลข "
                                             "หรือเครื่องหมายเท่านั้น: \"%1\"")
                                  .arg(code);
            return barcode;
        }
        data = code.toLatin1();
        type = BARCODE_CODE128;
    }

    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    symbol->symbology = type;
    symbol->show_hrt = showText ? 1 : 0;
    // Scanners need the quiet zones; the box is sized with them.
    symbol->output_options |= BARCODE_QUIET_ZONES;
    int status = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    // Statuses below ZINT_ERROR are warnings that still leave a symbol; only then is it rendered
    // to vectors, unrotated.
    if (status < ZINT_ERROR)
        status = ZBarcode_Buffer_Vector(symbol.get(), 0);
    // A missing vector also counts as failure; the error carries libzint's own message text.
    if (status >= ZINT_ERROR || !symbol->vector) {
        barcode.m_error = QStringLiteral("สร้างบาร์โค้ด \"%1\" ไม่ได้: %2")
                              .arg(code, QString::fromLatin1(symbol->errtxt));
        return barcode;
    }

    const zint_vector* vector = symbol->vector;
    // All geometry kept below is in libzint's vector units, so paint needs only this size to scale
    // it.
    barcode.m_size = QSizeF(vector->width, vector->height);
    double barsBottom = vector->height;
    for (const zint_vector_rect* r = vector->rectangles; r; r = r->next) {
        if (r->colour != -1 && r->colour != 7) // foreground or black; white is paper
            continue;
        barcode.m_bars.append(QRectF(r->x, r->y, r->width, r->height));
        // barsBottom ends as the highest bar bottom, where the shortest bars stop; bars that reach
        // lower, such as EAN-13 guard bars, extend into the text zone beneath it.
        barsBottom = std::min<double>(barsBottom, r->y + r->height);
    }
    barcode.m_barsBottom = barsBottom;
    for (const zint_vector_string* s = vector->strings; s; s = s->next)
        barcode.m_texts.append(
            {QPointF(s->x, s->y), s->fsize, s->halign,
             QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length)});
    // A symbol without black bars is also reported invalid, matching isValid().
    if (barcode.m_bars.isEmpty())
        barcode.m_error = QStringLiteral("สร้างบาร์โค้ด \"%1\" ไม่ได้").arg(code);
    return barcode;
}

void Barcode::paint(QPainter* painter, const QRectF& target) const {
    if (!isValid() || target.isEmpty())
        return;
    const double bottom = m_barsBottom;
    // The text zone keeps the horizontal scale sx, and only the bars take the rest of the height:
    // a 100 x 60 symbol with bars ending at 50, drawn into 200 x 150, gets sx = 2 and sy = (150 -
    // 20) / 50 = 2.6.
    const double textZone = m_size.height() - bottom;
    double sx = target.width() / m_size.width();
    double sy = bottom > 0 ? (target.height() - textZone * sx) / bottom : sx;
    // Drawn into 200 x 15, sy would be negative, so both scales become min(2, 0.25) = 0.25 and the
    // symbol no longer fills the width.
    if (sy <= 0) // a box too low for the digits: shrink the whole symbol instead
        sx = sy = std::min(target.width() / m_size.width(), target.height() / m_size.height());
    // Above the bars' bottom a symbol y scales by sy; below it the text zone continues from there
    // at sx.
    auto mapY = [&](double y) {
        return target.top() + (y <= bottom ? y * sy : bottom * sy + (y - bottom) * sx);
    };

    // On an untransformed painter, bar edges on whole device pixels keep a
    // low-resolution preview or print from blurring narrow bars into grey.
    const bool snap = painter->worldTransform().type() <= QTransform::TxTranslate;
    painter->save();
    // Antialiasing is off so the filled bars have hard edges.
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF& bar : m_bars) {
        double left = target.left() + bar.left() * sx;
        double right = target.left() + bar.right() * sx;
        if (snap) {
            left = std::round(left);
            // A bar never rounds to zero width: at least one device pixel is filled.
            right = std::max(left + 1, std::round(right));
        }
        painter->fillRect(
            QRectF(QPointF(left, mapY(bar.top())), QPointF(right, mapY(bar.bottom()))), Qt::black);
    }

    const QPaintDevice* device = painter->device();
    // Without a paint device the size conversion assumes 96 dpi.
    const double dpi = device ? device->logicalDpiY() : 96;
    painter->setPen(Qt::black);
    for (const Text& text : m_texts) {
        QFont font = DocumentFont();
        // The scaled height, text.size * sx in painter units, is turned into points through the
        // device's vertical dpi as if painter units were device pixels, and kept at 1 pt or more.
        font.setPointSizeF(std::max(1.0, text.size * sx * 72.0 / dpi));
        painter->setFont(font);
        const QFontMetricsF metrics(font, device);
        const double width = metrics.horizontalAdvance(text.text);
        double x = target.left() + text.baseline.x() * sx;
        // Widths are measured with this font on this device, so the text lands centred on or
        // ending at the x libzint gave it.
        if (text.align == 0)
            x -= width / 2;
        else if (text.align == 2)
            x -= width;
        painter->drawText(QPointF(x, mapY(text.baseline.y())), text.text);
    }
    painter->restore();
}

} // namespace velmora
