/*
 * Checks the column-cutting helpers. CutToColumn keeps whole graphemes up to a width in code
 * points: an emoji's surrogate pair counts as one column, and so does each Thai letter or mark.
 * ColumnCharCount gives that count back. DropBrokenPairs removes surrogate halves left unpaired.
 * Every case also sends its result through UTF-8 and back.
 */
#include "test_common.h"

#include "common/column_text.h"

#include <QTest>

using namespace velmora;

namespace {

const QString kEmoji = QStringLiteral("\U0001F436"); // a dog's face: two UTF-16 units
// Seventy-nine one-column letters, so an 80-wide cut has exactly one column left for whatever
// follows them.
const QString kThai79 = QString(79, QChar(0x0E01));  // ก
const QString kKi = QStringLiteral("กี่"); // ก with a vowel and a tone mark: one grapheme

} // namespace

void TestCommon::cutToColumn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("count");

    QTest::newRow("fits") << QStringLiteral("สุนัข") << 5 << QStringLiteral("สุนัข") << 5;
    QTest::newRow("emoji last on the limit") << kThai79 + kEmoji << 80 << kThai79 + kEmoji << 80;
    QTest::newRow("emoji past the limit goes whole")
        << kThai79 + QStringLiteral("ข") + kEmoji << 80 << kThai79 + QStringLiteral("ข") << 80;
    // At width 79 the emoji would take column 80, so it is dropped whole, with everything after
    // it, rather than split.
    QTest::newRow("emoji across the limit goes whole")
        << kThai79 + kEmoji + QStringLiteral("ข") << 79 << kThai79 << 79;
    QTest::newRow("emoji between Thai letters")
        << QStringLiteral("ข") + kEmoji + QStringLiteral("ค") << 2 << QStringLiteral("ข") + kEmoji
        << 2;
    QTest::newRow("letter kept with its marks")
        << QStringLiteral("ข") + kKi << 4 << QStringLiteral("ข") + kKi << 4;
    // ข plus กี่ is four columns; at width 3 the last mark would be cut from its ก, so that whole
    // grapheme goes and only ข, one column, is kept.
    QTest::newRow("letter and marks go together")
        << QStringLiteral("ข") + kKi << 3 << QStringLiteral("ข") << 1;
    QTest::newRow("nothing fits") << kKi << 2 << QString() << 0;
    QTest::newRow("width zero") << QStringLiteral("a") << 0 << QString() << 0;
}

void TestCommon::cutToColumn() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, kept);
    QFETCH(int, count);

    const QString cut = CutToColumn(text, width);
    QCOMPARE(cut, kept);
    QCOMPARE(ColumnCharCount(cut), count);
    // A lone surrogate half does not come back unchanged from UTF-8, so this fails if a cut split
    // a pair.
    QCOMPARE(QString::fromUtf8(cut.toUtf8()), cut);
}

void TestCommon::dropBrokenPairs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whole");

    const QChar high = kEmoji.at(0);
    const QChar low = kEmoji.at(1);
    QTest::newRow("whole pairs stay") << kThai79 + kEmoji << kThai79 + kEmoji;
    QTest::newRow("high half at the end") << QStringLiteral("ก") + high << QStringLiteral("ก");
    QTest::newRow("low half replaced by a letter")
        << QStringLiteral("ก") + high + QStringLiteral("ข") << QStringLiteral("กข");
    QTest::newRow("low half first") << QString(low) + kKi << kKi;
}

void TestCommon::dropBrokenPairs() {
    QFETCH(QString, text);
    QFETCH(QString, whole);

    // HasBrokenPair must be true exactly for the rows where dropping the halves changes the text.
    QCOMPARE(HasBrokenPair(text), text != whole);
    QCOMPARE(DropBrokenPairs(text), whole);
    QCOMPARE(QString::fromUtf8(whole.toUtf8()), whole);
}
