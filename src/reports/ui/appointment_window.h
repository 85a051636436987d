#pragma once

#include "reports/appointment_report.h"
#include "reports/ui/period_report_window.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace velmora {

// "รายการนัด": the appointments booked in a period, for every doctor or for
// one of those the last run over all doctors found, printed and written as
// the text list a phone loads.
class AppointmentWindow : public PeriodReportWindow {
    Q_OBJECT
public:
    explicit AppointmentWindow(AppContext& ctx, const QDate& today = QDate::currentDate(),
                               QWidget* parent = nullptr);

protected:
    bool process(const ReportPeriod& period) override;
    ReportDocument report(ReportVariant variant) const override;

private:
    void choiceChanged();
    void exportList();
    bool oneDoctor() const;

    bool m_found = false;
    QList<ScheduledAppointment> m_rows;
    QString m_doctor; // the doctor of the listed rows; empty for all
    QRadioButton* m_allRadio = nullptr;
    QRadioButton* m_oneRadio = nullptr;
    QWidget* m_doctorPanel = nullptr;
    QComboBox* m_doctorCombo = nullptr;
    QWidget* m_exportPanel = nullptr;
    QLabel* m_exportLabel = nullptr;
};

} // namespace velmora
