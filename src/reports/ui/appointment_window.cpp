/*
 * Builds the appointment report on the shared period-report frame, trimming its report bar to one
 * report with no total and adding an all-or-one-doctor choice, a doctor list and an export panel.
 * A run over all doctors lists the period's appointments by voucher, refills the doctor list from
 * a second query ordered by animal name, and sets m_found when rows came back. choiceChanged
 * refuses the one-doctor choice until such a run has found rows. Choosing a doctor while one
 * doctor is checked clicks the process button again, which lists only that doctor's rows. report
 * and exportList both work on the rows and doctor of the last run.
 */
#include "reports/ui/appointment_window.h"

#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

// Each findChild lookup depends on the object name the base frame gives its widget; if a name is
// not found, the pointer is null and that trimming step is skipped.
AppointmentWindow::AppointmentWindow(AppContext& ctx, const QDate& today, QWidget* parent)
    : PeriodReportWindow(ctx, QStringLiteral("Trep_appointment"), QStringLiteral("รายการนัด"),
                         AppointmentFromCaption(ctx.db), today, parent) {
    // One report and no total: the shared report bar is trimmed to that.
    if (auto* report = findChild<QPushButton*>(QStringLiteral("report1Button")))
        report->setText(QStringLiteral("&รายงาน"));
    if (auto* second = findChild<QPushButton*>(QStringLiteral("report2Button")))
        second->hide();
    if (auto* total = findChild<QLineEdit*>(QStringLiteral("totalEdit")))
        total->hide();
    // Hides only labels whose text is exactly the total caption, so the box hidden above loses its
    // label too.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->text() == QStringLiteral("รวมเงิน"))
            label->hide();

    auto* choice = new QGroupBox(QStringLiteral("เลือกชื่อแพทย์"), this);
    // The group ids 0 and 1 set below follow the number shown in each radio's text.
    m_allRadio = new QRadioButton(QStringLiteral("0. ทั้งหมด"), choice);
    m_allRadio->setObjectName(QStringLiteral("allDoctorsRadio"));
    m_allRadio->setChecked(true);
    m_oneRadio = new QRadioButton(QStringLiteral("1. เฉพาะราย"), choice);
    m_oneRadio->setObjectName(QStringLiteral("oneDoctorRadio"));
    auto* choiceGroup = new QButtonGroup(this);
    choiceGroup->addButton(m_allRadio, 0);
    choiceGroup->addButton(m_oneRadio, 1);
    auto* choiceRow = new QHBoxLayout(choice);
    choiceRow->addWidget(m_allRadio);
    choiceRow->addWidget(m_oneRadio);

    auto* doctorPanel = new QGroupBox(QStringLiteral("ชื่อแพทย์ที่ต้องการให้แสดง"), this);
    m_doctorPanel = doctorPanel;
    m_doctorPanel->setObjectName(QStringLiteral("doctorPanel"));
    // Starts empty and is filled only by a successful run over all doctors in process.
    m_doctorCombo = MakeCombo(QStringLiteral("doctorCombo"), {}, m_doctorPanel);
    auto* doctorRow = new QHBoxLayout(m_doctorPanel);
    doctorRow->addWidget(m_doctorCombo);
    // Stays hidden until choiceChanged shows it for the one-doctor choice.
    m_doctorPanel->hide();

    QPushButton* exportButton =
        MakeButton(QStringLiteral("E&xport"), QStringLiteral("exportButton"), this);
    selectionBar()->addWidget(choice);
    selectionBar()->addWidget(m_doctorPanel);
    selectionBar()->addWidget(exportButton);

    // The panel is added to the outer layout only if the frame's layout is a QVBoxLayout;
    // otherwise it stays a child of the window without a place in any layout.
    m_exportPanel = new QWidget(this);
    m_exportPanel->setObjectName(QStringLiteral("exportPanel"));
    m_exportLabel = new QLabel(m_exportPanel);
    m_exportLabel->setObjectName(QStringLiteral("exportLabel"));
    QPushButton* back =
        MakeButton(QStringLiteral("กลับ"), QStringLiteral("backButton"), m_exportPanel);
    auto* exportLayout = new QVBoxLayout(m_exportPanel);
    exportLayout->addWidget(m_exportLabel);
    exportLayout->addWidget(
        new QLabel(QStringLiteral("สามารถนำเข้าโทรศัพท์มือถือ / PDA ได้"), m_exportPanel));
    exportLayout->addWidget(back, 0, Qt::AlignRight);
    m_exportPanel->hide();
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->addWidget(m_exportPanel);

    // The seven captions must stay in the order of the seven fields process appends for each row.
    setColumns({QStringLiteral("แพทย์"), QStringLiteral("ชื่อสัตว์"), QStringLiteral("วันที่นัด"),
                QStringLiteral("เวลานัด"), QStringLiteral("วัตถุประสงค์"), QStringLiteral("เลขที่ใบสำคัญ"),
                QStringLiteral("วันที่รักษา")},
               {});

    // idToggled fires both for the radio turned off and for the one turned on, so only the checked
    // one calls choiceChanged, once per switch.
    connect(choiceGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            choiceChanged();
    });
    // activated is sent only on a user's choice, so the list being refilled in process does not
    // start another run.
    connect(m_doctorCombo, &QComboBox::activated, this, [this] {
        if (oneDoctor())
            processButton()->click();
    });
    connect(exportButton, &QPushButton::clicked, this, &AppointmentWindow::exportList);
    connect(back, &QPushButton::clicked, m_exportPanel, &QWidget::hide);
}

bool AppointmentWindow::oneDoctor() const {
    return m_oneRadio->isChecked();
}

void AppointmentWindow::choiceChanged() {
    // Before any run m_found is false, so choosing one doctor shows the message and turns the all
    // radio back on, which runs over every doctor.
    if (oneDoctor() && !m_found) {
        context().dialogs.information(
            QStringLiteral("ประมวลผลทั้งหมดก่อน หากพบข้อมูลจึงสามารถเลือกเฉพาะรายได้."));
        m_doctorPanel->hide();
        m_allRadio->setChecked(true); // toggles back here and runs over all doctors
        return;
    }
    // Shows the doctor panel only for the one-doctor choice, then reruns the report with that
    // choice.
    m_doctorPanel->setVisible(oneDoctor());
    processButton()->click();
}

bool AppointmentWindow::process(const ReportPeriod& period) {
    QString error;
    if (oneDoctor()) {
        // The doctor comes from the list's current text, which the last run over all doctors
        // filled.
        m_doctor = m_doctorCombo->currentText();
        m_rows = DoctorAppointments(context().db, period, m_doctor, &error);
    } else {
        m_doctor.clear();
        // Cleared first, so a run over all doctors that fails leaves no names from an earlier
        // period.
        m_doctorCombo->clear();
        m_rows = PeriodAppointments(context().db, period, AppointmentOrder::Voucher, &error);
        // The doctor list is queried only when the voucher-ordered query succeeded, and its error
        // goes into the same string, so a failure in either query reaches the error branch below.
        if (error.isEmpty())
            m_doctorCombo->addItems(AppointmentDoctors(
                PeriodAppointments(context().db, period, AppointmentOrder::AnimalName, &error)));
        if (m_doctorCombo->count() > 0)
            m_doctorCombo->setCurrentIndex(0);
    }
    if (!error.isEmpty()) {
        // Clearing the rows and m_found means neither report nor export uses a failed run, and one
        // doctor cannot be chosen until a later run finds rows.
        m_rows.clear();
        m_found = false;
        context().dialogs.error(error);
        return false;
    }
    // m_found is also updated by one-doctor runs, so a doctor with no appointments clears it.
    m_found = !m_rows.isEmpty();
    QList<QStringList> rows;
    for (const ScheduledAppointment& a : m_rows)
        rows.append(
            {a.makerName, a.custName, a.appDate, a.appTime, a.appFor, a.servNo, a.servDate});
    // The total text is empty because the constructor hides the total box.
    showRows(rows, QString());
    return true;
}

// The variant is ignored because the window offers only one report.
ReportDocument AppointmentWindow::report(ReportVariant) const {
    return AppointmentDocument(m_rows, m_doctor);
}

// Writes the rows of the last run, which is none before the first run; the panel with the target
// path is shown before the write starts.
void AppointmentWindow::exportList() {
    const QString path = context().session.dataFile(QStringLiteral("Appointment.txt"));
    m_exportLabel->setText(QStringLiteral("กำลังเขียนข้อมูลลงแฟ้ม ") + path);
    m_exportPanel->show();
    const ExportResult result = ExportAppointments(
        path, m_rows, {context().local.webAddressInIni, context().local.makerContact});
    // A change note is shown only after a successful write, and only when it has text.
    if (!result.ok)
        ShowExportFailure(context().dialogs, context().db, result);
    else if (!result.changeNote().isEmpty())
        context().dialogs.information(result.changeNote());
}

} // namespace velmora
