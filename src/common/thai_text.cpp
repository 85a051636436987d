#include "common/thai_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace velmora {

namespace {

constexpr int kBuddhistOffset = 543;
// The years a four-digit text can hold that the calendar has: 0544 is 1 CE.
constexpr int kFirstYear = 1 + kBuddhistOffset;
constexpr int kLastYear = 9999;

QString BlankDate() {
    return QStringLiteral("  /  /    ");
}

// The real calendar's month lengths (1900 and 2100 have no 29 February); 0 for
// a month or year no date text can name.
int DaysInMonth(int month, int buddhistYear) {
    if (month < 1 || month > 12 || buddhistYear < kFirstYear || buddhistYear > kLastYear)
        return 0;
    return QDate(buddhistYear - kBuddhistOffset, month, 1).daysInMonth();
}

// The day the fields of a date text name, or a null date. The zero date is
// "no date", so its own day is not one a text can name either.
QDate DayOf(int day, int month, int buddhistYear) {
    if (day < 1 || day > DaysInMonth(month, buddhistYear))
        return QDate();
    const QDate date(buddhistYear - kBuddhistOffset, month, day);
    return date == ZeroDate() ? QDate() : date;
}

QDate LastDayOfMonth(const QDate& date) {
    return QDate(date.year(), date.month(), date.daysInMonth());
}

QString DateText(int day, int month, int buddhistYear) {
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(buddhistYear, 4, 10, QLatin1Char('0'));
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
        return BlankDate();
    const int year = date.year() + kBuddhistOffset;
    if (year < kFirstYear || year > kLastYear)
        return BlankDate();
    return DateText(date.day(), date.month(), year);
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
    if (ReadField(t, 0, 2, &day) && ReadField(t, 3, 2, &month) && ReadField(t, 6, 4, &year))
        date = DayOf(day, month, year);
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
    // Day 00 passes, as it always has; the month and year must still exist.
    return DayOf(day == 0 ? 1 : day, month, year).isValid();
}

QString SavedDateFault(const QString& text, const QString& invalid) {
    const QString t = text.trimmed();
    // The year first: a Christian year may also make the day look wrong
    // (29/02/2024 exists, 29/02 of the Buddhist year 2024 does not).
    int year = 0;
    if (t.size() == 10 && ReadField(t, 6, 4, &year) && year < 2400)
        return kBuddhistYearMessage;
    if (!IsValidThaiDate(t))
        return invalid;
    if (t.startsWith(QLatin1String("00")))
        return kDayZeroMessage;
    return {};
}

std::optional<double> ReadNumber(const QString& text) {
    // Thousands commas only where a display mask puts them ("1,500.00"), so
    // that a shown amount reads back; [0-9] rather than \d, which takes Thai digits.
    static const QRegularExpression plain(
        QStringLiteral("^[+-]?([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:\\.([0-9]*))?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch match = plain.match(t);
    if (!match.hasMatch() || (match.capturedLength(1) == 0 && match.capturedLength(2) == 0))
        return std::nullopt;
    QString whole = match.captured(1);
    whole.remove(u',');
    // Below 1,000,000,000: at most nine digits before the point, leading zeros aside.
    qsizetype lead = 0;
    while (lead < whole.size() && whole[lead] == u'0')
        ++lead;
    if (whole.size() - lead > 9)
        return std::nullopt;
    const QString fraction = match.captured(2);
    const QString number = (t.startsWith(u'-') ? QStringLiteral("-") : QString()) +
                           (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' +
                           (fraction.isEmpty() ? QStringLiteral("0") : fraction);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool IsValidNumber(const QString& text, QString* message) {
    const bool ok = ReadNumber(text).has_value();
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
    return DateToThaiText(LastDayOfMonth(QDate(from.year(), from.month(), 1).addMonths(count)));
}

QString TermEndDate(const QString& start, const QString& term) {
    const QDate from = ThaiTextToDate(start);
    if (from == ZeroDate() || !WarrantyTermTexts().contains(term))
        return start;
    int count = 0;
    QChar unit;
    ReadTerm(term, &count, &unit);
    const int day = from.day();

    if (unit == u'ว')
        return DateToThaiText(from.addDays(count - 1));

    if (unit == u'ป') {
        if (day == 1 && from.month() == 1)
            return DateToThaiText(QDate(from.year() + count - 1, 12, 31));
        const QDate target(from.year() + count, from.month(), 1);
        return DateToThaiText(
            QDate(target.year(), target.month(), std::min(day, target.daysInMonth())));
    }

    const QDate target = QDate(from.year(), from.month(), 1).addMonths(count);
    if (day == 1) // the whole months up to the day before: end of the previous month
        return DateToThaiText(target.addDays(-1));
    if (day <= 27)
        return DateToThaiText(QDate(target.year(), target.month(), day - 1));
    if (day == 28)
        return DateToThaiText(LastDayOfMonth(target));
    return DateToThaiText(
        QDate(target.year(), target.month(), std::min(day, target.daysInMonth())));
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
