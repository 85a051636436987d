#include "common/thai_text.h"

#include "common/decimal_round.h"

namespace velmora {

namespace {

const QString kDigitWords[10] = {QString(),
                                 QStringLiteral("หนึ่ง"),
                                 QStringLiteral("สอง"),
                                 QStringLiteral("สาม"),
                                 QStringLiteral("สี่"),
                                 QStringLiteral("ห้า"),
                                 QStringLiteral("หก"),
                                 QStringLiteral("เจ็ด"),
                                 QStringLiteral("แปด"),
                                 QStringLiteral("เก้า")};

// 1..9 are the digit words; 11 is "สิบเอ็ด", 21 "ยี่สิบเอ็ด".
QString TwoDigitWords(int n) {
    if (n < 10)
        return kDigitWords[n];
    const int tens = n / 10;
    const int units = n % 10;
    QString words = tens == 1   ? QStringLiteral("สิบ")
                    : tens == 2 ? QStringLiteral("ยี่สิบ")
                                : kDigitWords[tens] + QStringLiteral("สิบ");
    words += units == 1 ? QStringLiteral("เอ็ด") : kDigitWords[units];
    return words;
}

// A group of three digits below a thousand: 101 is "หนึ่งร้อยหนึ่ง" on our documents.
QString HundredsWords(int n) {
    QString words;
    if (n / 100 != 0)
        words = kDigitWords[n / 100] + QStringLiteral("ร้อย");
    return words + TwoDigitWords(n % 100);
}

// The thousands group takes a plain digit word at each place: 21,000 is
// "สองหมื่นหนึ่งพัน".
QString ThousandsWords(int n) {
    QString words;
    if (n / 100 != 0)
        words += kDigitWords[n / 100] + QStringLiteral("แสน");
    if (n / 10 % 10 != 0)
        words += kDigitWords[n / 10 % 10] + QStringLiteral("หมื่น");
    if (n % 10 != 0)
        words += kDigitWords[n % 10] + QStringLiteral("พัน");
    return words;
}

} // namespace

QString MoneyToThaiWords(double amount) {
    const RoundedDecimal r = RoundDecimal(amount, 2, RoundHalf::AwayFromZero);
    if (!r.valid)
        return QString();
    if (r.negative || r.digits == "0")
        return QStringLiteral("ศูนย์บาทถ้วน");
    // Nine baht digits and two of satang are all the words can say.
    if (r.digits.size() > 11)
        return QString();

    const long long cents = std::stoll(r.digits);
    const int satang = static_cast<int>(cents % 100);
    const long long baht = cents / 100;
    const int millions = static_cast<int>(baht / 1000000);
    const int thousands = static_cast<int>(baht / 1000 % 1000);
    const int units = static_cast<int>(baht % 1000);

    QString unitsPart = HundredsWords(units) + QStringLiteral("บาท");
    if (satang != 0)
        unitsPart += u' ' + TwoDigitWords(satang) + QStringLiteral("สตางค์ ");
    else
        unitsPart += QStringLiteral("ถ้วน");

    // The odd blanks are those of every document printed so far.
    QString words = millions != 0 ? HundredsWords(millions) + QStringLiteral("ล้าน") : QString();
    const QString thousandsPart = ThousandsWords(thousands);
    if (!thousandsPart.isEmpty())
        words += u' ' + thousandsPart;
    return words + u' ' + unitsPart;
}

QString MoneyToThaiWords(const QString& amount) {
    QString text = amount.trimmed();
    text.remove(u',');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? MoneyToThaiWords(value) : QString();
}

} // namespace velmora
