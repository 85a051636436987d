#include "app/ui/tref_office_sql.h"
#include "app/ui/tref_sys_sql.h"
#include "support/temp_clinic.h"
#include "window_test_helpers.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The window inside a work area, as the main window shows it.
template <typename Window> struct Hosted {
    QMdiArea area;
    Window* window;
    explicit Hosted(AppContext& ctx) : window(new Window(ctx)) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* frame = area.addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        area.resize(1100, 800);
        area.show();
    }
};

const QString kRestart = QStringLiteral("ต้องปิดโปรแกรมนี้ก่อน เมื่อเปิดขึ้นมาใหม่ค่าที่แก้ไขจึงจะมีผล...");

} // namespace

class TestSettingsWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void profileEditAndSave();
    void profileEmptyNameStaysInEdit();
    void profileCancelShowsWhatIsStored();
    void enterWalksTheBoxes_data();
    void enterWalksTheBoxes();
    void profileLogo_data();
    void profileLogo();
    void closingShowsTheRestartMessage_data();
    void closingShowsTheRestartMessage();
    void settingsLockedUntilEdit();
    void settingsSaveFromTheWindow();
    void settingsRefusedPrefixKeepsTheCursorThere();
};

void TestSettingsWindows::profileEditAndSave() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    Hosted<TRef_Office_Sql> host(clinic.ctx);
    TRef_Office_Sql* w = host.window;
    QCOMPARE(w->windowTitle(), QStringLiteral("สถานประกอบการ"));
    auto* name = child<QLineEdit>(w, "editName");
    QVERIFY(name->isReadOnly());
    QVERIFY(!child<QPushButton>(w, "buttonSave")->isEnabled());
    ClickButton(w, QStringLiteral("buttonEdit"));
    QCOMPARE(w->mode(), QStringLiteral("edit"));
    QVERIFY(!name->isReadOnly());
    QVERIFY(!child<QPushButton>(w, "buttonClose")->isEnabled());
    TypeText(name, QStringLiteral("  คลินิกหมอใจดี  "));
    TypeText(child<QLineEdit>(w, "editZip"), QStringLiteral("501001")); // one too many for the box
    TypeText(child<QLineEdit>(w, "editFax"), QStringLiteral(" 053-000 "));
    ClickButton(w, QStringLiteral("buttonSave"));
    QVERIFY(clinic.dialogs.shown.isEmpty());
    QCOMPARE(w->mode(), QStringLiteral("normal"));
    QVERIFY(name->isReadOnly());
    QCOMPARE(clinic.scalar(QStringLiteral("select of_name from kelsys")).toString(),
             QStringLiteral("คลินิกหมอใจดี"));
    QCOMPARE(clinic.scalar(QStringLiteral("select of_zip from kelsys")).toString(),
             QStringLiteral("50100"));
    QCOMPARE(clinic.scalar(QStringLiteral("select of_fax from kelsys")).toString(),
             QStringLiteral(" 053-000 "));
    QCOMPARE(name->text(), QStringLiteral("คลินิกหมอใจดี"));
}

void TestSettingsWindows::profileEmptyNameStaysInEdit() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(QStringLiteral("update kelsys set of_name = 'เดิม'")));
    Hosted<TRef_Office_Sql> host(clinic.ctx);
    QVERIFY(QTest::qWaitForWindowActive(&host.area));
    TRef_Office_Sql* w = host.window;
    ClickButton(w, QStringLiteral("buttonEdit"));
    TypeText(child<QLineEdit>(w, "editName"), QStringLiteral("   "));
    ClickButton(w, QStringLiteral("buttonSave"));
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("ไม่มีข้อมูลรหัส ... ")});
    QCOMPARE(w->mode(), QStringLiteral("edit"));
    QVERIFY(child<QLineEdit>(w, "editName")->hasFocus());
    QCOMPARE(clinic.scalar(QStringLiteral("select of_name from kelsys")).toString(),
             QStringLiteral("เดิม"));
}

void TestSettingsWindows::profileCancelShowsWhatIsStored() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(QStringLiteral("update kelsys set of_tel = '02-123'")));
    Hosted<TRef_Office_Sql> host(clinic.ctx);
    TRef_Office_Sql* w = host.window;
    ClickButton(w, QStringLiteral("buttonEdit"));
    TypeText(child<QLineEdit>(w, "editTel"), QStringLiteral("09-999"));
    ClickButton(w, QStringLiteral("buttonCancel"));
    QCOMPARE(w->mode(), QStringLiteral("normal"));
    QCOMPARE(child<QLineEdit>(w, "editTel")->text(), QStringLiteral("02-123"));
    QCOMPARE(clinic.scalar(QStringLiteral("select of_tel from kelsys")).toString(),
             QStringLiteral("02-123"));
}

void TestSettingsWindows::enterWalksTheBoxes_data() {
    QTest::addColumn<bool>("profile");
    QTest::addColumn<QStringList>("order"); // the last one is where Enter in the one before leads
    QTest::newRow("clinic profile, e-mail back to the name")
        << true
        << QStringList{"editName", "editTaxId", "editAddress1", "editAddress2", "editProvince",
                       "editZip",  "editTel",   "editFax",      "editEmail",    "editName"};
    QTest::newRow("working settings")
        << false
        << QStringList{"editPrefix1",        "editPrefix2",   "editPrefix3",    "editPrefix4",
                       "editTreatmentTitle", "editSaleTitle", "editVoucherTop", "editVoucherLeft",
                       "editLabelTop",       "editLabelLeft", "spinComPort"};
}

void TestSettingsWindows::enterWalksTheBoxes() {
    QFETCH(bool, profile);
    QFETCH(QStringList, order);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QMdiArea area;
    QWidget* w = profile ? static_cast<QWidget*>(new TRef_Office_Sql(clinic.ctx))
                         : static_cast<QWidget*>(new TRef_Sys_Sql(clinic.ctx));
    area.addSubWindow(w);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ClickButton(w, QStringLiteral("buttonEdit"));
    QWidget* at = w->findChild<QWidget*>(order.first());
    at->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(at, Qt::Key_Return);
        at = QApplication::focusWidget();
        QVERIFY(at);
        QCOMPARE(at->objectName(), order.at(i));
    }
}

void TestSettingsWindows::profileLogo_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("picture");
    QTest::newRow("a bitmap") << "bmp" << true;
    QTest::newRow("missing") << "none" << false;
    QTest::newRow("not a picture") << "junk" << false;
}

void TestSettingsWindows::profileLogo() {
    QFETCH(QString, kind);
    QFETCH(bool, picture);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    const QString logo = clinic.session.dataFile(QStringLiteral("logo.bmp"));
    if (kind == QLatin1String("bmp")) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(logo, "BMP"));
    } else if (kind == QLatin1String("junk")) {
        QFile f(logo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("BM this is no picture");
    }
    Hosted<TRef_Office_Sql> host(clinic.ctx);
    QCOMPARE(!child<QLabel>(host.window, "labelLogo")->pixmap().isNull(), picture);
    QVERIFY(clinic.dialogs.shown.isEmpty()); // never an error box at opening
}

void TestSettingsWindows::closingShowsTheRestartMessage_data() {
    QTest::addColumn<bool>("profile");
    QTest::newRow("clinic profile") << true;
    QTest::newRow("working settings") << false;
}

void TestSettingsWindows::closingShowsTheRestartMessage() {
    QFETCH(bool, profile);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QFile::remove(clinic.session.dataFile(QStringLiteral("app_appointment.txt")));
    QMdiArea area;
    QWidget* w = profile ? static_cast<QWidget*>(new TRef_Office_Sql(clinic.ctx))
                         : static_cast<QWidget*>(new TRef_Sys_Sql(clinic.ctx));
    w->setAttribute(Qt::WA_DeleteOnClose);
    area.addSubWindow(w)->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    QVERIFY(clinic.dialogs.shown.isEmpty()); // a missing app_appointment.txt is no error
    ClickButton(w, QStringLiteral("buttonClose"));
    QCOMPARE(clinic.dialogs.texts(), QStringList{kRestart});
    QTRY_VERIFY(area.subWindowList().isEmpty());
}

void TestSettingsWindows::settingsLockedUntilEdit() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    Hosted<TRef_Sys_Sql> host(clinic.ctx);
    TRef_Sys_Sql* w = host.window;
    QCOMPARE(w->windowTitle(), QStringLiteral(" ระบบการทำงาน"));
    QCOMPARE(child<QLineEdit>(w, "editPrefix1")->text(), QStringLiteral("CLN0"));
    QCOMPARE(child<QLineEdit>(w, "editPrefixTail1")->text(), QStringLiteral("x000001"));
    for (const char* name :
         {"editPrefix1", "editTreatmentTitle", "editSaleTitle", "editLabelTop", "editVoucherTop"})
        QVERIFY2(child<QLineEdit>(w, name)->isReadOnly(), name);
    for (const char* name :
         {"comboTaxSystem", "comboSaleLayout", "comboBlank", "comboAppointmentCard"})
        QVERIFY2(!child<QComboBox>(w, name)->isEnabled(), name);
    QVERIFY(!child<QSpinBox>(w, "spinComPort")->isEnabled());
    ClickButton(w, QStringLiteral("buttonEdit"));
    QCOMPARE(w->mode(), QStringLiteral("edit"));
    QVERIFY(!child<QLineEdit>(w, "editPrefix1")->isReadOnly());
    QVERIFY(child<QComboBox>(w, "comboTaxSystem")->isEnabled());
    for (const char* name : {"buttonEdit", "buttonRefresh", "buttonClose"})
        QVERIFY2(!child<QPushButton>(w, name)->isEnabled(), name);
    for (const char* name : {"buttonSave", "buttonCancel"})
        QVERIFY2(child<QPushButton>(w, name)->isEnabled(), name);
}

void TestSettingsWindows::settingsSaveFromTheWindow() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    Hosted<TRef_Sys_Sql> host(clinic.ctx);
    TRef_Sys_Sql* w = host.window;
    ClickButton(w, QStringLiteral("buttonEdit"));
    for (int i = 1; i <= 4; ++i)
        TypeText(child<QLineEdit>(w, QStringLiteral("editPrefix%1").arg(i).toLatin1().constData()),
                 QStringLiteral("AB0%1").arg(i));
    TypeText(child<QLineEdit>(w, "editVoucherTop"), QStringLiteral("4.5"));
    child<QComboBox>(w, "comboTaxSystem")->setCurrentIndex(1);
    child<QComboBox>(w, "comboBlank")->setCurrentIndex(1);
    child<QComboBox>(w, "comboAppointmentCard")->setCurrentIndex(2);
    child<QSpinBox>(w, "spinComPort")->setValue(2);
    ClickButton(w, QStringLiteral("buttonSave"));
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.lastText()));
    QCOMPARE(w->mode(), QStringLiteral("normal"));
    QCOMPARE(clinic
                 .scalar(QStringLiteral(
                     "select prefix1 || prefix2 || prefix3 || prefix4 || '|' || f_per1 || "
                     "'|' || blank || '|' || prn_top || '|' || com_port from sevrsys"))
                 .toString(),
             QStringLiteral("AB01AB02AB03AB04|1|1|4.5|2"));
    QCOMPARE(clinic
                 .scalar(QStringLiteral(
                     "select prefix3 || prefix4 || '|' || line1 || '|' || com_port from kelsys"))
                 .toString(),
             QStringLiteral("AB03AB04|0|2"));
    QFile file(clinic.session.dataFile(QStringLiteral("app_appointment.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("2\n"));
}

void TestSettingsWindows::settingsRefusedPrefixKeepsTheCursorThere() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    Hosted<TRef_Sys_Sql> host(clinic.ctx);
    QVERIFY(QTest::qWaitForWindowActive(&host.area));
    TRef_Sys_Sql* w = host.window;
    ClickButton(w, QStringLiteral("buttonEdit"));
    TypeText(child<QLineEdit>(w, "editPrefix3"), QStringLiteral("AB0"));
    ClickButton(w, QStringLiteral("buttonSave"));
    QCOMPARE(clinic.dialogs.texts(),
             QStringList{QStringLiteral("รหัสนำหน้าใบรับ / ใบคืน ไม่ครบ 4 หลัก...")});
    QCOMPARE(w->mode(), QStringLiteral("edit"));
    QVERIFY(child<QLineEdit>(w, "editPrefix3")->hasFocus());
    QCOMPARE(clinic.scalar(QStringLiteral("select prefix3 from sevrsys")).toString(),
             QStringLiteral("STN0"));
}

QTEST_MAIN(TestSettingsWindows)
#include "test_settings_windows.moc"
