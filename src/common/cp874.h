#pragma once

#include <QByteArray>
#include <QString>

namespace velmora {

// Windows code page 874 (Thai) for the CSV and text exports other programs read.
// Thai letters map to 0xA1-0xFB, "€" to 0x80, ASCII to itself.

// False, with *error naming the first character the code page cannot hold and its
// position (1-based, in characters), rather than writing a silent "?".
bool EncodeCp874(const QString& text, QByteArray* out, QString* error = nullptr);

// False, with *error naming the first byte that is not a character of the code
// page and its position (1-based).
bool DecodeCp874(const QByteArray& bytes, QString* out, QString* error = nullptr);

// Encodes text after text through one converter, writing "?" for each character
// the code page cannot hold: for exports, which go on and tell the user rather
// than stop.
class Cp874Encoder {
public:
    Cp874Encoder();
    ~Cp874Encoder();
    Cp874Encoder(const Cp874Encoder&) = delete;
    Cp874Encoder& operator=(const Cp874Encoder&) = delete;

    // Empty, or why nothing can be encoded (the system has no converter).
    QString error() const;
    // Appends the encoded text to *out; returns how many characters became "?".
    int append(const QString& text, QByteArray* out);

private:
    void* m_converter; // an iconv_t
};

} // namespace velmora
