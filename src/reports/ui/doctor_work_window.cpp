/*
 * Builds the doctor-work report on the shared period-report frame: six columns, three of them
 * amounts, one report, and a total box that holds the commission. An all-or-one radio choice and a
 * doctor list hidden until one is chosen sit in the selection bar. process selects the period's
 * tickets for the listed doctor or, with an empty name, for all doctors. A run over all doctors
 * also refills the list from DoctorNames and sets m_found from whether tickets came back.
 * chooseOne keeps the one-doctor choice off until such a run has found tickets, and report prints
 * the last result.
 */
#include "reports/ui/doctor_work_window.h"

#include "common/number_mask.h"
#include "common/ui/widget_factory.h"
#include "data/app_context.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace velmora {

DoctorWorkWindow::DoctorWorkWindow(AppContext& ctx, const QDate& today, QWidget* parent)
    : PeriodReportWindow(ctx, QStringLiteral("TfMaster6"), QStringLiteral("ผลงานแพทย์"),
                         QStringLiteral("ตั้งแต่วันที่"), today, parent) {
    // Columns 3, 4 and 5 are the three amounts process formats with the report amount mask.
    setColumns({QStringLiteral("เลฃที่"), QStringLiteral("แพทย์"), QStringLiteral("ลูกค้า"),
                QStringLiteral("เป็นเงินรวม"), QStringLiteral("อัตรา %"), QStringLiteral("% แพทย์")},
               {3, 4, 5});
    useSingleReport(QStringLiteral("รายงาน"));
    // The box under the grid holds the commission total.
    setTotalCaption(QStringLiteral("% แพทย์"));

    auto* show = new QGroupBox(QStringLiteral("แสดง"), this);
    show->setObjectName(QStringLiteral("showGroup"));
    // The two radios share a parent box and are not in a button group, so Qt's auto-exclusivity
    // alone keeps only one checked.
    m_all = new QRadioButton(QStringLiteral("0. ทั้งหมด"), show);
    m_all->setObjectName(QStringLiteral("allRadio"));
    m_one = new QRadioButton(QStringLiteral("1. เฉพาะราย"), show);
    m_one->setObjectName(QStringLiteral("oneRadio"));
    auto* choices = new QHBoxLayout(show);
    choices->addWidget(m_all);
    choices->addWidget(m_one);
    m_all->setChecked(true);

    m_doctorPanel = new QGroupBox(QStringLiteral("ชื่อแพทย์ที่ต้องการให้แสดง"), this);
    m_doctorPanel->setObjectName(QStringLiteral("doctorGroup"));
    m_doctorCombo = MakeCombo(QStringLiteral("doctorCombo"), {}, m_doctorPanel);
    m_doctorCombo->setMinimumWidth(180);
    (new QHBoxLayout(m_doctorPanel))->addWidget(m_doctorCombo);
    m_doctorPanel->hide();
    selectionBar()->addWidget(show);
    selectionBar()->addWidget(m_doctorPanel);

    // clicked comes only from the user, not from setChecked, so forcing the all radio back on in
    // chooseOne does not re-enter this connection.
    connect(m_all, &QRadioButton::clicked, this, [this] { chooseOne(false); });
    connect(m_one, &QRadioButton::clicked, this, [this] { chooseOne(true); });
    connect(m_doctorCombo, &QComboBox::activated, this, [this] {
        if (m_one->isChecked())
            runProcess();
    });
}

void DoctorWorkWindow::chooseOne(bool one) {
    // Before a run has found tickets, the one-doctor choice is turned back into all: the panel
    // stays hidden and the run covers every doctor.
    if (one && !m_found) {
        context().dialogs.information(
            QStringLiteral("ประมวลผลทั้งหมดก่อน หากพบข้อมูลจึงสามารถเลือกเฉพาะรายได้."));
        m_all->setChecked(true);
        one = false;
    }
    m_doctorPanel->setVisible(one);
    runProcess();
}

bool DoctorWorkWindow::process(const ReportPeriod& period) {
    const bool one = m_one->isChecked();
    // The list is cleared only for a run over all doctors, so a one-doctor run keeps the list and
    // the chosen name.
    if (!one)
        m_doctorCombo->clear();
    m_result =
        SelectDoctorWork(context().db, period, one ? m_doctorCombo->currentText() : QString());
    QString error = m_result.error;
    // m_found changes only when the selection succeeded; a failed run leaves the previous value.
    if (error.isEmpty()) {
        m_found = !m_result.tickets.isEmpty();
        if (!one) {
            m_doctorCombo->addItems(DoctorNames(context().db, period, &error));
            // Index 0 when names came back; -1 leaves no name selected when there are none.
            m_doctorCombo->setCurrentIndex(m_doctorCombo->count() > 0 ? 0 : -1);
        }
    }
    if (!error.isEmpty()) {
        context().dialogs.error(error);
        // The result is emptied so that report cannot print data from a failed run.
        m_result = {};
        return false;
    }
    QList<QStringList> rows;
    rows.reserve(m_result.tickets.size());
    for (const DoctorTicket& t : m_result.tickets)
        rows.append({t.servNo, t.makerName, t.custName, FormatMask(t.total, kReportAmountMask),
                     FormatMask(t.makerPerc, kReportAmountMask),
                     FormatMask(t.forMaker, kReportAmountMask)});
    // The commission total goes into the box under the grid.
    showRows(rows, m_result.commission.text());
    return true;
}

ReportDocument DoctorWorkWindow::report(ReportVariant) const {
    return DoctorWorkDocument(m_result);
}

} // namespace velmora
