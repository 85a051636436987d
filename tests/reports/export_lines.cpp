/*
 * Turns an export file into its lines: the bytes are decoded as code page 874 and split at CR LF,
 * and any failure returns one bracketed line naming it.
 */
#include "export_lines.h"

#include "common/cp874.h"

#include <QFile>

namespace velmora::test {

QStringList ReadExportLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing file>")};
    QString text;
    if (!DecodeCp874(file.readAll(), &text))
        return {QStringLiteral("<not code page 874>")};
    if (!text.endsWith(QStringLiteral("\r\n")))
        return {QStringLiteral("<last line without CR LF>")};
    // Without this chop, split would end the list with an empty line.
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

} // namespace velmora::test
