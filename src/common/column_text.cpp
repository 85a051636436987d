#include "common/column_text.h"

#include <QTextBoundaryFinder>

namespace velmora {

int ColumnCharCount(QStringView text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The low half of a surrogate pair belongs to the character before it.
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

bool HasBrokenPair(QStringView text) {
    return DropBrokenPairs(text).size() != text.size();
}

QString DropBrokenPairs(QStringView text) {
    QString whole;
    whole.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            whole += c;
            whole += text[++i];
        } else if (!c.isSurrogate()) {
            whole += c;
        }
    }
    return whole;
}

QString CutToColumn(const QString& text, int width) {
    if (ColumnCharCount(text) <= width)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    int count = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        // Beside Thai letters the finder also stops between the halves of a
        // surrogate pair; an emoji is one character all the same.
        if (next < text.size() && text[next].isLowSurrogate() && text[next - 1].isHighSurrogate())
            continue;
        count += ColumnCharCount(QStringView(text).sliced(kept, next - kept));
        if (count > width)
            break;
        kept = next;
    }
    return text.left(kept);
}

} // namespace velmora
