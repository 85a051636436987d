/*
 * Checks the about window: the licence text read from Velmora20LC.txt in the clinic's working
 * folder, as UTF-8 or as code page 874 with CR LF line ends; an empty text with no dialog when the
 * file is missing; the fixed description and version labels. UrlCatcher is registered as the https
 * handler of QDesktopServices, so clicking the link button records the address instead of opening
 * a browser. The close button must close the window's MDI subwindow.
 */
#include "app/ui/about_window.h"
#include "common/cp874.h"
#include "support/temp_clinic.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

// Stands in for the browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed over, in the order received.
    QList<QUrl> urls;
public Q_SLOTS:
    // Found by its name "open" through the handler registration, so it must stay a slot.
    void open(const QUrl& url) { urls << url; }
};

class TestAbout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheText_data();
    void showsTheText();
    void linkOpensTheAddress();
    void closePictureClosesTheWindow();
};

void TestAbout::showsTheText_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QString>("shown");
    const QString thai = QStringLiteral("สัญญาอนุญาตใช้งานโปรแกรม\nสำหรับคลินิกเดียว");
    QByteArray cp874;
    QVERIFY(EncodeCp874(thai, &cp874));
    QTest::newRow("UTF-8") << thai.toUtf8() << thai;
    // The CR LF pairs must come out as plain line breaks, matching the UTF-8 text.
    QTest::newRow("code page 874 with CR LF") << QByteArray(cp874).replace("\n", "\r\n") << thai;
    QTest::newRow("missing file") << QByteArray() << QString();
}

void TestAbout::showsTheText() {
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    if (!content.isNull()) {
        QFile f(clinic.workingFolder() + QStringLiteral("/Velmora20LC.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    AboutWindow w(clinic.ctx);
    QCOMPARE(w.findChild<QPlainTextEdit*>(QStringLiteral("licenceText"))->toPlainText(), shown);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("descriptionLabel"))->text(),
             QStringLiteral("โปรแกรมบริหารสถานพยาบาลสัตว์"));
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("versionLabel"))->text(),
             QStringLiteral("VER 2.0"));
    QVERIFY(clinic.dialogs.shown.isEmpty());
}

void TestAbout::linkOpensTheAddress() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    clinic.ctx.local.aboutLink = QStringLiteral("https://example.org/velmora?from=about");
    UrlCatcher catcher;
    // Registered just before the click and removed right after, so no later test sends https URLs
    // here.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    AboutWindow w(clinic.ctx);
    w.show();
    auto* link = w.findChild<QPushButton*>(QStringLiteral("linkButton"));
    QCOMPARE(link->text(), clinic.ctx.local.aboutLink);
    QTest::mouseClick(link, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QCOMPARE(catcher.urls,
             QList<QUrl>{QUrl(QStringLiteral("https://example.org/velmora?from=about"))});
}

void TestAbout::closePictureClosesTheWindow() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QMdiArea area;
    auto* w = new AboutWindow(clinic.ctx);
    // Both the window and its subwindow delete on close. The area's list empties only once they
    // are gone, which can come after the click returns, hence QTRY_VERIFY.
    w->setAttribute(Qt::WA_DeleteOnClose);
    area.addSubWindow(w)->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    auto* close = w->findChild<QToolButton*>(QStringLiteral("closeButton"));
    QCOMPARE(close->toolTip(), QStringLiteral("เลิก... ครับ"));
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(area.subWindowList().isEmpty());
}

QTEST_MAIN(TestAbout)
#include "test_about.moc"
