/*
 * Edits the working settings: four voucher prefixes, two print titles, print margins, the
 * cash-drawer port and seven layout choices. reload reads them into m_settings through
 * LoadWorkingSettings, and fill copies them into the controls. typed lays the controls back over
 * m_settings, and save hands the result to SaveWorkingSettings. Every control stays read-only in
 * "normal" mode until edit reloads and unlocks them, up to a successful save or a cancel.
 */
#include "app/ui/tref_sys_sql.h"

#include "app/ui/tref_office_sql.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"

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

namespace {

// The name goes through fromLatin1, so it must be plain ASCII; maxLength caps how many characters
// the box holds.
QLineEdit* box(const char* name, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

// An & in the caption marks the Alt shortcut letter, so each of the five buttons can be reached
// from the keyboard.
QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// The build helpers must run before setMode and reload, because both dereference the buttons and
// controls those helpers create.
TRef_Sys_Sql::TRef_Sys_Sql(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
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

    m_edit = button(QStringLiteral("แ&ก้ไข"), "buttonEdit", this);
    m_refresh = button(QStringLiteral("Refresh"), "buttonRefresh", this);
    m_cancel = button(QStringLiteral("&ยกเลิก"), "buttonCancel", this);
    m_save = button(QStringLiteral("บัน&ทึก"), "buttonSave", this);
    m_close = button(QStringLiteral("เ&ลิก"), "buttonClose", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_edit, m_refresh, m_cancel, m_save, m_close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // Only the typed boxes and the spin box take part in the Enter chain, in this order; the seven
    // combo boxes are left out.
    MoveFocusOnEnter({m_prefix[0], m_prefix[1], m_prefix[2], m_prefix[3], m_treatmentTitle,
                      m_saleTitle, m_voucherTop, m_voucherLeft, m_labelTop, m_labelLeft,
                      m_comPort});
    connect(m_edit, &QPushButton::clicked, this, &TRef_Sys_Sql::edit);
    connect(m_refresh, &QPushButton::clicked, this, &TRef_Sys_Sql::reload);
    connect(m_cancel, &QPushButton::clicked, this, &TRef_Sys_Sql::cancel);
    connect(m_save, &QPushButton::clicked, this, &TRef_Sys_Sql::save);
    connect(m_close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    PlaceOnFirstShow(this, 2, 35);

    // Starting in "normal" locks every control before the first values arrive, so nothing can be
    // typed until edit is pressed.
    setMode(QStringLiteral("normal"));
    reload();
}

QWidget* TRef_Sys_Sql::buildPrefixes() {
    auto* group = new QGroupBox(QStringLiteral(" รหัสนำหน้า ( จำนวน 4 หลัก )  "), this);
    group->setObjectName(QStringLiteral("groupPrefixes"));
    const char* captions[] = {"ใบตรวจรักษา No VAT ", "ใบตรวจรักษา VAT ", "ใบนำเข้าสต๊อค No VAT ",
                              "ใบนำเข้าสต๊อค  VAT"};
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 4; ++i) {
        // The QByteArray from toLatin1 lives until the end of the full statement, so the pointer
        // from constData stays valid for the whole box call; e.g. i = 2 gives editPrefix3, limited
        // to 4 characters like the others.
        m_prefix[i] =
            box(QStringLiteral("editPrefix%1").arg(i + 1).toLatin1().constData(), 4, group);
        // What follows the prefix in a voucher number: type digit and running number.
        auto* tail = new QLineEdit(QStringLiteral("x000001"), group);
        tail->setObjectName(QStringLiteral("editPrefixTail%1").arg(i + 1));
        tail->setReadOnly(true);
        tail->setFocusPolicy(Qt::NoFocus);
        tail->setStyleSheet(QStringLiteral("background: #d4d4d4; color: #404040;"));
        // The captions are narrow literals holding UTF-8 bytes, which is why the labels are built
        // with fromUtf8.
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), group), i, 0);
        grid->addWidget(m_prefix[i], i, 1);
        grid->addWidget(tail, i, 2);
    }
    return group;
}

QWidget* TRef_Sys_Sql::buildTitles() {
    auto* group = new QGroupBox(QStringLiteral("   คำที่ใช้ในการพิมพ์หัวใบสำคัญ    "), this);
    group->setObjectName(QStringLiteral("groupTitles"));
    m_treatmentTitle = box("editTreatmentTitle", 50, group);
    m_saleTitle = box("editSaleTitle", 50, group);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("ใบสำคัญตรวจ-รักษา"), m_treatmentTitle);
    form->addRow(QStringLiteral("ใบขาย / จำหน่าย"), m_saleTitle);
    return group;
}

QWidget* TRef_Sys_Sql::buildMargins() {
    auto* group = new QGroupBox(QStringLiteral("  ตั้งระยะการพิมพ์ / ลิ้นชักเก็บเงิน   "), this);
    group->setObjectName(QStringLiteral("groupMargins"));
    // The margins are free text of up to 10 characters; the 0–20 range in the row labels is not
    // checked here, and SaveWorkingSettings can refuse a margin by naming its field.
    m_voucherTop = box("editVoucherTop", 10, group);
    m_voucherLeft = box("editVoucherLeft", 10, group);
    m_labelTop = box("editLabelTop", 10, group);
    m_labelLeft = box("editLabelLeft", 10, group);
    m_comPort = new QSpinBox(group);
    m_comPort->setObjectName(QStringLiteral("spinComPort"));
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

// The combo is parented to the window; addRow later moves it under the panel that owns the form
// layout.
QComboBox* TRef_Sys_Sql::choice(const char* name, const QStringList& items) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    return c;
}

// Each combo's current index is stored as an integer in WorkingSettings, so the order of items in
// each choice list is what gives the stored numbers their meaning.
QWidget* TRef_Sys_Sql::buildChoices() {
    auto* panel = new QWidget(this);
    m_taxSystem = choice("comboTaxSystem", TaxSystemChoices());
    m_saleLayout = choice("comboSaleLayout", SaleVoucherLayouts());
    m_treatmentLayout = choice("comboTreatmentLayout", TreatmentVoucherLayouts());
    m_blank = choice("comboBlank", VoucherPaperChoices());
    m_logo = choice("comboLogo", LogoChoices());
    m_recordCard = choice("comboRecordCard", RecordCardChoices());
    m_appointmentCard = choice("comboAppointmentCard", AppointmentCardChoices());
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

// All 18 editable controls: 4 prefixes, 2 titles, 4 margins, the port and 7 combos; setMode locks
// and unlocks exactly this list, so a control missing here does not follow the mode.
QList<QWidget*> TRef_Sys_Sql::controls() const {
    return {m_prefix[0], m_prefix[1],  m_prefix[2],      m_prefix[3],       m_treatmentTitle,
            m_saleTitle, m_voucherTop, m_voucherLeft,    m_labelTop,        m_labelLeft,
            m_comPort,   m_taxSystem,  m_saleLayout,     m_treatmentLayout, m_blank,
            m_logo,      m_recordCard, m_appointmentCard};
}

// The same path goes to both LoadWorkingSettings and SaveWorkingSettings, taken from the session's
// data folder.
QString TRef_Sys_Sql::appointmentFile() const {
    return m_ctx.session.dataFile(QStringLiteral("app_appointment.txt"));
}

// On failure the error is shown and fill is skipped, so the controls keep whatever they showed
// before.
void TRef_Sys_Sql::reload() {
    QString error;
    if (!LoadWorkingSettings(m_ctx.db, appointmentFile(), &m_settings, &error)) {
        m_ctx.dialogs.error(error);
        return;
    }
    fill();
}

void TRef_Sys_Sql::fill() {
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

// Starting from the last loaded m_settings carries every field without a control through unchanged
// and replaces only the 18 shown values, so a successful reload is needed for those carried fields
// to hold stored data.
WorkingSettings TRef_Sys_Sql::typed() const {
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

// Only the exact string "normal" counts as viewing; "edit" or any other value unlocks the
// controls, enables Cancel and Save, and disables Edit, Refresh and Close.
void TRef_Sys_Sql::setMode(const QString& mode) {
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

// Reloading first means editing starts from the stored values with a fresh m_settings for typed;
// if the reload fails, the window still enters edit mode with the older values.
void TRef_Sys_Sql::edit() {
    reload();
    setMode(QStringLiteral("edit"));
    m_prefix[0]->setFocus();
}

// A refusal stays in edit with a warning and focus on the named field, any other failure stays in
// edit with an error, and success returns to normal and reloads to show what was stored.
void TRef_Sys_Sql::save() {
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
        // A field name not in the map, including an empty one, yields nullptr, and focus is left
        // where it was.
        if (QWidget* w = fields.value(result.field))
            w->setFocus();
        return;
    }
    if (!result.ok()) {
        m_ctx.dialogs.error(result.message);
        return;
    }
    setMode(QStringLiteral("normal"));
    reload();
}

// Reloading throws away what was typed and puts back the stored values.
void TRef_Sys_Sql::cancel() {
    setMode(QStringLiteral("normal"));
    reload();
}

// The close is always accepted, and the restart notice appears on every close, whether or not
// anything was saved.
void TRef_Sys_Sql::closeEvent(QCloseEvent* event) {
    m_ctx.dialogs.information(RestartMessage());
    event->accept();
}

} // namespace velmora
