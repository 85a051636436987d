#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// Thai date texts are dd/mm/yyyy in the Buddhist era (Christian year + 543). Every
// rule here counts in the real calendar: 1900 (2443) and 2100 (2643) have no
// 29 February. A text holds the years 0544 to 9999 (1 to 9456 CE); a date
// outside them has no text and is written as no date, so every text the helpers
// write reads back to the same date.

// 30 December 1899: "no date"; failed conversions return it.
QDate ZeroDate();

// Payment terms of customers, suppliers and credit sales, in list order.
QStringList PaymentTermTexts();
// Warranty and expiry terms of products, in list order.
QStringList WarrantyTermTexts();

// The amount-in-words line of documents, e.g. " ห้าบาทถ้วน", " หนึ่งพัน บาทถ้วน".
// Rounds to satang, halves away from zero; zero or less gives "ศูนย์บาทถ้วน".
// The text may carry thousands commas. An unreadable text or an amount of
// 1,000,000,000 baht or more gives an empty text rather than wrong words.
QString MoneyToThaiWords(const QString& amount);
QString MoneyToThaiWords(double amount);

// "05/03/2566", the year always in four digits ("15/06/0567"); the zero date, a
// null date and a date outside the years of a text give "  /  /    ".
QString DateToThaiText(const QDate& date);
// The date of a Thai date text, or the zero date with the message for the user in
// *message (cleared on success). Shows nothing itself. The text of the zero date
// itself, "30/12/2442", is refused: it would come back as no date.
QDate ThaiTextToDate(const QString& text, QString* message = nullptr);
// True exactly when ThaiTextToDate converts the text, except that day 00 passes
// when its month and year exist, as it always has. Non-digits in the day, month
// or year give false and the conversion error text in *error for the caller to show.
bool IsValidThaiDate(const QString& text, QString* error = nullptr);
// A date typed with day 00, and a year below 2400: a Christian-era year typed
// by habit ("15/06/2024").
inline const QString kDayZeroMessage = QStringLiteral("วันที่ต้องเป็น 01 ขึ้นไป ไม่มีวันที่ 00 ...");
inline const QString kBuddhistYearMessage =
    QStringLiteral("ปีต้องเป็นปีพุทธศักราช (พ.ศ.) คือ ค.ศ. + 543 เช่น 15/06/2567 ...");
// The date a ticket, a stock receipt or an appointment is saved with: a real
// day, never day 00, of a Buddhist-era year from 2400 on. Empty when it may be
// saved; otherwise the user's message: kBuddhistYearMessage or kDayZeroMessage,
// and `invalid` for any other fault.
QString SavedDateFault(const QString& text, const QString& invalid);
// The number typed in a box for money, a price or a quantity: a plain decimal
// with an optional sign ("-12.50", ".5"), thousands commas allowed only where a
// display mask puts them ("1,500.00"), below 1,000,000,000 in size. Exponents
// ("1e15"), "inf", "nan" and misplaced commas ("1,5") give nothing.
std::optional<double> ReadNumber(const QString& text);
// True when ReadNumber reads the text; otherwise false with the message for the
// user in *message.
bool IsValidNumber(const QString& text, QString* message = nullptr);

// Completed years and months, e.g. "2 ป-3 ด"; "0 ป-0 ด" before birth.
QString AgeYearsMonths(const QDate& today, const QDate& birth);
// Completed years as text; "0" before birth.
QString AgeYears(const QDate& today, const QDate& birth);

// Due date of a credit sale or purchase: "30 ว." adds 30 days, "1 ด." is the last
// day of the next month, "สด" or an unknown term keeps the start date. An empty
// start gives an empty text; a due date beyond 31/12/9999 gives "  /  /    ".
QString PaymentDueDate(const QString& start, const QString& term);
// Warranty or expiry end date of a lot, the start day counted in: "30 ว." from
// 15/01/2566 is 13/02/2566. An empty or unknown term keeps the start date; an
// end beyond 31/12/9999 gives "  /  /    ".
QString TermEndDate(const QString& start, const QString& term);

// "01/mm/yyyy" and the last day of the month, for the default range of a report.
// A month outside 1..12 or a year outside 0544..9999 gives an empty text.
QString MonthStartText(int month, int buddhistYear);
QString MonthEndText(int month, int buddhistYear);

// Running numbers: the trimmed text with zeros in front up to the width; an empty
// text stays empty and a longer one is never cut.
QString ZeroPad(const QString& text, int width);
// One "0" in front of any text whose length is not 8.
QString PadTo8(const QString& text);
// The characters before the first blank ("A001 ยาถ่าย" gives "A001"); a text
// without a blank is its own first word.
QString FirstWord(const QString& text);

} // namespace velmora
