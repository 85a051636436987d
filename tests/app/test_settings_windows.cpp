/*
 * Drives the clinic-profile and work-settings windows through their widgets on a TempClinic and
 * checks both what each window shows and what its save writes to the kelsys and sevrsys tables.
 * Each case hosts the window in a QMdiArea, switches it to edit mode with editButton, types or
 * picks values, then clicks saveButton, cancelButton or closeButton. Boxes the windows raise are
 * collected in clinic.dialogs, whose shown list and texts() the cases read back. Cases that check
 * focus first wait for the area to become the active window, since a widget only holds focus in an
 * active window.
 */
#include "app/ui/clinic_profile_window.h"
#include "app/ui/work_settings_window.h"
#include "support/temp_clinic.h"
#include "support/widget_input.h"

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
    // Points into the area's sub-window; the area deletes it at the end of the case unless closing
    // deleted it first.
    Window* window;
    explicit Hosted(AppContext& ctx) : window(new Window(ctx)) {
        // Both the window and its frame delete on close, so closing from inside the window removes
        // the sub-window from the area, as the main window's would.
        window->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* frame = area.addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // Shown so that its widgets are visible and can take clicks, typing and focus.
        area.resize(1100, 800);
        area.show();
    }
};

// The one box either window shows when it is closed.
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
    Hosted<ClinicProfileWindow> host(clinic.ctx);
    ClinicProfileWindow* w = host.window;
    QCOMPARE(w->windowTitle(), QStringLiteral("สถานประกอบการ"));
    // Child finds a widget by object name; in normal mode the fields are read-only and save is
    // disabled until editButton is clicked.
    auto* name = Child<QLineEdit>(w, "nameEdit");
    QVERIFY(name->isReadOnly());
    QVERIFY(!Child<QPushButton>(w, "saveButton")->isEnabled());
    QVERIFY(ClickButton(w, QStringLiteral("editButton")));
    QCOMPARE(w->mode(), QStringLiteral("edit"));
    QVERIFY(!name->isReadOnly());
    // While editing, close is disabled, so the window leaves edit mode through save or cancel.
    QVERIFY(!Child<QPushButton>(w, "closeButton")->isEnabled());
    TypeText(name, QStringLiteral("  คลินิกหมอใจดี  "));
    TypeText(Child<QLineEdit>(w, "zipEdit"), QStringLiteral("501001")); // one too many for the box
    TypeText(Child<QLineEdit>(w, "faxEdit"), QStringLiteral(" 053-000 "));
    QVERIFY(ClickButton(w, QStringLiteral("saveButton")));
    QVERIFY(clinic.dialogs.shown.isEmpty());
    QCOMPARE(w->mode(), QStringLiteral("normal"));
    QVERIFY(name->isReadOnly());
    // Saving trims spaces around the name and keeps only five characters of the zip (the sixth
    // typed is lost), while the fax is stored with its spaces as typed.
    QCOMPARE(clinic.scalar(QStringLiteral("select of_name from kelsys")).toString(),
             QStringLiteral("คลินิกหมอใจดี"));
    QCOMPARE(clinic.scalar(QStringLiteral("select of_zip from kelsys")).toString(),
             QStringLiteral("50100"));
    QCOMPARE(clinic.scalar(QStringLiteral("select of_fax from kelsys")).toString(),
             QStringLiteral(" 053-000 "));
    // After saving, the name box shows the trimmed value, not the text that was typed.
    QCOMPARE(name->text(), QStringLiteral("คลินิกหมอใจดี"));
}

void TestSettingsWindows::profileEmptyNameStaysInEdit() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    // A stored name to compare against after the refused save.
    QVERIFY(clinic.exec(QStringLiteral("update kelsys set of_name = 'เดิม'")));
    Hosted<ClinicProfileWindow> host(clinic.ctx);
    // Waits for the area to be the active window, otherwise the name box could not hold focus for
    // the check below.
    QVERIFY(QTest::qWaitForWindowActive(&host.area));
    ClinicProfileWindow* w = host.window;
    QVERIFY(ClickButton(w, QStringLiteral("editButton")));
    // A name of spaces only counts as missing.
    TypeText(Child<QLineEdit>(w, "nameEdit"), QStringLiteral("   "));
    QVERIFY(ClickButton(w, QStringLiteral("saveButton")));
    // The refusal is one box with this text; the window stays in edit, focus goes back to the name
    // box and the stored name is unchanged.
    QCOMPARE(clinic.dialogs.texts(), QStringList{QStringLiteral("ไม่มีข้อมูลรหัส ... ")});
    QCOMPARE(w->mode(), QStringLiteral("edit"));
    QVERIFY(Child<QLineEdit>(w, "nameEdit")->hasFocus());
    QCOMPARE(clinic.scalar(QStringLiteral("select of_name from kelsys")).toString(),
             QStringLiteral("เดิม"));
}

void TestSettingsWindows::profileCancelShowsWhatIsStored() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QVERIFY(clinic.exec(QStringLiteral("update kelsys set of_tel = '02-123'")));
    Hosted<ClinicProfileWindow> host(clinic.ctx);
    ClinicProfileWindow* w = host.window;
    QVERIFY(ClickButton(w, QStringLiteral("editButton")));
    TypeText(Child<QLineEdit>(w, "telEdit"), QStringLiteral("09-999"));
    // Cancel puts back the stored tel in place of the typed one and writes nothing.
    QVERIFY(ClickButton(w, QStringLiteral("cancelButton")));
    QCOMPARE(w->mode(), QStringLiteral("normal"));
    QCOMPARE(Child<QLineEdit>(w, "telEdit")->text(), QStringLiteral("02-123"));
    QCOMPARE(clinic.scalar(QStringLiteral("select of_tel from kelsys")).toString(),
             QStringLiteral("02-123"));
}

// Each row lists object names in the order Enter moves the focus; on the profile the walk wraps
// from the e-mail box to the name, on the settings it ends on the COM port spin box.
void TestSettingsWindows::enterWalksTheBoxes_data() {
    QTest::addColumn<bool>("profile");
    QTest::addColumn<QStringList>("order"); // the last one is where Enter in the one before leads
    QTest::newRow("clinic profile, e-mail back to the name")
        << true
        << QStringList{"nameEdit", "taxIdEdit", "address1Edit", "address2Edit", "provinceEdit",
                       "zipEdit",  "telEdit",   "faxEdit",      "emailEdit",    "nameEdit"};
    QTest::newRow("working settings")
        << false
        << QStringList{"prefix1Edit",        "prefix2Edit",   "prefix3Edit",    "prefix4Edit",
                       "treatmentTitleEdit", "saleTitleEdit", "voucherTopEdit", "voucherLeftEdit",
                       "labelTopEdit",       "labelLeftEdit", "comPortSpin"};
}

void TestSettingsWindows::enterWalksTheBoxes() {
    QFETCH(bool, profile);
    QFETCH(QStringList, order);
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    QMdiArea area;
    // Created without WA_DeleteOnClose; addSubWindow reparents it, so the area deletes it when the
    // case ends.
    QWidget* w = profile ? static_cast<QWidget*>(new ClinicProfileWindow(clinic.ctx))
                         : static_cast<QWidget*>(new WorkSettingsWindow(clinic.ctx));
    area.addSubWindow(w);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    QVERIFY(ClickButton(w, QStringLiteral("editButton")));
    // Focus starts at the first name and each Enter goes to the widget holding focus; the
    // profile's ten names make nine presses, each of which must land on the next name.
    QWidget* at = w->findChild<QWidget*>(order.first());
    at->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(at, Qt::Key_Return);
        at = QApplication::focusWidget();
        QVERIFY(at);
        QCOMPARE(at->objectName(), order.at(i));
    }
}

// kind decides what sits at logo.bmp in the data folder: a real bitmap, nothing, or a file that is
// not an image; picture is whether the logo label ends up with a pixmap.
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
        // The leading BM matches the bitmap signature, so only decoding can tell that this is no
        // picture.
        f.write("BM this is no picture");
    }
    Hosted<ClinicProfileWindow> host(clinic.ctx);
    // Read straight after construction, so the logo is loaded while the window is built, and a
    // missing or broken file leaves the pixmap null.
    QCOMPARE(!Child<QLabel>(host.window, "logoLabel")->pixmap().isNull(), picture);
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
    // Removed before the window is built, so loading meets a missing app_appointment.txt.
    QFile::remove(clinic.session.dataFile(QStringLiteral("app_appointment.txt")));
    QMdiArea area;
    QWidget* w = profile ? static_cast<QWidget*>(new ClinicProfileWindow(clinic.ctx))
                         : static_cast<QWidget*>(new WorkSettingsWindow(clinic.ctx));
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Window and frame both delete on close, so the close button must take the sub-window out of
    // the area entirely.
    area.addSubWindow(w)->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    QVERIFY(clinic.dialogs.shown.isEmpty()); // a missing app_appointment.txt is no error
    QVERIFY(ClickButton(w, QStringLiteral("closeButton")));
    // Closing shows exactly one box, the restart text, whichever window it is.
    QCOMPARE(clinic.dialogs.texts(), QStringList{kRestart});
    // QTRY_VERIFY keeps processing events until the list empties, since the sub-window may leave
    // the list only after the event loop runs.
    QTRY_VERIFY(area.subWindowList().isEmpty());
}

void TestSettingsWindows::settingsLockedUntilEdit() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    Hosted<WorkSettingsWindow> host(clinic.ctx);
    WorkSettingsWindow* w = host.window;
    QCOMPARE(w->windowTitle(), QStringLiteral(" ระบบการทำงาน"));
    // Values come from the new clinic's data as soon as the window opens, before any edit.
    QCOMPARE(Child<QLineEdit>(w, "prefix1Edit")->text(), QStringLiteral("CLN0"));
    QCOMPARE(Child<QLineEdit>(w, "prefixTail1Edit")->text(), QStringLiteral("x000001"));
    // Normal mode locks line edits by making them read-only, but combos and the spin box by
    // disabling them.
    for (const char* name :
         {"prefix1Edit", "treatmentTitleEdit", "saleTitleEdit", "labelTopEdit", "voucherTopEdit"})
        QVERIFY2(Child<QLineEdit>(w, name)->isReadOnly(), name);
    for (const char* name :
         {"taxSystemCombo", "saleLayoutCombo", "blankCombo", "appointmentCardCombo"})
        QVERIFY2(!Child<QComboBox>(w, name)->isEnabled(), name);
    QVERIFY(!Child<QSpinBox>(w, "comPortSpin")->isEnabled());
    QVERIFY(ClickButton(w, QStringLiteral("editButton")));
    QCOMPARE(w->mode(), QStringLiteral("edit"));
    QVERIFY(!Child<QLineEdit>(w, "prefix1Edit")->isReadOnly());
    QVERIFY(Child<QComboBox>(w, "taxSystemCombo")->isEnabled());
    // Of the five buttons checked, edit, refresh and close are disabled while editing, and save
    // and cancel enabled.
    for (const char* name : {"editButton", "refreshButton", "closeButton"})
        QVERIFY2(!Child<QPushButton>(w, name)->isEnabled(), name);
    for (const char* name : {"saveButton", "cancelButton"})
        QVERIFY2(Child<QPushButton>(w, name)->isEnabled(), name);
}

void TestSettingsWindows::settingsSaveFromTheWindow() {
    TempClinic clinic;
    QVERIFY(clinic.isValid());
    Hosted<WorkSettingsWindow> host(clinic.ctx);
    WorkSettingsWindow* w = host.window;
    QVERIFY(ClickButton(w, QStringLiteral("editButton")));
    // Fills prefix1Edit to prefix4Edit with AB01 to AB04, four characters each.
    for (int i = 1; i <= 4; ++i)
        TypeText(Child<QLineEdit>(w, QStringLiteral("prefix%1Edit").arg(i).toLatin1().constData()),
                 QStringLiteral("AB0%1").arg(i));
    TypeText(Child<QLineEdit>(w, "voucherTopEdit"), QStringLiteral("4.5"));
    // Choices are made by index, not text; the saved values below show what those indexes store.
    Child<QComboBox>(w, "taxSystemCombo")->setCurrentIndex(1);
    Child<QComboBox>(w, "blankCombo")->setCurrentIndex(1);
    Child<QComboBox>(w, "appointmentCardCombo")->setCurrentIndex(2);
    Child<QSpinBox>(w, "comPortSpin")->setValue(2);
    QVERIFY(ClickButton(w, QStringLiteral("saveButton")));
    // An empty dialog list means no refusal; on failure lastText shows which refusal came.
    QVERIFY2(clinic.dialogs.shown.isEmpty(), qPrintable(clinic.dialogs.lastText()));
    QCOMPARE(w->mode(), QStringLiteral("normal"));
    QCOMPARE(clinic
                 .scalar(QStringLiteral(
                     "select prefix1 || prefix2 || prefix3 || prefix4 || '|' || f_per1 || "
                     "'|' || blank || '|' || prn_top || '|' || com_port from sevrsys"))
                 .toString(),
             QStringLiteral("AB01AB02AB03AB04|1|1|4.5|2"));
    // The same save writes prefix3, prefix4 and the COM port into kelsys as well as sevrsys.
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
    Hosted<WorkSettingsWindow> host(clinic.ctx);
    QVERIFY(QTest::qWaitForWindowActive(&host.area));
    WorkSettingsWindow* w = host.window;
    QVERIFY(ClickButton(w, QStringLiteral("editButton")));
    // Three characters where four are needed.
    TypeText(Child<QLineEdit>(w, "prefix3Edit"), QStringLiteral("AB0"));
    QVERIFY(ClickButton(w, QStringLiteral("saveButton")));
    // Refused with one box; the window stays in edit with focus in the short box, and the stored
    // prefix3 keeps the new clinic's value.
    QCOMPARE(clinic.dialogs.texts(),
             QStringList{QStringLiteral("รหัสนำหน้าใบรับ / ใบคืน ไม่ครบ 4 หลัก...")});
    QCOMPARE(w->mode(), QStringLiteral("edit"));
    QVERIFY(Child<QLineEdit>(w, "prefix3Edit")->hasFocus());
    QCOMPARE(clinic.scalar(QStringLiteral("select prefix3 from sevrsys")).toString(),
             QStringLiteral("STN0"));
}

QTEST_MAIN(TestSettingsWindows)
#include "test_settings_windows.moc"
