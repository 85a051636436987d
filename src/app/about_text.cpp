/*
 * Reads the About text from the working folder as UTF-8, and falls back to code page 874 when
 * those bytes are not valid UTF-8; CRLF line ends become LF.
 */
#include "app/about_text.h"

#include "common/cp874.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace velmora {

QString ReadAboutText(const QString& workingFolder) {
    QFile file(QDir(workingFolder).filePath(AboutTextFileName()));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // If the code page 874 decode also fails, the UTF-8 text is kept, with replacement characters
    // where the bytes were invalid.
    if (utf8.hasError()) {
        QString thai;
        if (DecodeCp874(bytes, &thai))
            text = thai;
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace velmora
