#include "common/number_mask.h"

#include "common/decimal_round.h"

#include <QVarLengthArray>

#include <algorithm>

namespace velmora {

namespace {

bool IsPlaceholder(QChar c) {
    return c == u'0' || c == u'#';
}

// What a mask asks for, read once per mask rather than once per number.
struct MaskRule {
    int minInt = 0; // integer digits always shown: the placeholders from the first '0' on
    bool grouping = false;
    int decimals = 0; // every placeholder after the point
    int minDec = 0;   // decimals kept even when zero: up to the last '0'
};

MaskRule ReadMask(const QString& mask) {
    MaskRule rule;
    const qsizetype point = mask.indexOf(u'.');
    const qsizetype intEnd = point < 0 ? mask.size() : point;
    bool zeroSeen = false;
    for (qsizetype i = 0; i < intEnd; ++i) {
        zeroSeen = zeroSeen || mask[i] == u'0';
        if (zeroSeen && IsPlaceholder(mask[i]))
            ++rule.minInt;
        rule.grouping = rule.grouping || mask[i] == u',';
    }
    for (qsizetype i = point < 0 ? mask.size() : point + 1; i < mask.size(); ++i) {
        if (!IsPlaceholder(mask[i]))
            continue;
        ++rule.decimals;
        if (mask[i] == u'0')
            rule.minDec = rule.decimals;
    }
    return rule;
}

} // namespace

QString FormatMask(double value, const QString& mask) {
    // A report formats column after column with the same few masks.
    thread_local bool read = false;
    thread_local QString lastMask;
    thread_local MaskRule rule;
    if (!read || mask != lastMask) {
        rule = ReadMask(mask);
        lastMask = mask;
        read = true;
    }

    const RoundedDecimal r = RoundDecimal(value, rule.decimals, RoundHalf::AwayFromZero);
    if (!r.valid)
        return QString();
    // The digits with at least one before the point.
    const std::string& digits = r.digits;
    const qsizetype pad = std::max<qsizetype>(0, rule.decimals + 1 - qsizetype(digits.size()));
    auto digitAt = [&](qsizetype i) { return i < pad ? '0' : digits[size_t(i - pad)]; };
    const qsizetype all = pad + qsizetype(digits.size());
    const qsizetype intCount = all - rule.decimals;

    qsizetype intFrom = 0;
    while (intFrom < intCount && digitAt(intFrom) == '0')
        ++intFrom;
    const qsizetype intShown = std::max<qsizetype>(intCount - intFrom, rule.minInt);
    qsizetype decShown = rule.decimals;
    while (decShown > rule.minDec && digitAt(intCount + decShown - 1) == '0')
        --decShown;

    QVarLengthArray<char, 64> out;
    if (r.negative)
        out.append('-');
    // Wider amounts than the mask keep all their digits: money is never cut.
    for (qsizetype i = 0; i < intShown; ++i) {
        const qsizetype at = intCount - intShown + i; // may start left of the digits: zeros
        out.append(at < 0 ? '0' : digitAt(at));
        const qsizetype left = intShown - 1 - i; // digits still to come
        if (rule.grouping && left > 0 && left % 3 == 0)
            out.append(',');
    }
    if (decShown > 0) {
        out.append('.');
        for (qsizetype i = 0; i < decShown; ++i)
            out.append(digitAt(intCount + i));
    }
    return QString::fromLatin1(out.data(), out.size());
}

} // namespace velmora
