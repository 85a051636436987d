/*
 * Shows the visit's next appointment below a read-only copy of the visit, and lets the user
 * unlock, save and print it. start() must run first: it stores the ShownVisit whose servNo save()
 * and printCard() use, fills the boxes from the stored appointment and locks them. setWritable()
 * keeps the buttons in step, so that "เพิ่ม / แก้ไข" and printing work only while the boxes are
 * locked, and saving works only while they are open. A successful save locks the boxes again and
 * emits saved(). The card comes from ReadAppointmentCard and goes either to the test hook or to
 * the modal preview.
 */
#include "treatment/ui/appointment_page.h"

#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/schema.h"
#include "print/ui/report_preview.h"
#include "treatment/appointment_card.h"
#include "treatment/ui/side_page_widgets.h"
#include "treatment/visit_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Gives the schema width of a column in the service table. The appointment boxes are sized from
// it.
int ServiceWidth(const char* column) {
    return ColumnWidth(QStringLiteral("service"), QString::fromLatin1(column));
}

} // namespace

AppointmentPage::AppointmentPage(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("appointmentPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakePageTitle(QStringLiteral("นัดตรวจ"), "appointmentTitleLabel", this));

    // The visit copy's boxes are named from the "appointment" prefix. Because a name caption is
    // given, the animal name sits beside the code rather than beside the owner.
    m_copy = AddVisitCopy(
        layout, QStringLiteral("appointment"),
        {QStringLiteral("รหัสสัตว์"), QStringLiteral("ชื่อสัตว์"), QStringLiteral("ชื่อเจ้าของสัตว์")}, this);

    auto* next = new QGroupBox(this);
    next->setObjectName(QStringLiteral("appointmentGroup"));
    auto* grid = new QGridLayout(next);
    m_date = MakeLineEdit(QStringLiteral("appDateEdit"), next, ServiceWidth("app_date"));
    const QString hint = QStringLiteral("รูปแบบ พ.ศ. เช่น 31/01/2545");
    m_date->setToolTip(hint);
    m_date->setPlaceholderText(hint);
    // The minimum width fits the whole placeholder hint plus 16 pixels of padding, so the hint can
    // be read in full.
    m_date->setMinimumWidth(m_date->fontMetrics().horizontalAdvance(hint) + 16);
    m_time = MakeLineEdit(QStringLiteral("appTimeEdit"), next, ServiceWidth("app_time"));
    // The time box is capped at the width of "00:000" plus 16 pixels, so it stays narrow.
    m_time->setMaximumWidth(m_time->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 16);
    m_purpose = MakeLineEdit(QStringLiteral("appForEdit"), next, ServiceWidth("app_for"));
    AddCaptioned(grid, 0, 0, QStringLiteral("วันที่นัดครั้งต่อไป"), m_date);
    AddCaptioned(grid, 0, 2, QStringLiteral("เวลานัด"), m_time);
    // The date and time pairs fill grid columns 0 to 3. Column 4 takes the spare width, and the
    // purpose box spans columns 1 to 4 beneath them.
    grid->setColumnStretch(4, 1);
    AddCaptioned(grid, 1, 0, QStringLiteral("วัตถุประสงค์"), m_purpose, 4);
    layout->addWidget(next);

    auto* buttons = new QHBoxLayout;
    m_edit = MakeButton(QStringLiteral("เพิ่ม / แก้ไข"), QStringLiteral("appointmentEditButton"), this,
                        true);
    m_save =
        MakeButton(QStringLiteral("บันทึก"), QStringLiteral("appointmentSaveButton"), this, true);
    m_print = MakeButton(QStringLiteral("พิมพ์ใบนัด"), QStringLiteral("printCardButton"), this, true);
    QPushButton* back =
        MakeButton(QStringLiteral("กลับ"), QStringLiteral("appointmentBackButton"), this, true);
    for (QPushButton* b : {m_edit, m_save, m_print})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    layout->addStretch(1);

    MoveFocusOnEnter({m_date, m_time, m_purpose}, true);
    connect(m_edit, &QPushButton::clicked, this, &AppointmentPage::beginEdit);
    connect(m_save, &QPushButton::clicked, this, &AppointmentPage::save);
    connect(m_print, &QPushButton::clicked, this, &AppointmentPage::printCard);
    // Leaving locks the boxes first, so the page never stays open for typing while hidden. The
    // next start() overwrites whatever was typed.
    connect(back, &QPushButton::clicked, this, [this] {
        setWritable(false);
        emit backRequested();
    });
}

void AppointmentPage::start(const ShownVisit& visit, const Appointment& stored) {
    m_visit = visit;
    m_copy.fill(visit);
    m_date->setText(stored.date);
    m_time->setText(stored.time);
    m_purpose->setText(stored.purpose);
    setWritable(false);
    m_edit->setFocus(Qt::OtherFocusReason);
}

// Printing is off while the boxes are open because the card is read from the database, not from
// the boxes. Unsaved typing would not appear on it.
void AppointmentPage::setWritable(bool writable) {
    SetBoxesWritable({m_date, m_time, m_purpose}, writable);
    m_edit->setEnabled(!writable);
    m_save->setEnabled(writable);
    m_print->setEnabled(!writable);
}

void AppointmentPage::beginEdit() {
    setWritable(true);
    m_date->setFocus(Qt::OtherFocusReason);
}

void AppointmentPage::save() {
    const Appointment typed{m_date->text(), m_time->text(), m_purpose->text()};
    // The typed appointment is checked before any write. A fault message is shown and the cursor
    // returns to the date box.
    if (const QString fault = AppointmentFault(typed); !fault.isEmpty()) {
        m_ctx.dialogs.warning(fault);
        m_date->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString error;
    if (!SaveAppointment(m_ctx.db, m_visit.servNo, typed, &error)) {
        // The typing stays in the boxes to be saved again.
        // A failed statement (error set) is shown by its kind.
        if (error.isEmpty())
            m_ctx.dialogs.warning(visit_text::kCannotSaveNow);
        else
            ShowFailure(m_ctx.dialogs, m_ctx.db, visit_text::kCannotSaveNow);
        return;
    }
    // After a save the page locks and offers the card. The saved() signal lets the window read the
    // visit again, so a later start() receives the new stored values.
    setWritable(false);
    m_print->setFocus(Qt::OtherFocusReason);
    emit saved();
}

void AppointmentPage::printCard() {
    // A custom card is only announced, and "None" prints nothing at all.
    if (m_card == AppointmentCard::Custom) {
        m_ctx.dialogs.information(visit_text::kCustomCardOnly);
        return;
    }
    if (m_card == AppointmentCard::None)
        return;
    AppointmentCardData data;
    QString error;
    // A failed read with an empty error means there is nothing to print. That case returns
    // quietly, while an engine error is shown.
    if (!ReadAppointmentCard(m_ctx.db, m_ctx.session, m_visit.servNo, &data, &error)) {
        if (!error.isEmpty())
            m_ctx.dialogs.error(error);
        return;
    }
    // The card is built in its wide form only when the card choice is Wide.
    const ReportDocument card = AppointmentCardDocument(data, m_card == AppointmentCard::Wide);
    if (m_preview)
        m_preview(card);
    else
        ShowReportPreview(card, window(), &m_ctx.dialogs);
}

} // namespace velmora
