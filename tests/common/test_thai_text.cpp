/*
 * Checks the Thai text helpers with Qt Test data-driven cases: each `_data` method adds columns
 * and named rows, and QTest runs the matching slot once per row, reading the row's values with
 * QFETCH. The helpers under test turn amounts into Thai words and dates into dd/MM/yyyy text with
 * the Buddhist year (Christian year plus 543), and read that text back. They also check date and
 * number texts, give ages, payment due dates and term end dates, and pad or cut short text. Many
 * slots call both overloads of a helper or feed one helper's output into another, so the rows fix
 * how the helpers agree, not only single results. ZeroDate() is the result for no date and for
 * every rejected date text.
 */
#include "test_common.h"

#include "common/thai_text.h"

#include <QTest>

using namespace velmora;

// The expected texts fix the exact blanks. The million words are followed by one blank, and the
// group from hundred-thousands to thousands is followed by a blank only when present, so amounts
// under a million start with a blank. A satang part is a blank, the words, the satang word and a
// trailing blank. Zero, negative and sub-half-satang totals give one fixed text with no blanks.
void TestCommon::moneyToThaiWords_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");

    QTest::newRow("zero") << "0"
                          << "ศูนย์บาทถ้วน";
    QTest::newRow("negative") << "-5"
                              << "ศูนย์บาทถ้วน";
    QTest::newRow("below half a satang") << "0.004"
                                         << "ศูนย์บาทถ้วน";
    QTest::newRow("5") << "5"
                       << " ห้าบาทถ้วน";
    QTest::newRow("10") << "10"
                        << " สิบบาทถ้วน";
    // 11, 21 and 111 end with the word for one that follows tens, while 101 ends with the plain
    // word for one.
    QTest::newRow("11") << "11"
                        << " สิบเอ็ดบาทถ้วน";
    QTest::newRow("21") << "21"
                        << " ยี่สิบเอ็ดบาทถ้วน";
    QTest::newRow("101") << "101"
                         << " หนึ่งร้อยหนึ่งบาทถ้วน";
    QTest::newRow("111") << "111"
                         << " หนึ่งร้อยสิบเอ็ดบาทถ้วน";
    QTest::newRow("1000") << "1000"
                          << " หนึ่งพัน บาทถ้วน";
    QTest::newRow("1001") << "1001"
                          << " หนึ่งพัน หนึ่งบาทถ้วน";
    QTest::newRow("20000") << "20000"
                           << " สองหมื่น บาทถ้วน";
    QTest::newRow("21000") << "21000"
                           << " สองหมื่นหนึ่งพัน บาทถ้วน";
    QTest::newRow("1234.50") << "1234.50"
                             << " หนึ่งพัน สองร้อยสามสิบสี่บาท ห้าสิบสตางค์ ";
    QTest::newRow("with commas") << "1,234.50"
                                 << " หนึ่งพัน สองร้อยสามสิบสี่บาท ห้าสิบสตางค์ ";
    // With zero baht and some satang, the baht words are empty but the baht word and its blanks
    // stay, as 0.75 and 0.07 show.
    QTest::newRow("0.75") << "0.75"
                          << " บาท เจ็ดสิบห้าสตางค์ ";
    QTest::newRow("0.07") << "0.07"
                          << " บาท เจ็ดสตางค์ ";
    // Rounding to satang goes half away from zero, so 0.005 becomes one satang rather than none.
    QTest::newRow("half satang away from zero") << "0.005"
                                                << " บาท หนึ่งสตางค์ ";
    // As a double, 2.675 is stored just below 2.675, so rounding the binary value to two places
    // gives 2.67. This row runs through both overloads and requires 68 satang from each.
    QTest::newRow("2.675 to 68 satang") << "2.675"
                                        << " สองบาท หกสิบแปดสตางค์ ";
    // 9.999 rounds to 10.00, so the satang carry into baht and only the whole-baht ending for ten
    // remains.
    QTest::newRow("satang carry to baht") << "9.999"
                                          << " สิบบาทถ้วน";
    // From a million up there is no leading blank, because the million words come first.
    QTest::newRow("1,000,000") << "1000000"
                               << "หนึ่งล้าน บาทถ้วน";
    QTest::newRow("2,500,000.25") << "2500000.25"
                                  << "สองล้าน ห้าแสน บาท ยี่สิบห้าสตางค์ ";
    QTest::newRow("21,000,000") << "21000000"
                                << "ยี่สิบเอ็ดล้าน บาทถ้วน";
    QTest::newRow("101,000,000") << "101000000"
                                 << "หนึ่งร้อยหนึ่งล้าน บาทถ้วน";
    QTest::newRow("largest")
        << "999999999.99"
        << "เก้าร้อยเก้าสิบเก้าล้าน เก้าแสนเก้าหมื่นเก้าพัน เก้าร้อยเก้าสิบเก้าบาท เก้าสิบเก้าสตางค์ ";
    // One billion is past the largest covered amount and gives empty text, as does a text that
    // does not parse.
    QTest::newRow("too large: no words") << "1000000000"
                                         << "";
    QTest::newRow("not a number: no words") << "12x"
                                            << "";
}

void TestCommon::moneyToThaiWords() {
    QFETCH(QString, amount);
    QFETCH(QString, words);
    QCOMPARE(MoneyToThaiWords(amount), words);

    QString plain = amount;
    plain.remove(u',');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (ok)
        QCOMPARE(MoneyToThaiWords(value), words);
}

// Dates are written as a two-digit day, a two-digit month and the Buddhist year in four digits,
// e.g. 2023 + 543 = 2566. The null date and the zero date both give the blank mask, which has
// blanks where the digits would be.
void TestCommon::dateToThaiText_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("5 March 2023") << QDate(2023, 3, 5) << "05/03/2566";
    QTest::newRow("31 December 2024") << QDate(2024, 12, 31) << "31/12/2567";
    QTest::newRow("zero date") << ZeroDate() << "  /  /    ";
    QTest::newRow("null date") << QDate() << "  /  /    ";
    // The year keeps four digits, so the text reads back.
    QTest::newRow("year 24: four digits") << QDate(24, 6, 15) << "15/06/0567";
    // Christian year 1 + 543 = 544 is the earliest text.
    QTest::newRow("first year of a text") << QDate(1, 1, 1) << "01/01/0544";
    // 9456 + 543 = 9999 is the last year that fits four digits; 9457 would need 10000, so that
    // date gives the mask.
    QTest::newRow("last day of a text") << QDate(9456, 12, 31) << "31/12/9999";
    // QDate has no year 0, so year -1 directly precedes year 1 and has no four-digit text here.
    QTest::newRow("before year 1: no text") << QDate(-1, 12, 31) << "  /  /    ";
    QTest::newRow("after 9999: no text") << QDate(9457, 1, 1) << "  /  /    ";
}

void TestCommon::dateToThaiText() {
    QFETCH(QDate, date);
    QFETCH(QString, text);
    // The zero date is pinned to 30 December 1899, whose Buddhist text 30/12/2442 is refused by
    // the reading rows below.
    QCOMPARE(ZeroDate(), QDate(1899, 12, 30));
    QCOMPARE(DateToThaiText(date), text);
}

// Each row gives the text, the expected date and the message ThaiTextToDate writes: empty on
// success, one text when the input lacks the dd/MM/yyyy shape and another when the fields do not
// form a date. Every failure returns ZeroDate().
void TestCommon::thaiTextToDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("message");

    const QString incomplete = QStringLiteral("ข้อมูล วัน เดือน ปี  ไม่ครบ");
    const QString wrong = QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที");
    QTest::newRow("05/03/2566") << "05/03/2566" << QDate(2023, 3, 5) << "";
    QTest::newRow("blanks around") << " 05/03/2566 " << QDate(2023, 3, 5) << "";
    QTest::newRow("leap day") << "29/02/2567" << QDate(2024, 2, 29) << "";
    // A one-digit day or month, an empty text and the blank mask all get the incomplete message,
    // not the wrong-date one.
    QTest::newRow("short") << "5/3/2566" << ZeroDate() << incomplete;
    QTest::newRow("empty") << "" << ZeroDate() << incomplete;
    QTest::newRow("blank date") << "  /  /    " << ZeroDate() << incomplete;
    // Texts of the right shape whose fields are not a real day, are not digits or carry a sign get
    // the wrong-date message.
    QTest::newRow("no 31 April") << "31/04/2566" << ZeroDate() << wrong;
    QTest::newRow("no 29 February") << "29/02/2566" << ZeroDate() << wrong;
    QTest::newRow("day 00") << "00/03/2566" << ZeroDate() << wrong;
    QTest::newRow("letters") << "ab/03/2566" << ZeroDate() << wrong;
    QTest::newRow("signed day") << "-1/03/2566" << ZeroDate() << wrong;
    // Years below 1000 keep their leading zero: 0567 - 543 gives Christian year 24, and 0544 gives
    // year 1.
    QTest::newRow("year 0567") << "15/06/0567" << QDate(24, 6, 15) << "";
    QTest::newRow("year 0544") << "01/01/0544" << QDate(1, 1, 1) << "";
    QTest::newRow("year 9999") << "31/12/9999" << QDate(9456, 12, 31) << "";
    // Once taken as the zero date: the user's date stored as "no date".
    QTest::newRow("year 0543") << "15/06/0543" << ZeroDate() << wrong;
    // 0543 maps to Christian year 0, which QDate lacks, and 0000 maps to year -543; both are
    // refused.
    QTest::newRow("year 0000") << "15/06/0000" << ZeroDate() << wrong;
    // 2442 - 543 = 1899, so this text is the zero date itself; accepting it could not be told
    // apart from no date.
    QTest::newRow("the zero date's own text") << "30/12/2442" << ZeroDate() << wrong;
    // 2443 is 1900, which the Gregorian leap rule leaves without a 29 February.
    QTest::newRow("no 29 February 1900") << "29/02/2443" << ZeroDate() << wrong;
}

void TestCommon::thaiTextToDate() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QString, message);

    // The message starts with stale text, so the rows prove ThaiTextToDate overwrites it even on
    // success.
    QString got = QStringLiteral("left from before");
    QCOMPARE(ThaiTextToDate(text, &got), date);
    QCOMPARE(got, message);
    QCOMPARE(ThaiTextToDate(text), date);
    // On success the date is written back, so the text must round-trip once its blanks are
    // trimmed.
    if (message.isEmpty())
        QCOMPARE(DateToThaiText(date), text.trimmed());
}

// IsValidThaiDate fills its error only when a field fails to read as a number, naming that field
// in single quotes. A well-formed but impossible date, or a short one, returns false with an empty
// error.
void TestCommon::isValidThaiDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("badField"); // named in the conversion error, if any

    QTest::newRow("leap day 2567") << "29/02/2567" << true << "";
    QTest::newRow("no leap day 2566") << "29/02/2566" << false << "";
    QTest::newRow("28 February") << "28/02/2566" << true << "";
    QTest::newRow("31 April") << "31/04/2566" << false << "";
    QTest::newRow("30 April") << "30/04/2566" << true << "";
    QTest::newRow("31 December") << "31/12/2566" << true << "";
    QTest::newRow("32 January") << "32/01/2566" << false << "";
    // Day 00 passes this check while ThaiTextToDate refuses it; datesReadBack relies on this being
    // the only such gap.
    QTest::newRow("day 00 passes") << "00/01/2566" << true << "";
    QTest::newRow("month 13") << "15/13/2566" << false << "";
    QTest::newRow("month 00") << "15/00/2566" << false << "";
    QTest::newRow("short") << "5/3/2566" << false << "";
    QTest::newRow("blanks around") << " 29/02/2567 " << true << "";
    // The real calendar: 1900 and 2100 have no 29 February, 2000 has.
    QTest::newRow("no leap day 2443 (1900)") << "29/02/2443" << false << "";
    QTest::newRow("no leap day 2643 (2100)") << "29/02/2643" << false << "";
    QTest::newRow("leap day 2543 (2000)") << "29/02/2543" << true << "";
    // Years the calendar cannot take: they used to pass and convert to no date.
    QTest::newRow("year 0543") << "15/06/0543" << false << "";
    QTest::newRow("year 0000") << "01/01/0000" << false << "";
    QTest::newRow("day 00 of year 0543") << "00/01/0543" << false << "";
    QTest::newRow("year 0544") << "01/01/0544" << true << "";
    QTest::newRow("year 9999") << "31/12/9999" << true << "";
    // The zero date's own text is refused, while the next day, 31/12/2442, passes.
    QTest::newRow("the zero date's own text") << "30/12/2442" << false << "";
    QTest::newRow("the day after the zero date") << "31/12/2442" << true << "";
    QTest::newRow("letters in day") << "xx/01/2566" << false << "xx";
    QTest::newRow("letters in month") << "01/1a/2566" << false << "1a";
    QTest::newRow("letters in year") << "01/01/25a6" << false << "25a6";
}

void TestCommon::isValidThaiDate() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, badField);

    // Seeded with stale text so that a success or a calendar failure must clear the error.
    QString error = QStringLiteral("left from before");
    QCOMPARE(IsValidThaiDate(text, &error), valid);
    QCOMPARE(IsValidThaiDate(text), valid);
    if (badField.isEmpty())
        QVERIFY2(error.isEmpty(), qPrintable(error));
    else
        QVERIFY2(error.contains(u'\'' + badField + u'\''), qPrintable(error));
}

// SavedDateFault returns empty when a date may be saved, and one message otherwise; its second
// argument is returned for texts that are not a valid date. A year below 2400 gets the
// Christian-year message even over day 00 or a missing leap day. Otherwise day 00 gets its own
// message, and anything else invalid gets the caller's text.
void TestCommon::savedDateFault_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault"); // empty: the date may be saved
    const QString invalid = QStringLiteral("the caller's own");
    const QString christian =
        QStringLiteral("ปีต้องเป็นปีพุทธศักราช (พ.ศ.) คือ ค.ศ. + 543 เช่น 15/06/2567 ...");
    const QString dayZero = QStringLiteral("วันที่ต้องเป็น 01 ขึ้นไป ไม่มีวันที่ 00 ...");
    QTest::newRow("a real day") << "15/06/2567"
                                << "";
    QTest::newRow("blanks around") << " 15/06/2567 "
                                   << "";
    // 2400 is the first year accepted as Buddhist; 2399 is refused as Christian.
    QTest::newRow("year 2400") << "01/01/2400"
                               << "";
    QTest::newRow("Christian year") << "15/06/2024" << christian;
    QTest::newRow("year 2399") << "31/12/2399" << christian;
    // 29 February of 2024 exists, of the Buddhist year 2024 not: the year is told.
    QTest::newRow("Christian leap day") << "29/02/2024" << christian;
    QTest::newRow("day 00") << "00/06/2567" << dayZero;
    QTest::newRow("day 00 of a Christian year") << "00/06/2024" << christian;
    // 31 February in a Buddhist year is simply invalid and gets the caller's text.
    QTest::newRow("no such day") << "31/02/2567" << invalid;
    QTest::newRow("blank date") << "  /  /    " << invalid;
    QTest::newRow("short") << "1/6/2567" << invalid;
    QTest::newRow("letters") << "ab/cd/efgh" << invalid;
}

void TestCommon::savedDateFault() {
    QFETCH(QString, text);
    QFETCH(QString, fault);
    QCOMPARE(SavedDateFault(text, QStringLiteral("the caller's own")), fault);
}

// From the rows, the accepted form is an optional sign, then digits with an optional point, where
// either side of the point may be empty but not both. Commas may only split the digits before the
// point into groups of three, with a first group of one to three digits. Blanks are allowed only
// around the text, digits must be ASCII, and the size limit is by value, so leading zeros do not
// count.
void TestCommon::isValidNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value"); // read from a valid text

    QTest::newRow("decimal") << "12.50" << true << 12.5;
    QTest::newRow("blanks around") << " 7 " << true << 7.0;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("plus sign") << "+3" << true << 3.0;
    QTest::newRow("no integer digits") << ".5" << true << 0.5;
    QTest::newRow("no decimals after the point") << "5." << true << 5.0;
    QTest::newRow("negative, no integer digits") << "-.25" << true << -0.25;
    QTest::newRow("largest") << "999999999.99" << true << 999999999.99;
    QTest::newRow("largest negative") << "-999999999.99" << true << -999999999.99;
    QTest::newRow("leading zeros are no size") << "0001000000.5" << true << 1000000.5;
    // An amount shown through a mask reads back.
    QTest::newRow("thousands comma") << "1,234" << true << 1234.0;
    QTest::newRow("masked amount") << "1,500.00" << true << 1500.0;
    QTest::newRow("masked negative") << "-12,345,678.90" << true << -12345678.9;
    QTest::newRow("largest masked") << "999,999,999.99" << true << 999999999.99;

    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("negative infinity") << "-inf" << false << 0.0;
    // Exponents, hexadecimal, nan and infinity are refused, although a general double parser reads
    // them.
    QTest::newRow("exponent") << "1e3" << false << 0.0;
    QTest::newRow("exponent beyond any sum") << "1e15" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    // The limit is one billion: 999999999.99 passes with either sign, while 1000000000 fails with
    // or without commas.
    QTest::newRow("one billion") << "1000000000" << false << 0.0;
    QTest::newRow("one billion masked") << "1,000,000,000.00" << false << 0.0;
    // Each comma must be followed by exactly three digits, may not start the text and may not
    // follow the point.
    QTest::newRow("decimal comma") << "1,5" << false << 0.0;
    QTest::newRow("group of two") << "12,34" << false << 0.0;
    QTest::newRow("first group of four") << "1234,567" << false << 0.0;
    QTest::newRow("leading comma") << ",123" << false << 0.0;
    QTest::newRow("comma after the point") << "1.234,5" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("blank inside") << "1 000" << false << 0.0;
    QTest::newRow("two signs") << "--3" << false << 0.0;
    QTest::newRow("Thai digits") << "๑๒" << false << 0.0;
}

// Checks both overloads and that the message is emptied on success and set to one fixed text on
// failure. ReadNumber must hold a value exactly when the text is valid. QCOMPARE compares doubles
// fuzzily, so -12345678.9 matches despite binary rounding.
void TestCommon::isValidNumber() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);

    QString message = QStringLiteral("left from before");
    QCOMPARE(IsValidNumber(text, &message), valid);
    QCOMPARE(IsValidNumber(text), valid);
    QCOMPARE(message, valid ? QString() : QStringLiteral("ตัวเลข...ไม่ถูกต้อง "));
    const std::optional<double> read = ReadNumber(text);
    QCOMPARE(read.has_value(), valid);
    if (valid)
        QCOMPARE(*read, value);
}

// Ages are compared as text: years and whole months in the AgeYearsMonths format, and years alone
// from AgeYears. A month counts once today's day of the month reaches the birth day: for a birth
// on 20/01/2566, 15/03 gives 1 month and 20/03 gives 2.
void TestCommon::ages_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QString>("yearsMonths");
    QTest::addColumn<QString>("years");

    QTest::newRow("day passed") << Be("15/03/2566") << Be("10/01/2565") << "1 ป-2 ด"
                                << "1";
    QTest::newRow("birthday") << Be("20/03/2566") << Be("20/03/2565") << "1 ป-0 ด"
                              << "1";
    QTest::newRow("after birthday, same month") << Be("25/03/2566") << Be("20/03/2565") << "1 ป-0 ด"
                                                << "1";
    // One day short of the birthday gives 0 years and 11 months, not a year.
    QTest::newRow("day before birthday") << Be("20/03/2566") << Be("25/03/2565") << "0 ป-11 ด"
                                         << "0";
    QTest::newRow("birth year, day not reached")
        << Be("15/03/2566") << Be("20/01/2566") << "0 ป-1 ด"
        << "0";
    QTest::newRow("birth year, day reached") << Be("20/03/2566") << Be("20/01/2566") << "0 ป-2 ด"
                                             << "0";
    QTest::newRow("same day of month") << Be("10/03/2566") << Be("10/01/2565") << "1 ป-2 ด"
                                       << "1";
    QTest::newRow("earlier month, day not reached")
        << Be("15/01/2566") << Be("20/03/2565") << "0 ป-9 ด"
        << "0";
    QTest::newRow("earlier month, day reached")
        << Be("25/01/2566") << Be("20/03/2565") << "0 ป-10 ด"
        << "0";
    QTest::newRow("several years") << Be("20/09/2566") << Be("15/06/2563") << "3 ป-3 ด"
                                   << "3";
    QTest::newRow("born today") << Be("20/09/2566") << Be("20/09/2566") << "0 ป-0 ด"
                                << "0";
    // A birth after today, or a null birth date, gives zero years and months instead of a negative
    // age.
    QTest::newRow("born after today") << Be("20/09/2566") << Be("21/09/2566") << "0 ป-0 ด"
                                      << "0";
    QTest::newRow("no birth date") << Be("20/09/2566") << QDate() << "0 ป-0 ด"
                                   << "0";
}

void TestCommon::ages() {
    QFETCH(QDate, today);
    QFETCH(QDate, birth);
    QFETCH(QString, yearsMonths);
    QFETCH(QString, years);
    QCOMPARE(AgeYearsMonths(today, birth), yearsMonths);
    QCOMPARE(AgeYears(today, birth), years);
}

// A days term adds that many days to the start. A months term gives the last day of the month that
// many months on, so 15/01/2566 plus 1 month is 28/02/2566, and 0 months is the end of the start
// month.
void TestCommon::paymentDueDate_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("due");

    // From 15/01 plus 30 days: 16 days finish January and 14 more reach 14 February.
    QTest::newRow("30 days") << "15/01/2566"
                             << "30 ว."
                             << "14/02/2566";
    QTest::newRow("7 days over leap day") << "28/02/2567"
                                          << "7 ว."
                                          << "06/03/2567";
    // From 15/10/2566 plus 120 days: 16 + 30 + 31 + 31 = 108 days reach 31/01/2567, and 12 more
    // give 12/02/2567.
    QTest::newRow("120 days over new year") << "15/10/2566"
                                            << "120 ว."
                                            << "12/02/2567";
    QTest::newRow("1 month") << "15/01/2566"
                             << "1 ด."
                             << "28/02/2566";
    QTest::newRow("0 months, leap") << "15/02/2567"
                                    << "0 ด."
                                    << "29/02/2567";
    QTest::newRow("2 months over new year") << "10/12/2566"
                                            << "2 ด."
                                            << "29/02/2567";
    QTest::newRow("6 months over new year") << "31/08/2566"
                                            << "6 ด."
                                            << "29/02/2567";
    // Cash, a term not in the list and an empty term all return the start unchanged.
    QTest::newRow("cash") << "15/01/2566"
                          << "สด"
                          << "15/01/2566";
    QTest::newRow("term not offered") << "15/01/2566"
                                      << "9 ว."
                                      << "15/01/2566";
    QTest::newRow("no term") << "15/01/2566"
                             << ""
                             << "15/01/2566";
    // An empty or unreadable start is returned as given.
    QTest::newRow("no start") << ""
                              << "30 ว."
                              << "";
    QTest::newRow("start not a date") << "5/3/2566"
                                      << "30 ว."
                                      << "5/3/2566";
    QTest::newRow("1 month into February 2443 (1900)") << "15/01/2443"
                                                       << "1 ด."
                                                       << "28/02/2443";
    QTest::newRow("1 month in year 0567") << "15/06/0567"
                                          << "1 ด."
                                          << "31/07/0567";
    // A due date past year 9999 has no four-digit text and comes back as the blank mask.
    QTest::newRow("due beyond 9999") << "15/12/9999"
                                     << "30 ว."
                                     << "  /  /    ";
}

void TestCommon::paymentDueDate() {
    QFETCH(QString, start);
    QFETCH(QString, term);
    QFETCH(QString, due);
    QCOMPARE(PaymentDueDate(start, term), due);
}

// TermEndDate gives the last day a term covers, which differs from PaymentDueDate for the same
// start and term.
void TestCommon::termEndDate_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("end");

    // Days count the start day in.
    QTest::newRow("30 days") << "15/01/2566"
                             << "30 ว."
                             << "13/02/2566";
    // Counting the start day in, 30 and 31 December and 1 January are the three days.
    QTest::newRow("3 days over new year") << "30/12/2566"
                                          << "3 ว."
                                          << "01/01/2567";
    // 2567 is a leap year, so January to May hold 31 + 29 + 31 + 30 + 31 = 152 days, and day 180
    // is the 28th of June.
    QTest::newRow("180 days") << "01/01/2567"
                              << "180 ว."
                              << "28/06/2567";
    // Months: the day before, with the edge days of a month handled apart.
    QTest::newRow("1 month") << "15/01/2566"
                             << "1 ด."
                             << "14/02/2566";
    // From the 1st, a months term ends on the last day of the month before the same date N months
    // on.
    QTest::newRow("1 month from the 1st") << "01/03/2566"
                                          << "1 ด."
                                          << "31/03/2566";
    QTest::newRow("1 month from 1 December") << "01/12/2566"
                                             << "1 ด."
                                             << "31/12/2566";
    QTest::newRow("1 month from 1 January") << "01/01/2566"
                                            << "1 ด."
                                            << "31/01/2566";
    QTest::newRow("6 months over new year") << "15/09/2566"
                                            << "6 ด."
                                            << "14/03/2567";
    // From the 2nd or the 15th, it ends the day before the same day N months later, so 02/04 plus
    // 2 months ends on 01/06.
    QTest::newRow("from the 2nd") << "02/04/2566"
                                  << "2 ด."
                                  << "01/06/2566";
    // From the 28th, it ends on the last day of the target month instead: 30/04 rather than 27/04.
    QTest::newRow("from the 28th: month end") << "28/03/2566"
                                              << "1 ด."
                                              << "30/04/2566";
    QTest::newRow("from the 28th, February") << "28/01/2567"
                                             << "1 ด."
                                             << "29/02/2567";
    // From the 29th or the 31st, it ends on the same day of the target month, cut back to that
    // month's last day when the month is shorter, with no day taken off.
    QTest::newRow("from the 29th") << "29/03/2566"
                                   << "2 ด."
                                   << "29/05/2566";
    QTest::newRow("from the 31st, shorter month") << "31/03/2566"
                                                  << "1 ด."
                                                  << "30/04/2566";
    QTest::newRow("from the 31st, February") << "31/01/2566"
                                             << "1 ด."
                                             << "28/02/2566";
    // Years.
    QTest::newRow("1 year") << "15/06/2566"
                            << "1 ป."
                            << "15/06/2567";
    // Whole years keep the day and month (15/06/2566 ends on 15/06/2567), except that from 1
    // January they end on 31 December of the last year covered.
    QTest::newRow("1 year from 1 January") << "01/01/2566"
                                           << "1 ป."
                                           << "31/12/2566";
    QTest::newRow("3 years from 1 January") << "01/01/2566"
                                            << "3 ป."
                                            << "31/12/2568";
    // From 29 February, the end falls on 28 February when the end year has no leap day.
    QTest::newRow("leap day to no leap year") << "29/02/2567"
                                              << "1 ป."
                                              << "28/02/2568";
    QTest::newRow("2 years from a leap day") << "29/02/2567"
                                             << "2 ป."
                                             << "28/02/2569";
    // Anything else keeps the start.
    QTest::newRow("no term") << "15/01/2566"
                             << ""
                             << "15/01/2566";
    // A months term of zero is a payment term only; any term TermEndDate does not know, such as
    // four years, keeps the start.
    QTest::newRow("payment term only") << "15/01/2566"
                                       << "0 ด."
                                       << "15/01/2566";
    QTest::newRow("4 years not offered") << "15/01/2566"
                                         << "4 ป."
                                         << "15/01/2566";
    // 31 April is no date, so the start text is returned unchanged.
    QTest::newRow("start not a date") << "31/04/2566"
                                      << "1 ด."
                                      << "31/04/2566";
    // No 29 February in 1900 or 2100.
    QTest::newRow("from the 29th, February 2643 (2100)") << "29/01/2643"
                                                         << "1 ด."
                                                         << "28/02/2643";
    QTest::newRow("from the 28th, February 2443 (1900)") << "28/01/2443"
                                                         << "1 ด."
                                                         << "28/02/2443";
    // Terms also work in years below 1000, and the result keeps the four-digit year.
    QTest::newRow("1 day in year 0567") << "15/06/0567"
                                        << "3 ว."
                                        << "17/06/0567";
    QTest::newRow("end beyond 9999") << "15/12/9999"
                                     << "1 ด."
                                     << "  /  /    ";
    // 01/01/9998 plus 3 years ends on 31/12/10000, which has five digits, so the result is the
    // blank mask.
    QTest::newRow("years beyond 9999") << "01/01/9998"
                                       << "3 ป."
                                       << "  /  /    ";
}

void TestCommon::termEndDate() {
    QFETCH(QString, start);
    QFETCH(QString, term);
    QFETCH(QString, end);
    QCOMPARE(TermEndDate(start, term), end);
}

void TestCommon::everyListedTermIsUnderstood() {
    // A term offered in a choice list must move the date; one that does not has
    // fallen out of step with the date rules.
    const QString start = QStringLiteral("15/01/2566");
    const QStringList payment = PaymentTermTexts();
    // The counts are pinned at 16 and 18, so any change to either list shows up here.
    QCOMPARE(payment.size(), 16);
    for (const QString& term : payment)
        if (term != QStringLiteral("สด"))
            QVERIFY2(PaymentDueDate(start, term) != start, qPrintable(term));
    const QStringList warranty = WarrantyTermTexts();
    QCOMPARE(warranty.size(), 18);
    for (const QString& term : warranty)
        QVERIFY2(TermEndDate(start, term) != start, qPrintable(term));
}

void TestCommon::datesReadBack() {
    // Every text the check accepts converts and is written back the same; every
    // text the date helpers write reads back. Day 00 is the one text that passes
    // the check and does not convert.
    const QList<int> years = {0, 543, 544, 567, 2442, 2443, 2543, 2566, 2567, 2643, 9999};
    auto readsBack = [](const QString& text) {
        return IsValidThaiDate(text) && DateToThaiText(ThaiTextToDate(text)) == text;
    };
    QStringList written;
    for (int year : years) {
        // Months 0 and 13 and days 0 and 32 lie just outside the valid ranges, so the grid tests
        // both edges of each field.
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                const QString text = QStringLiteral("%1/%2/%3")
                                         .arg(day, 2, 10, QLatin1Char('0'))
                                         .arg(month, 2, 10, QLatin1Char('0'))
                                         .arg(year, 4, 10, QLatin1Char('0'));
                // A text counts as converting when ThaiTextToDate does not return the zero date;
                // this works because the zero date's own text is refused.
                const bool converts = ThaiTextToDate(text) != ZeroDate();
                if (day != 0)
                    QVERIFY2(IsValidThaiDate(text) == converts, qPrintable(text));
                if (converts) {
                    QVERIFY2(readsBack(text), qPrintable(text));
                    // Each converting date is also run through one-month and one-year terms, and
                    // the final loop checks that those outputs read back.
                    written += PaymentDueDate(text, QStringLiteral("1 ด."));
                    written += TermEndDate(text, QStringLiteral("1 ด."));
                    written += TermEndDate(text, QStringLiteral("1 ป."));
                }
            }
            // Month start and end texts are collected for every month and year in the grid,
            // including invalid ones that return empty.
            written += MonthStartText(month, year);
            written += MonthEndText(month, year);
        }
    }
    // Every listed term is also applied to edge starts: a leap day in 2639, February 1900, 31
    // January 2100 and the last day of 9999.
    for (const QString& term : PaymentTermTexts() + WarrantyTermTexts())
        for (const char* start : {"29/02/2639", "28/02/2443", "31/01/2643", "31/12/9999"})
            written += {PaymentDueDate(QString::fromLatin1(start), term),
                        TermEndDate(QString::fromLatin1(start), term)};
    // Empty results and the blank mask stand for no date, and they are the only outputs skipped.
    for (const QString& text : written)
        if (!text.isEmpty() && text != QStringLiteral("  /  /    "))
            QVERIFY2(readsBack(text), qPrintable(text));
}

// Both helpers take a Buddhist year and give the first or last day text. They return empty when
// the month is outside 1 to 12 or when the year has no four-digit text: 0543 maps to year 0, and
// 10000 has five digits.
void TestCommon::monthStartAndEnd_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("January") << 1 << 2566 << "01/01/2566"
                             << "31/01/2566";
    QTest::newRow("February, leap") << 2 << 2567 << "01/02/2567"
                                    << "29/02/2567";
    QTest::newRow("February") << 2 << 2566 << "01/02/2566"
                              << "28/02/2566";
    QTest::newRow("February 2443 (1900)") << 2 << 2443 << "01/02/2443"
                                          << "28/02/2443";
    QTest::newRow("February 2543 (2000)") << 2 << 2543 << "01/02/2543"
                                          << "29/02/2543";
    QTest::newRow("February 2643 (2100)") << 2 << 2643 << "01/02/2643"
                                          << "28/02/2643";
    QTest::newRow("year 0544") << 1 << 544 << "01/01/0544"
                               << "31/01/0544";
    QTest::newRow("year 0543") << 1 << 543 << ""
                               << "";
    QTest::newRow("year 10000") << 1 << 10000 << ""
                                << "";
    QTest::newRow("April") << 4 << 2566 << "01/04/2566"
                           << "30/04/2566";
    QTest::newRow("November") << 11 << 2566 << "01/11/2566"
                              << "30/11/2566";
    QTest::newRow("December") << 12 << 2566 << "01/12/2566"
                              << "31/12/2566";
    QTest::newRow("month 13") << 13 << 2566 << ""
                              << "";
    QTest::newRow("month 0") << 0 << 2566 << ""
                             << "";
}

void TestCommon::monthStartAndEnd() {
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QCOMPARE(MonthStartText(month, year), first);
    QCOMPARE(MonthEndText(month, year), last);
}

// The helper column picks the function, so one table covers ZeroPad with width 6, PadTo8 and
// FirstWord.
void TestCommon::textHelpers_data() {
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // ZeroPad trims, then pads on the left with zeros up to the width. Longer text is kept whole,
    // and empty or blank text stays empty rather than turning into zeros.
    QTest::newRow("ZeroPad short") << "ZeroPad6"
                                   << "12"
                                   << "000012";
    QTest::newRow("ZeroPad trims") << "ZeroPad6"
                                   << " 12 "
                                   << "000012";
    QTest::newRow("ZeroPad full") << "ZeroPad6"
                                  << "123456"
                                  << "123456";
    QTest::newRow("ZeroPad never cuts") << "ZeroPad6"
                                        << "1234567"
                                        << "1234567";
    QTest::newRow("ZeroPad empty") << "ZeroPad6"
                                   << ""
                                   << "";
    QTest::newRow("ZeroPad blanks") << "ZeroPad6"
                                    << "   "
                                    << "";
    // PadTo8 leaves eight characters as they are, while the rows for seven and nine characters
    // both expect one leading zero.
    QTest::newRow("PadTo8 seven") << "PadTo8"
                                  << "1234567"
                                  << "01234567";
    QTest::newRow("PadTo8 eight") << "PadTo8"
                                  << "12345678"
                                  << "12345678";
    QTest::newRow("PadTo8 nine") << "PadTo8"
                                 << "123456789"
                                 << "0123456789";
    // FirstWord returns the text before the first blank, so a leading blank gives empty.
    QTest::newRow("FirstWord code and name") << "FirstWord"
                                             << "A001 ยาถ่าย 10 เม็ด"
                                             << "A001";
    QTest::newRow("FirstWord one word") << "FirstWord"
                                        << "A001"
                                        << "A001";
    QTest::newRow("FirstWord leading blank") << "FirstWord"
                                             << " A001"
                                             << "";
}

void TestCommon::textHelpers() {
    QFETCH(QString, helper);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Any helper name other than the first two falls through to FirstWord.
    const QString got = helper == QStringLiteral("ZeroPad6") ? ZeroPad(text, 6)
                        : helper == QStringLiteral("PadTo8") ? PadTo8(text)
                                                             : FirstWord(text);
    QCOMPARE(got, expected);
}
