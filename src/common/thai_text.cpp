#include "common/thai_text.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace velmora {

namespace {

constexpr int kBuddhistOffset = 543;

// The clinic's leap rule: Christian year divisible by 4, centuries included.
bool IsLeapYear(int buddhistYear) {
    return (buddhistYear - kBuddhistOffset) % 4 == 0;
}

int DaysInMonth(int month, int buddhistYear) {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return IsLeapYear(buddhistYear) ? 29 : 28;
    default:
        return month >= 1 && month <= 12 ? 31 : 0;
    }
}

QString DateText(int day, int month, int buddhistYear) {
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(buddhistYear);
}

// Digits only: a sign or blank inside a date field is as wrong as a letter.
bool ReadField(const QString& text, qsizetype pos, qsizetype len, int* value) {
    const QString field = text.mid(pos, len);
    if (field.size() != len ||
        !std::all_of(field.begin(), field.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    *value = field.toInt();
    return true;
}

void SetText(QString* target, const QString& text) {
    if (target)
        *target = text;
}

// "30 ว." gives 30 and u'ว'.
void ReadTerm(const QString& term, int* count, QChar* unit) {
    *count = term.section(u' ', 0, 0).toInt();
    *unit = term.section(u' ', 1).front();
}

// Whole months from birth to today; a month is complete on the day of birth.
int CompletedMonths(const QDate& today, const QDate& birth) {
    if (!today.isValid() || !birth.isValid() || today < birth)
        return 0;
    int months = (today.year() - birth.year()) * 12 + today.month() - birth.month();
    if (today.day() < birth.day())
        --months;
    return months;
}

} // namespace

QDate ZeroDate() {
    return QDate(1899, 12, 30);
}

QStringList PaymentTermTexts() {
    return {QStringLiteral("สด"),    QStringLiteral("3 ว."),  QStringLiteral("7 ว."),
            QStringLiteral("15 ว."), QStringLiteral("30 ว."), QStringLiteral("45 ว."),
            QStringLiteral("60 ว."), QStringLiteral("90 ว."), QStringLiteral("120 ว."),
            QStringLiteral("0 ด."),  QStringLiteral("1 ด."),  QStringLiteral("2 ด."),
            QStringLiteral("3 ด."),  QStringLiteral("4 ด."),  QStringLiteral("5 ด."),
            QStringLiteral("6 ด.")};
}

QStringList WarrantyTermTexts() {
    return {QStringLiteral("3 ว."),  QStringLiteral("7 ว."),   QStringLiteral("15 ว."),
            QStringLiteral("30 ว."), QStringLiteral("45 ว."),  QStringLiteral("60 ว."),
            QStringLiteral("90 ว."), QStringLiteral("120 ว."), QStringLiteral("180 ว."),
            QStringLiteral("1 ด."),  QStringLiteral("2 ด."),   QStringLiteral("3 ด."),
            QStringLiteral("4 ด."),  QStringLiteral("5 ด."),   QStringLiteral("6 ด."),
            QStringLiteral("1 ป."),  QStringLiteral("2 ป."),   QStringLiteral("3 ป.")};
}

QString DateToThaiText(const QDate& date) {
    if (!date.isValid() || date == ZeroDate())
        return QStringLiteral("  /  /    ");
    return DateText(date.day(), date.month(), date.year() + kBuddhistOffset);
}

QDate ThaiTextToDate(const QString& text, QString* message) {
    SetText(message, QString());
    const QString t = text.trimmed();
    if (t.size() != 10) {
        SetText(message, QStringLiteral("ข้อมูล วัน เดือน ปี  ไม่ครบ"));
        return ZeroDate();
    }
    int day = 0, month = 0, year = 0;
    QDate date;
    if (ReadField(t, 0, 2, &day) && ReadField(t, 3, 2, &month) && ReadField(t, 6, 4, &year) &&
        year > kBuddhistOffset)
        date = QDate(year - kBuddhistOffset, month, day);
    if (!date.isValid()) {
        SetText(message, QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที"));
        return ZeroDate();
    }
    return date;
}

bool IsValidThaiDate(const QString& text, QString* error) {
    SetText(error, QString());
    const QString t = text.trimmed();
    if (t.size() != 10)
        return false;
    int day = 0, month = 0, year = 0;
    for (const auto& [pos, len, value] : {std::tuple{0, 2, &day}, {3, 2, &month}, {6, 4, &year}}) {
        if (!ReadField(t, pos, len, value)) {
            SetText(error, QStringLiteral("'%1' ไม่ใช่ตัวเลข").arg(t.mid(pos, len)));
            return false;
        }
    }
    return month >= 1 && month <= 12 && day <= DaysInMonth(month, year);
}

bool IsValidNumber(const QString& text, QString* message) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    ok = ok && std::isfinite(value);
    SetText(message, ok ? QString() : QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
    return ok;
}

QString AgeYearsMonths(const QDate& today, const QDate& birth) {
    const int months = CompletedMonths(today, birth);
    return QStringLiteral("%1 ป-%2 ด").arg(months / 12).arg(months % 12);
}

QString AgeYears(const QDate& today, const QDate& birth) {
    return QString::number(CompletedMonths(today, birth) / 12);
}

QString PaymentDueDate(const QString& start, const QString& term) {
    if (start.trimmed().isEmpty())
        return QString();
    const QDate from = ThaiTextToDate(start);
    if (from == ZeroDate() || !PaymentTermTexts().contains(term) || term == QStringLiteral("สด"))
        return start;
    int count = 0;
    QChar unit;
    ReadTerm(term, &count, &unit);
    if (unit == u'ว')
        return DateToThaiText(from.addDays(count));
    int month = from.month() + count;
    int year = from.year() + kBuddhistOffset;
    if (month > 12) {
        month -= 12;
        ++year;
    }
    return MonthEndText(month, year);
}

QString TermEndDate(const QString& start, const QString& term) {
    const QDate from = ThaiTextToDate(start);
    if (from == ZeroDate() || !WarrantyTermTexts().contains(term))
        return start;
    int count = 0;
    QChar unit;
    ReadTerm(term, &count, &unit);
    const int day = from.day();
    const int month = from.month();
    const int year = from.year() + kBuddhistOffset;

    if (unit == u'ว')
        return DateToThaiText(from.addDays(count - 1));

    if (unit == u'ป') {
        if (day == 1 && month == 1)
            return DateText(31, 12, year + count - 1);
        const int endDay = std::min(day, DaysInMonth(month, year + count));
        return DateText(endDay, month, year + count);
    }

    int endMonth = month + count;
    int endYear = year;
    if (endMonth > 12) {
        endMonth -= 12;
        ++endYear;
    }
    if (day == 1) // the whole months up to the day before: end of the previous month
        return endMonth == 1 ? MonthEndText(12, endYear - 1) : MonthEndText(endMonth - 1, endYear);
    if (day <= 27)
        return DateText(day - 1, endMonth, endYear);
    if (day == 28)
        return MonthEndText(endMonth, endYear);
    return DateText(std::min(day, DaysInMonth(endMonth, endYear)), endMonth, endYear);
}

QString MonthStartText(int month, int buddhistYear) {
    if (DaysInMonth(month, buddhistYear) == 0)
        return QString();
    return DateText(1, month, buddhistYear);
}

QString MonthEndText(int month, int buddhistYear) {
    const int days = DaysInMonth(month, buddhistYear);
    return days == 0 ? QString() : DateText(days, month, buddhistYear);
}

QString ZeroPad(const QString& text, int width) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QString() : t.rightJustified(width, u'0');
}

QString PadTo8(const QString& text) {
    return text.size() == 8 ? text : u'0' + text;
}

QString FirstWord(const QString& text) {
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

} // namespace velmora
