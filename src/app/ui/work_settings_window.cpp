/*
 * Edits the working settings in one window: four voucher prefixes, two print titles, margins, the
 * cash-drawer port and seven layout choices. reload fills m_settings through LoadWorkingSettings,
 * and fill puts it into the controls. typed lays the controls back over m_settings, and save
 * passes that to SaveWorkingSettings. Every control is locked in "normal" mode and unlocked by
 * edit until a save succeeds or cancel is pressed; a save error that carries a failure kind gets
 * the full failure report.
 */
#include "app/ui/work_settings_window.h"

#include "app/ui/clinic_profile_window.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/schema.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velmora {

// setMode and reload dereference the buttons and every control, so all build steps must come
// before the two calls at the end.
WorkSettingsWindow::WorkSettingsWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TRef_Sys_Sql"));
    setWindowTitle(QStringLiteral(" ระบบการทำงาน"));

    auto* left = new QVBoxLayout;
    left->addWidget(buildPrefixes());
    left->addWidget(buildTitles());
    left->addWidget(buildMargins());
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(buildChoices());
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    m_edit = MakeButton(QStringLiteral("แ&ก้ไข"), QStringLiteral("editButton"), this);
    m_refresh = MakeButton(QStringLiteral("Refresh"), QStringLiteral("refreshButton"), this);
    m_cancel = MakeButton(QStringLiteral("&ยกเลิก"), QStringLiteral("cancelButton"), this);
    m_save = MakeButton(QStringLiteral("บัน&ทึก"), QStringLiteral("saveButton"), this);
    m_close = MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeButton"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_edit, m_refresh, m_cancel, m_save, m_close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // The Enter order runs through the typed boxes and the port spin box only; none of the combo
    // boxes is in the chain.
    MoveFocusOnEnter({m_prefix[0], m_prefix[1], m_prefix[2], m_prefix[3], m_treatmentTitle,
                      m_saleTitle, m_voucherTop, m_voucherLeft, m_labelTop, m_labelLeft,
                      m_comPort});
    connect(m_edit, &QPushButton::clicked, this, &WorkSettingsWindow::edit);
    connect(m_refresh, &QPushButton::clicked, this, &WorkSettingsWindow::reload);
    connect(m_cancel, &QPushButton::clicked, this, &WorkSettingsWindow::cancel);
    connect(m_save, &QPushButton::clicked, this, &WorkSettingsWindow::save);
    connect(m_close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    PlaceOnFirstShow(this, 2, 35);

    // The controls are locked first and then filled, so the stored values appear with no chance to
    // type over them before edit.
    setMode(QStringLiteral("normal"));
    reload();
}

QWidget* WorkSettingsWindow::buildPrefixes() {
    auto* group = new QGroupBox(QStringLiteral(" รหัสนำหน้า ( จำนวน 4 หลัก )  "), this);
    group->setObjectName(QStringLiteral("prefixesGroup"));
    const char* captions[] = {"ใบตรวจรักษา No VAT ", "ใบตรวจรักษา VAT ", "ใบนำเข้าสต๊อค No VAT ",
                              "ใบนำเข้าสต๊อค  VAT"};
    auto* grid = new QGridLayout(group);
    // Each row pairs caption i with its prefix box and a fixed tail; e.g. i = 0 makes prefix1Edit,
    // limited by ColumnWidth of sevrsys column PREFIX1.
    for (int i = 0; i < 4; ++i) {
        m_prefix[i] = MakeLineEdit(
            QStringLiteral("prefix%1Edit").arg(i + 1), group,
            ColumnWidth(QStringLiteral("sevrsys"), QStringLiteral("PREFIX%1").arg(i + 1)));
        // What follows the prefix in a voucher number: type digit and running number.
        auto* tail = new QLineEdit(QStringLiteral("x000001"), group);
        // The tail shows the same sample in every row and never follows the prefix; it is left out
        // of controls(), so edit mode does not unlock it.
        tail->setObjectName(QStringLiteral("prefixTail%1Edit").arg(i + 1));
        tail->setReadOnly(true);
        tail->setFocusPolicy(Qt::NoFocus);
        tail->setStyleSheet(QStringLiteral("background: #d4d4d4; color: #404040;"));
        // fromUtf8 is needed because the captions are narrow literals holding UTF-8 bytes.
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), group), i, 0);
        grid->addWidget(m_prefix[i], i, 1);
        grid->addWidget(tail, i, 2);
    }
    return group;
}

QWidget* WorkSettingsWindow::buildTitles() {
    auto* group = new QGroupBox(QStringLiteral("   คำที่ใช้ในการพิมพ์หัวใบสำคัญ    "), this);
    group->setObjectName(QStringLiteral("titlesGroup"));
    // A title takes what its column holds, shorter than the boxes once allowed.
    m_treatmentTitle =
        MakeLineEdit(QStringLiteral("treatmentTitleEdit"), group,
                     ColumnWidth(QStringLiteral("sevrsys"), QStringLiteral("LINE2")));
    // The sale title is limited by the width of sevrsys column LINE3, as the treatment title is by
    // LINE2.
    m_saleTitle = MakeLineEdit(QStringLiteral("saleTitleEdit"), group,
                               ColumnWidth(QStringLiteral("sevrsys"), QStringLiteral("LINE3")));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("ใบสำคัญตรวจ-รักษา"), m_treatmentTitle);
    form->addRow(QStringLiteral("ใบขาย / จำหน่าย"), m_saleTitle);
    return group;
}

QWidget* WorkSettingsWindow::buildMargins() {
    auto* group = new QGroupBox(QStringLiteral("  ตั้งระยะการพิมพ์ / ลิ้นชักเก็บเงิน   "), this);
    group->setObjectName(QStringLiteral("marginsGroup"));
    // Margins are plain text of at most 10 characters; the 0–20 range in their row labels is not
    // checked in this window, and a refusal from SaveWorkingSettings can name any of the four.
    m_voucherTop = MakeLineEdit(QStringLiteral("voucherTopEdit"), group, 10);
    m_voucherLeft = MakeLineEdit(QStringLiteral("voucherLeftEdit"), group, 10);
    m_labelTop = MakeLineEdit(QStringLiteral("labelTopEdit"), group, 10);
    m_labelLeft = MakeLineEdit(QStringLiteral("labelLeftEdit"), group, 10);
    m_comPort = new QSpinBox(group);
    m_comPort->setObjectName(QStringLiteral("comPortSpin"));
    // With a range of 0 to 8 no other port can be chosen, and the note row below states that 0
    // means no cash drawer is attached.
    m_comPort->setRange(0, 8);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("ใบสำคัญ ด้านบน ( 0 - 20 )"), m_voucherTop);
    form->addRow(QStringLiteral("ใบสำคัญ ด้านซ้าย ( 0 - 20)"), m_voucherLeft);
    form->addRow(QStringLiteral("ฉลากยา ด้านบน ( 0 - 20 )"), m_labelTop);
    form->addRow(QStringLiteral("ฉลากยา ด้านซ้าย ( 0 - 20)"), m_labelLeft);
    form->addRow(QStringLiteral("ลิ้นชักเก็บเงิน Com Port 0 - 1 - 8"), m_comPort);
    form->addRow(QString(), new QLabel(QStringLiteral("0 ไม่ต่อลิ้นชักเก็บเงิน"), group));
    return group;
}

QWidget* WorkSettingsWindow::buildChoices() {
    auto* panel = new QWidget(this);
    // The combos are created with the window as parent; addRow then moves them under the panel.
    m_taxSystem = MakeCombo(QStringLiteral("taxSystemCombo"), TaxSystemChoices(), this);
    m_saleLayout = MakeCombo(QStringLiteral("saleLayoutCombo"), SaleVoucherLayouts(), this);
    m_treatmentLayout =
        MakeCombo(QStringLiteral("treatmentLayoutCombo"), TreatmentVoucherLayouts(), this);
    m_blank = MakeCombo(QStringLiteral("blankCombo"), VoucherPaperChoices(), this);
    m_logo = MakeCombo(QStringLiteral("logoCombo"), LogoChoices(), this);
    m_recordCard = MakeCombo(QStringLiteral("recordCardCombo"), RecordCardChoices(), this);
    m_appointmentCard =
        MakeCombo(QStringLiteral("appointmentCardCombo"), AppointmentCardChoices(), this);
    auto* form = new QFormLayout(panel);
    form->addRow(QStringLiteral("  ระบบภาษี  "), m_taxSystem);
    form->addRow(QStringLiteral(" รูปแบบใบขาย  "), m_saleLayout);
    form->addRow(QStringLiteral("  รูปแบบใบ ตรวจ-รักษา   "), m_treatmentLayout);
    form->addRow(QStringLiteral("การพิมพ์ใบสำคัญ"), m_blank);
    form->addRow(QStringLiteral("การพิมพ์โลโก้"), m_logo);
    form->addRow(QStringLiteral("  รูปแบบบัตร  "), m_recordCard);
    form->addRow(QStringLiteral("บัตรนัด"), m_appointmentCard);
    return panel;
}

// The 18 controls that setMode locks and unlocks: 4 prefixes, 2 titles, 4 margins, the port and 7
// combos; a control missing from this list does not follow the mode.
QList<QWidget*> WorkSettingsWindow::controls() const {
    return {m_prefix[0], m_prefix[1],  m_prefix[2],      m_prefix[3],       m_treatmentTitle,
            m_saleTitle, m_voucherTop, m_voucherLeft,    m_labelTop,        m_labelLeft,
            m_comPort,   m_taxSystem,  m_saleLayout,     m_treatmentLayout, m_blank,
            m_logo,      m_recordCard, m_appointmentCard};
}

// One path serves both LoadWorkingSettings and SaveWorkingSettings, taken from the session's data
// folder.
QString WorkSettingsWindow::appointmentFile() const {
    return m_ctx.session.dataFile(QStringLiteral("app_appointment.txt"));
}

// A failed load shows the error and skips fill, so the controls keep their previous values.
void WorkSettingsWindow::reload() {
    QString error;
    if (!LoadWorkingSettings(m_ctx.db, appointmentFile(), &m_settings, &error)) {
        m_ctx.dialogs.error(error);
        return;
    }
    fill();
}

// Each stored integer is used directly as a combo index, and comPort as the spin box value.
void WorkSettingsWindow::fill() {
    const WorkingSettings& s = m_settings;
    const QString prefixes[] = {s.prefix1, s.prefix2, s.prefix3, s.prefix4};
    for (int i = 0; i < 4; ++i)
        m_prefix[i]->setText(prefixes[i]);
    m_treatmentTitle->setText(s.treatmentTitle);
    m_saleTitle->setText(s.saleTitle);
    m_voucherTop->setText(s.voucherTop);
    m_voucherLeft->setText(s.voucherLeft);
    m_labelTop->setText(s.labelTop);
    m_labelLeft->setText(s.labelLeft);
    m_comPort->setValue(s.comPort);
    m_taxSystem->setCurrentIndex(s.taxSystem);
    m_saleLayout->setCurrentIndex(s.saleLayout);
    m_treatmentLayout->setCurrentIndex(s.treatmentLayout);
    m_blank->setCurrentIndex(s.blank);
    m_logo->setCurrentIndex(s.logo);
    m_recordCard->setCurrentIndex(s.recordCard);
    m_appointmentCard->setCurrentIndex(s.appointmentCard);
}

// Starting from a copy carries every field without a control through unchanged; only the 18 shown
// values are replaced.
WorkingSettings WorkSettingsWindow::typed() const {
    WorkingSettings s = m_settings; // key, hidden values and kelsys copies as read
    s.prefix1 = m_prefix[0]->text();
    s.prefix2 = m_prefix[1]->text();
    s.prefix3 = m_prefix[2]->text();
    s.prefix4 = m_prefix[3]->text();
    s.treatmentTitle = m_treatmentTitle->text();
    s.saleTitle = m_saleTitle->text();
    s.voucherTop = m_voucherTop->text();
    s.voucherLeft = m_voucherLeft->text();
    s.labelTop = m_labelTop->text();
    s.labelLeft = m_labelLeft->text();
    s.comPort = m_comPort->value();
    s.taxSystem = m_taxSystem->currentIndex();
    s.saleLayout = m_saleLayout->currentIndex();
    s.treatmentLayout = m_treatmentLayout->currentIndex();
    s.blank = m_blank->currentIndex();
    s.logo = m_logo->currentIndex();
    s.recordCard = m_recordCard->currentIndex();
    s.appointmentCard = m_appointmentCard->currentIndex();
    return s;
}

// Anything other than exactly "normal" counts as editing, which disables Edit, Refresh and Close
// so the window cannot be reloaded or closed by its own buttons mid-edit.
void WorkSettingsWindow::setMode(const QString& mode) {
    m_mode = mode;
    const bool viewing = mode == QLatin1String("normal");
    m_edit->setEnabled(viewing);
    m_refresh->setEnabled(viewing);
    m_close->setEnabled(viewing);
    m_cancel->setEnabled(!viewing);
    m_save->setEnabled(!viewing);
    // Every control waits for "แก้ไข": a change that no save can store is not offered.
    SetBoxesWritable(controls(), !viewing);
}

// Reloading before unlocking drops stale values and refreshes m_settings for typed; a failed
// reload still leads into edit mode with the values already shown.
void WorkSettingsWindow::edit() {
    reload();
    setMode(QStringLiteral("edit"));
    m_prefix[0]->setFocus();
}

// A refusal warns and focuses the field it names, other failures are reported and the window stays
// in edit, and success locks the window again and reloads so the controls show what was stored.
void WorkSettingsWindow::save() {
    const SettingsSaveResult result = SaveWorkingSettings(m_ctx.db, appointmentFile(), typed());
    if (result.status == SettingsSaveResult::Status::Refused) {
        m_ctx.dialogs.warning(result.message);
        const QHash<QString, QWidget*> fields = {{QStringLiteral("prefix1"), m_prefix[0]},
                                                 {QStringLiteral("prefix2"), m_prefix[1]},
                                                 {QStringLiteral("prefix3"), m_prefix[2]},
                                                 {QStringLiteral("prefix4"), m_prefix[3]},
                                                 {QStringLiteral("voucherTop"), m_voucherTop},
                                                 {QStringLiteral("voucherLeft"), m_voucherLeft},
                                                 {QStringLiteral("labelTop"), m_labelTop},
                                                 {QStringLiteral("labelLeft"), m_labelLeft},
                                                 {QStringLiteral("comPort"), m_comPort}};
        // An unknown or empty field name gives nullptr, and focus is not moved.
        if (QWidget* w = fields.value(result.field))
            w->setFocus();
        return;
    }
    // When the result carries a failure kind, ShowFailure gets that failure together with the
    // message; otherwise the message alone goes to an error box.
    if (!result.ok()) {
        // Stays in edit with what was typed.
        if (result.failure.kind != FailureKind::None)
            ShowFailure(m_ctx.dialogs, m_ctx.db, result.failure, result.message);
        else
            m_ctx.dialogs.error(result.message);
        return;
    }
    setMode(QStringLiteral("normal"));
    reload();
}

// Reloading discards what was typed.
void WorkSettingsWindow::cancel() {
    setMode(QStringLiteral("normal"));
    reload();
}

// The close is always accepted, and the restart notice appears on every close, saved or not.
void WorkSettingsWindow::closeEvent(QCloseEvent* event) {
    m_ctx.dialogs.information(RestartMessage());
    event->accept();
}

} // namespace velmora
