/*
 * Checks the CP874 conversion both ways. Encoding gives one byte for each character, and decoding
 * gives back the same text. Encoding refuses any character outside the code page, and decoding
 * refuses any byte the page leaves undefined. On refusal the output is emptied and the error names
 * the culprit and its position, counted from one.
 */
#include "test_common.h"

#include "common/cp874.h"

#include <QTest>

using velmora::DecodeCp874;
using velmora::EncodeCp874;

void TestCommon::cp874RoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes"); // empty: only the round trip is checked

    QTest::newRow("letter ends, baht sign, euro") << "กฮ฿๛€" << QByteArray("\xA1\xCE\xDF\xFB\x80");
    QTest::newRow("ASCII with CR LF") << "A001,Dog food;12.50\r\n"
                                      << QByteArray("A001,Dog food;12.50\r\n");
    QTest::newRow("no-break space") << QString(QChar(0x00A0)) << QByteArray("\xA0");
    QTest::newRow("vowels and tone marks") << "สุนัข พันธุ์ไทย น้ำหนัก ๑๒ กก." << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
}

void TestCommon::cp874RoundTrip() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QByteArray encoded;
    // Starts non-empty, so the check below proves that a successful encode clears the error.
    QString error = QStringLiteral("left from before");
    QVERIFY2(EncodeCp874(text, &encoded, &error), qPrintable(error));
    QVERIFY(error.isEmpty());
    // text.size() counts UTF-16 units; every accepted character is a single unit, so the two sizes
    // must match.
    QCOMPARE(encoded.size(), text.size()); // one byte a character
    if (!bytes.isEmpty())
        QCOMPARE(encoded, bytes);

    QString decoded;
    QVERIFY2(DecodeCp874(encoded, &decoded, &error), qPrintable(error));
    QCOMPARE(decoded, text);
}

void TestCommon::cp874RefusesForeignCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("position");

    QTest::newRow("Chinese") << "ab中c"
                             << "中"
                             << "U+4e2d" << 3;
    // The position counts from one: after the five characters of สุนัข the emoji is at 6, and its
    // code is the whole code point rather than a surrogate half.
    QTest::newRow("emoji after Thai") << "สุนัข😀x"
                                      << "😀"
                                      << "U+1f600" << 6;
    // Only the first refused character is reported, even when a later one would also be refused.
    QTest::newRow("first of two") << "é中"
                                  << "é"
                                  << "U+00e9" << 1;
}

void TestCommon::cp874RefusesForeignCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, character);
    QFETCH(QString, code);
    QFETCH(int, position);

    // The output starts non-empty so the check below proves a failed encode empties it.
    QByteArray encoded("stale");
    QString error;
    QVERIFY(!EncodeCp874(text, &encoded, &error));
    QVERIFY(encoded.isEmpty());
    QVERIFY2(error.contains(u'"' + character + u'"'), qPrintable(error));
    QVERIFY2(error.contains(code, Qt::CaseInsensitive), qPrintable(error));
    // The spaces around the number keep a digit inside the character's code from passing for the
    // position.
    QVERIFY2(error.contains(QStringLiteral(" %1 ").arg(position)), qPrintable(error));
}

void TestCommon::cp874RefusesUndefinedBytes() {
    // 0xDB is a gap in the code page.
    QString decoded = QStringLiteral("stale");
    QString error;
    QVERIFY(!DecodeCp874(QByteArray("\xA1\xDB"), &decoded, &error));
    // A failed decode must empty the text given to it, just as a failed encode empties its bytes.
    QVERIFY(decoded.isEmpty());
    QVERIFY2(error.contains(QStringLiteral("0xDB")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral(" 2 ")), qPrintable(error));
}
