#include "print/pdf_text.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>

namespace velmora::detail {

namespace {

// The tables a TrueType face needs to be drawn and embedded.
constexpr const char* kTables[] = {"OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf", "head",
                                   "hhea", "hmtx", "loca", "maxp", "name", "post", "prep"};

void Put16(QByteArray& out, qsizetype at, quint16 value) {
    qToBigEndian<quint16>(value, out.data() + at);
}

void Put32(QByteArray& out, qsizetype at, quint32 value) {
    qToBigEndian<quint32>(value, out.data() + at);
}

// A character map with one format 4 table whose only segment, the closing
// one, maps to glyph 0: no glyph stands for any character.
QByteArray EmptyCmap() {
    QByteArray out(4 + 8 + 24, '\0');
    Put16(out, 2, 1);  // one table
    Put16(out, 4, 3);  // Windows
    Put16(out, 6, 1);  // Unicode BMP
    Put32(out, 8, 12); // at
    const qsizetype t = 12;
    Put16(out, t, 4);           // format
    Put16(out, t + 2, 24);      // length
    Put16(out, t + 6, 2);       // 2 x segments
    Put16(out, t + 8, 2);       // search range
    Put16(out, t + 14, 0xFFFF); // end code
    Put16(out, t + 18, 0xFFFF); // start code
    Put16(out, t + 20, 1);      // delta: 0xFFFF + 1 is glyph 0
    return out;
}

// Names the copy on its own, so that it never stands for the face itself.
QByteArray NameTable(const QString& family, const QString& postScript) {
    const QList<QPair<quint16, QString>> names = {
        {1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, postScript}};
    QByteArray out(6 + 12 * names.size(), '\0');
    Put16(out, 2, quint16(names.size()));
    Put16(out, 4, quint16(out.size()));
    QByteArray strings;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& text = names[i].second;
        const qsizetype r = 6 + 12 * i;
        Put16(out, r, 3);         // Windows
        Put16(out, r + 2, 1);     // Unicode BMP
        Put16(out, r + 4, 0x409); // English
        Put16(out, r + 6, names[i].first);
        Put16(out, r + 8, quint16(text.size() * 2));
        Put16(out, r + 10, quint16(strings.size()));
        for (QChar c : text) {
            strings.append(char(c.unicode() >> 8));
            strings.append(char(c.unicode() & 0xFF));
        }
    }
    return out + strings;
}

QByteArray Sfnt(const QList<QPair<QByteArray, QByteArray>>& tables) {
    const auto count = quint16(tables.size());
    quint16 power = 1;
    quint16 selector = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    QByteArray out(12 + 16 * count, '\0');
    Put32(out, 0, 0x00010000);
    Put16(out, 4, count);
    Put16(out, 6, quint16(power * 16));
    Put16(out, 8, selector);
    Put16(out, 10, quint16(count * 16 - power * 16));
    for (qsizetype i = 0; i < tables.size(); ++i) {
        QByteArray data = tables[i].second;
        const auto length = quint32(data.size());
        while (data.size() % 4 != 0)
            data.append('\0');
        quint32 sum = 0;
        for (qsizetype k = 0; k < data.size(); k += 4)
            sum += qFromBigEndian<quint32>(data.constData() + k);
        const qsizetype entry = 12 + 16 * i;
        out.replace(entry, 4, tables[i].first);
        Put32(out, entry + 4, sum);
        Put32(out, entry + 8, quint32(out.size()));
        Put32(out, entry + 12, length);
        out.append(data);
    }
    return out;
}

// The face copied with an empty character map, installed for this run of the
// program; an invalid font when that cannot be done.
QRawFont MakeGlyphsOnly(const QRawFont& font, int number) {
    static QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString family = QStringLiteral("Velmora Glyphs %1").arg(number);
    QList<QPair<QByteArray, QByteArray>> tables;
    for (const char* tag : kTables) {
        QByteArray data = font.fontTable(tag);
        if (qstrcmp(tag, "cmap") == 0)
            data = EmptyCmap();
        else if (qstrcmp(tag, "name") == 0)
            data = NameTable(family, QStringLiteral("VelmoraGlyphs%1").arg(number));
        if (!data.isEmpty())
            tables.append({QByteArray(tag, 4), data});
    }
    // Installed from a file: Qt embeds a face in a PDF only when it has one.
    QFile file(folder.filePath(QStringLiteral("glyphs-%1.ttf").arg(number)));
    if (!file.open(QIODevice::WriteOnly) || file.write(Sfnt(tables)) < 0)
        return {};
    file.close();
    const int id = QFontDatabase::addApplicationFont(file.fileName());
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family))
        return {};
    QFont copy(family);
    copy.setPixelSize(100);
    copy.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont raw = QRawFont::fromFont(copy);
    // The copy must draw every glyph as the face does.
    if (!raw.isValid() || raw.familyName() != family ||
        raw.fontTable("glyf") != font.fontTable("glyf"))
        return {};
    return raw;
}

} // namespace

bool NeedsTextLayer(QStringView line) {
    for (QChar c : line) {
        const char16_t u = c.unicode();
        if (u == u'\u0E31' || (u >= u'\u0E33' && u <= u'\u0E3A') ||
            (u >= u'\u0E47' && u <= u'\u0E4E'))
            return true;
    }
    return false;
}

QRawFont GlyphsOnlyFont(const QRawFont& font) {
    static QHash<QString, QRawFont> copies;
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(font.familyName(), font.styleName())
                            .arg(font.weight())
                            .arg(int(font.style()));
    auto found = copies.find(key);
    if (found == copies.end())
        found = copies.insert(key, MakeGlyphsOnly(font, int(copies.size())));
    QRawFont copy = *found;
    if (copy.isValid())
        copy.setPixelSize(font.pixelSize());
    return copy;
}

QGlyphRun TextLayerRun(const QRawFont& font, QStringView line, const QPointF& baselineStart) {
    const QList<quint32> nominal = font.glyphIndexesForString(line.toString());
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(nominal.size());
    positions.reserve(nominal.size());
    const QList<QPointF> advances = font.advancesForGlyphIndexes(nominal);
    QPointF pen = baselineStart;
    for (qsizetype i = 0; i < nominal.size(); ++i) {
        if (nominal[i] == 0)
            continue; // not in the face: nothing to read back
        glyphs.append(nominal[i]);
        positions.append(pen);
        pen.rx() += advances[i].x();
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

} // namespace velmora::detail
