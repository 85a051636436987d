#include "common/number_mask.h"

#include "common/decimal_round.h"

namespace velmora {

namespace {

bool IsPlaceholder(QChar c) {
    return c == u'0' || c == u'#';
}

} // namespace

QString FormatMask(double value, const QString& mask) {
    const qsizetype point = mask.indexOf(u'.');
    const QString intMask = point < 0 ? mask : mask.left(point);
    const QString decMask = point < 0 ? QString() : mask.mid(point + 1);

    // Integer digits always shown: the placeholders from the first '0' onwards.
    int minInt = 0;
    const qsizetype firstZero = intMask.indexOf(u'0');
    if (firstZero >= 0)
        for (qsizetype i = firstZero; i < intMask.size(); ++i)
            minInt += IsPlaceholder(intMask[i]) ? 1 : 0;
    const bool grouping = intMask.contains(u',');

    // Decimals: every placeholder after the point counts; up to the last '0' they are kept
    // even when zero.
    int decimals = 0;
    int minDec = 0;
    for (const QChar c : decMask) {
        if (!IsPlaceholder(c))
            continue;
        ++decimals;
        if (c == u'0')
            minDec = decimals;
    }

    const RoundedDecimal r = RoundDecimal(value, decimals, RoundHalf::AwayFromZero);
    if (!r.valid)
        return QString();
    QString digits = QString::fromLatin1(r.digits);
    if (digits.size() < decimals + 1)
        digits = QString(decimals + 1 - digits.size(), u'0') + digits;

    QString intDigits = digits.left(digits.size() - decimals);
    QString decDigits = digits.right(decimals);
    while (!intDigits.isEmpty() && intDigits.front() == u'0')
        intDigits.remove(0, 1);
    if (intDigits.size() < minInt)
        intDigits = QString(minInt - intDigits.size(), u'0') + intDigits;
    while (decDigits.size() > minDec && decDigits.back() == u'0')
        decDigits.chop(1);

    // Wider amounts than the mask keep all their digits: money is never cut.
    if (grouping)
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, u',');

    QString out = r.negative ? QStringLiteral("-") : QString();
    out += intDigits;
    if (!decDigits.isEmpty())
        out += u'.' + decDigits;
    return out;
}

} // namespace velmora
