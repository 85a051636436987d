#pragma once

#include "reports/doctor_work_report.h"
#include "reports/ui/period_report_window.h"

class QComboBox;
class QGroupBox;
class QRadioButton;

namespace velmora {

// "ผลงานแพทย์": the period's tickets with their doctor and commission, for all
// doctors or one. One doctor can be chosen only after a run over all doctors
// found tickets (the found mark); that run also lists the doctors to choose.
class DoctorWorkWindow : public PeriodReportWindow {
    Q_OBJECT
public:
    explicit DoctorWorkWindow(AppContext& ctx, const QDate& today = QDate::currentDate(),
                              QWidget* parent = nullptr);

protected:
    bool process(const ReportPeriod& period) override;
    ReportDocument report(ReportVariant variant) const override;

private:
    void chooseOne(bool one);

    DoctorWorkResult m_result;
    bool m_found = false;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_one = nullptr;
    QGroupBox* m_doctorPanel = nullptr;
    QComboBox* m_doctorCombo = nullptr;
};

} // namespace velmora
