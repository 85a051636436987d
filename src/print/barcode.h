#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace velmora {

enum class Symbology { Ean13, Code128 };

// The check digit of a 12-digit EAN-13 code (weights 1 and 3 from the left);
// an empty text when `twelveDigits` is not twelve digits.
QString Ean13CheckDigit(const QString& twelveDigits);
// A 12-digit code gains its check digit and a 13-digit code gets the right one;
// any other text comes back unchanged.
QString CompleteEan13(const QString& code);

// One encoded symbol, ready to draw at any size and resolution. Encoding is done
// once (libzint); drawing scales the bars, so screen, printer and PDF get the same
// symbol. A code the symbology cannot carry gives an invalid Barcode with a
// Thai error text instead of a wrong symbol.
class Barcode {
public:
    Barcode() = default;

    // EAN-13 takes 12 digits (the check digit is added) or 13 digits (the check
    // digit is verified). Code 128 takes printable ASCII.
    static Barcode encode(Symbology symbology, const QString& code, bool showText = true);

    bool isValid() const { return m_error.isEmpty() && !m_bars.isEmpty(); }
    QString error() const { return m_error; }
    Symbology symbology() const { return m_symbology; }
    // The code carried, as completed (an EAN-13 with its check digit).
    QString code() const { return m_code; }

    // Draws bars and the human-readable text into `target` (painter coordinates),
    // stretched to fill it; the digits keep their proportion to the bars.
    void paint(QPainter* painter, const QRectF& target) const;

private:
    struct Text {
        QPointF baseline; // symbol units
        double size = 0;  // symbol units
        int align = 0;    // 0 centre, 1 left, 2 right
        QString text;
    };
    Symbology m_symbology = Symbology::Code128;
    QString m_code;
    QString m_error;
    QList<QRectF> m_bars; // symbol units
    QList<Text> m_texts;
    QSizeF m_size;           // whole symbol, symbol units
    double m_barsBottom = 0; // where ordinary bars end and the text zone begins
};

} // namespace velmora
