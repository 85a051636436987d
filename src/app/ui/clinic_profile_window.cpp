/*
 * Shows and edits the one clinic profile record, next to a logo picture read from the data folder.
 * The window has two modes: in "normal" the boxes are read-only and Edit, Refresh and Close work;
 * in "edit" only Cancel and Save do. reload reads the stored profile into m_profile and fill
 * copies it to the boxes. save builds a copy of m_profile with the typed text and goes back to
 * normal only when the store accepts it. edit keeps ofNo as read, and save hands that key to the
 * store along with the new values.
 */
#include "app/ui/clinic_profile_window.h"

#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/schema.h"

#include <QCloseEvent>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Passes the named kelsys column to ColumnWidth; MakeLineEdit uses the result to size the matching
// box.
int columnWidth(const char* column) {
    return ColumnWidth(QStringLiteral("kelsys"), QString::fromLatin1(column));
}

} // namespace

// Shown by closeEvent on every close, whether or not anything was saved.
QString RestartMessage() {
    return QStringLiteral("ต้องปิดโปรแกรมนี้ก่อน เมื่อเปิดขึ้นมาใหม่ค่าที่แก้ไขจึงจะมีผล...");
}

ClinicProfileWindow::ClinicProfileWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TRef_Office_Sql"));
    setWindowTitle(QStringLiteral("สถานประกอบการ"));

    m_name = MakeLineEdit(QStringLiteral("nameEdit"), this, columnWidth("OF_NAME"));
    m_taxId = MakeLineEdit(QStringLiteral("taxIdEdit"), this, columnWidth("OF_TAXID"));
    m_address1 = MakeLineEdit(QStringLiteral("address1Edit"), this, columnWidth("OF_ADD1"));
    m_address2 = MakeLineEdit(QStringLiteral("address2Edit"), this, columnWidth("OF_ADD2"));
    // Unlike its neighbours, the province box takes a fixed 40 rather than a kelsys column width.
    m_province = MakeLineEdit(QStringLiteral("provinceEdit"), this, 40);
    m_zip = MakeLineEdit(QStringLiteral("zipEdit"), this, columnWidth("OF_ZIP"));
    m_tel = MakeLineEdit(QStringLiteral("telEdit"), this, columnWidth("OF_TEL"));
    m_fax = MakeLineEdit(QStringLiteral("faxEdit"), this, columnWidth("OF_FAX"));
    m_email = MakeLineEdit(QStringLiteral("emailEdit"), this, columnWidth("OF_EMAIL"));

    // Room for a whole clinic name or address line without scrolling.
    for (QLineEdit* wide : {m_name, m_address1, m_address2})
        wide->setMinimumWidth(fontMetrics().averageCharWidth() * 50);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ชื่อสถานประกอบการ"), m_name);
    form->addRow(QStringLiteral("เลขประจำตัวผู้เสียภาษี"), m_taxId);
    form->addRow(QStringLiteral("ที่อยู่"), m_address1);
    form->addRow(QString(), m_address2);
    form->addRow(QStringLiteral("จังหวัด"), m_province);
    form->addRow(QStringLiteral("รหัสไปรษณีย์"), m_zip);
    form->addRow(QStringLiteral("โทร."), m_tel);
    form->addRow(QStringLiteral("แฟกซ์"), m_fax);
    form->addRow(QStringLiteral("E-Mail"), m_email);

    // The picture is replaced outside the program; a missing or unreadable
    // file leaves the box empty.
    const QString logoFile = m_ctx.session.dataFile(QStringLiteral("logo.bmp"));
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("logoLabel"));
    m_logo->setFixedSize(180, 130);
    m_logo->setFrameShape(QFrame::StyledPanel);
    m_logo->setScaledContents(true);
    m_logo->setToolTip(QStringLiteral("วางแฟ้มรูปโลโก้ไว้ที่ ") + QDir::toNativeSeparators(logoFile));
    // read gives a null image when it fails, and then no pixmap is set.
    QImageReader reader(logoFile);
    const QImage image = reader.read();
    if (!image.isNull())
        m_logo->setPixmap(QPixmap::fromImage(image));

    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(m_logo, 0, Qt::AlignTop);

    m_edit = MakeButton(QStringLiteral("แ&ก้ไข"), QStringLiteral("editButton"), this);
    m_refresh = MakeButton(QStringLiteral("Refresh"), QStringLiteral("refreshButton"), this);
    m_cancel = MakeButton(QStringLiteral("&ยกเลิก"), QStringLiteral("cancelButton"), this);
    m_save = MakeButton(QStringLiteral("&บันทึก"), QStringLiteral("saveButton"), this);
    m_close = MakeButton(QStringLiteral("เลิก"), QStringLiteral("closeButton"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_edit, m_refresh, m_cancel, m_save, m_close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    MoveFocusOnEnter(boxes(), true);
    connect(m_edit, &QPushButton::clicked, this, &ClinicProfileWindow::edit);
    connect(m_refresh, &QPushButton::clicked, this, &ClinicProfileWindow::reload);
    connect(m_cancel, &QPushButton::clicked, this, &ClinicProfileWindow::cancel);
    connect(m_save, &QPushButton::clicked, this, &ClinicProfileWindow::save);
    connect(m_close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    PlaceOnFirstShow(this, 2, 40);

    // The mode is set before the first reload, so the boxes start read-only with Save and Cancel
    // disabled, even if the load fails.
    setMode(QStringLiteral("normal"));
    reload();
}

// This one list drives both the Enter focus order and writability, so a box added here joins both.
QList<QWidget*> ClinicProfileWindow::boxes() const {
    return {m_name, m_taxId, m_address1, m_address2, m_province, m_zip, m_tel, m_fax, m_email};
}

// If the load fails, the message is shown and fill is skipped, so the boxes keep the text they
// already showed.
void ClinicProfileWindow::reload() {
    QString error;
    if (!LoadClinicProfile(m_ctx.db, &m_profile, &error)) {
        m_ctx.dialogs.error(error);
        return;
    }
    fill();
}

void ClinicProfileWindow::fill() {
    m_name->setText(m_profile.name);
    m_taxId->setText(m_profile.taxId);
    m_address1->setText(m_profile.address1);
    m_address2->setText(m_profile.address2);
    m_province->setText(m_profile.province);
    m_zip->setText(m_profile.zip);
    m_tel->setText(m_profile.tel);
    m_fax->setText(m_profile.fax);
    m_email->setText(m_profile.email);
}

// Any mode other than "normal" counts as editing. For example, setMode("edit") turns off Edit,
// Refresh and Close, turns on Cancel and Save, and makes every box in boxes() writable.
void ClinicProfileWindow::setMode(const QString& mode) {
    m_mode = mode;
    const bool viewing = mode == QLatin1String("normal");
    m_edit->setEnabled(viewing);
    m_refresh->setEnabled(viewing);
    m_close->setEnabled(viewing);
    m_cancel->setEnabled(!viewing);
    m_save->setEnabled(!viewing);
    SetBoxesWritable(boxes(), !viewing);
}

// The key is taken when editing starts, so save can tell the store which record the typed values
// replace.
void ClinicProfileWindow::edit() {
    m_oldOfNo = m_profile.ofNo;
    setMode(QStringLiteral("edit"));
    m_name->setFocus();
}

void ClinicProfileWindow::save() {
    ClinicProfile typed = m_profile; // the branch code goes back as read
    typed.name = m_name->text();
    typed.taxId = m_taxId->text();
    typed.address1 = m_address1->text();
    typed.address2 = m_address2->text();
    typed.province = m_province->text();
    typed.zip = m_zip->text();
    typed.tel = m_tel->text();
    typed.fax = m_fax->text();
    typed.email = m_email->text();
    // The key from edit time goes in with the typed copy, not the key that is now in m_profile.
    const SettingsSaveResult result = SaveClinicProfile(m_ctx.db, m_oldOfNo, typed);
    // A refusal is not an error: it warns, puts the cursor back on the name, and stays in edit.
    if (result.status == SettingsSaveResult::Status::Refused) {
        m_ctx.dialogs.warning(result.message);
        m_name->setFocus();
        return;
    }
    // A failure with a kind goes to ShowFailure, which is also given the database; a failure
    // without a kind is a plain error box.
    if (!result.ok()) {
        // Stays in edit with what was typed.
        if (result.failure.kind != FailureKind::None)
            ShowFailure(m_ctx.dialogs, m_ctx.db, result.failure, result.message);
        else
            m_ctx.dialogs.error(result.message);
        return;
    }
    // Only success gets here. reload then shows the values as the store kept them, not as they
    // were typed.
    setMode(QStringLiteral("normal"));
    reload();
}

void ClinicProfileWindow::cancel() {
    // Back to what is stored: unsaved typing is not left on show as if it were.
    setMode(QStringLiteral("normal"));
    reload();
}

// The close is never refused, even in edit mode with unsaved text; the notice is shown first.
void ClinicProfileWindow::closeEvent(QCloseEvent* event) {
    m_ctx.dialogs.information(RestartMessage());
    event->accept();
}

} // namespace velmora
