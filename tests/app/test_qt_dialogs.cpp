// The message boxes of the running program: a question's default button is
// the one Enter presses.

#include "app/ui/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace velmora;

class TestQtDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterGivesTheDefaultAnswer_data();
    void enterGivesTheDefaultAnswer();
};

// Each row pairs the DefaultAnswer passed to question(), carried as an int, with the result Enter
// must give: Yes gives true, No gives false.
void TestQtDialogs::enterGivesTheDefaultAnswer_data() {
    QTest::addColumn<int>("byDefault");
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << int(DefaultAnswer::Yes) << true;
    QTest::newRow("no") << int(DefaultAnswer::No) << false;
}

void TestQtDialogs::enterGivesTheDefaultAnswer() {
    QFETCH(int, byDefault);
    QFETCH(bool, answer);
    QtDialogs dialogs;
    QString defaultButton;
    // Once the box waits for the user, Enter answers it.
    QTimer::singleShot(0, this, [&defaultButton] {
        // The zero-delay timer fires only once question() runs its modal loop, so the active modal
        // widget is the box; if none is found, the lambda returns without pressing anything.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (QPushButton* button = box->defaultButton())
            defaultButton = box->standardButton(button) == QMessageBox::Yes ? "yes" : "no";
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(dialogs.question(QStringLiteral("ต้องการหรือไม่ ?"), DefaultAnswer(byDefault)), answer);
    // The default button recorded before the key press must match the row's answer, so a correct
    // result from a box with a different default still fails.
    QCOMPARE(defaultButton, QString::fromLatin1(answer ? "yes" : "no"));
}

QTEST_MAIN(TestQtDialogs)
#include "test_qt_dialogs.moc"
