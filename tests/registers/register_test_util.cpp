/*
 * Drives Qt widgets the way a user would and reads rows back from a TempClinic database for the
 * register tests. TypeText, ClickButton and PressEnter send synthetic key and mouse events to
 * widgets. InsertRow, RowCount, Codes and Column build SQL by splicing table and column names in
 * with arg, and bind only values. SaveJpeg writes one-colour pictures for the picture tests.
 */
#include "register_test_util.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

namespace velmora::test {

// A combo box gets its keys through its line edit. With replace, Ctrl+A selects the old text so
// the first typed character overwrites it, and an empty text sends Delete to clear that selection.
// Each character goes as a press and release with Key_unknown and the character as event text, so
// Thai text arrives without any key mapping.
void TypeText(QWidget* box, const QString& text, bool replace) {
    QWidget* target = box;
    if (auto* combo = qobject_cast<QComboBox*>(box))
        target = combo->lineEdit();
    if (replace)
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    if (replace && text.isEmpty())
        QTest::keyClick(target, Qt::Key_Delete);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

// Warns and returns false when no QPushButton child has that object name, so callers can wrap the
// call in QVERIFY.
bool ClickButton(QWidget* window, const QString& objectName) {
    auto* button = window->findChild<QPushButton*>(objectName);
    if (!button) {
        qWarning("no button %s", qPrintable(objectName));
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

void PressEnter(QWidget* box) {
    QTest::keyClick(box, Qt::Key_Return);
}

// Each key becomes a column name and a matching :key placeholder in the same order. For example,
// {type: "x"} gives "insert into t (type) values (:type)", and the values are then bound by
// clinic.exec.
bool InsertRow(TempClinic& clinic, const QString& table, const QVariantMap& values) {
    QStringList names, params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        params << QLatin1Char(':') + it.key();
    }
    return clinic.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                           .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
                       values);
}

int RowCount(TempClinic& clinic, const QString& table) {
    return clinic.scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

// Returns cust_no values in ascending order. A failed query logs the error with its SQL and yields
// an empty list.
QStringList Codes(TempClinic& clinic, const QString& table) {
    Query q(clinic.db, QStringLiteral("select cust_no from %1 order by cust_no").arg(table));
    QStringList codes;
    if (!q.exec())
        qWarning("%s", qPrintable(q.errorWithSql()));
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

// The column and table are spliced into the SQL text, and only the code is bound as a parameter.
QVariant Column(TempClinic& clinic, const QString& table, const QString& code,
                const QString& column) {
    return clinic.scalar(
        QStringLiteral("select %1 from %2 where cust_no = :code").arg(column, table),
        {{QStringLiteral("code"), code}});
}

bool SaveJpeg(const QString& path, const QColor& colour) {
    // Parent folders are created first, so paths under new subfolders such as pict_member/sub can
    // be saved.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "JPEG");
}

} // namespace velmora::test
