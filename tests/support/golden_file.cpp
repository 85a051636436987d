/*
 * Finds and checks golden files. When the update variable is set, the dump is written first and
 * then compared with itself, so the same call both records the file and passes.
 */
#include "support/golden_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace velmora::test {

QString GoldenFileBeside(const char* sourceFile, const QString& name) {
    // For a __FILE__ of "/src/tests/card_test.cpp" and "card.txt", gives
    // "/src/tests/golden/card.txt".
    return QFileInfo(QString::fromUtf8(sourceFile))
        .dir()
        .filePath(QStringLiteral("golden/") + name);
}

void CompareWithGolden(const QString& dump, const QString& path) {
    if (qEnvironmentVariableIsSet("VELMORA_UPDATE_GOLDEN")) {
        QFile out(path);
        // QVERIFY2 returns from this function on failure, so a file that cannot be written also
        // skips the comparison.
        QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
        out.write(dump.toUtf8());
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly),
             qPrintable(QStringLiteral("missing golden file ") + path));
    const QStringList want = QString::fromUtf8(in.readAll()).split(u'\n');
    const QStringList got = dump.split(u'\n');
    // Comparing line by line first makes a failure name the first differing line. The count check
    // after it catches a dump that only adds or drops lines at the end.
    for (int i = 0; i < std::min(want.size(), got.size()); ++i)
        QCOMPARE(got[i], want[i]);
    QCOMPARE(got.size(), want.size());
}

} // namespace velmora::test
