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

} // namespace velmora
