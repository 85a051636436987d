#pragma once

#include "reports/treatment_reports.h"
#include "reports/ui/period_report_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace velmora {

// What tells the three treatment windows apart.
struct TreatmentWindowConfig {
    QString formName;
    QString caption;
    QString reportTitle;
    TreatmentFilter filter = TreatmentFilter::None;
};

// "การตรวจ - รักษา", and its two narrowed forms: by disease name (a text box,
// the name begins with it) and by disease group (a drop-down of the groups
// the visits carry, the whole name). Clicking a row takes its disease or group.
class TreatmentReportWindow : public PeriodReportWindow {
    Q_OBJECT
public:
    TreatmentReportWindow(AppContext& ctx, const TreatmentWindowConfig& config,
                          const QDate& today = QDate::currentDate(), QWidget* parent = nullptr);

    static TreatmentWindowConfig treatments();
    static TreatmentWindowConfig byDisease();
    static TreatmentWindowConfig byGroup();

protected:
    bool process(const ReportPeriod& period) override;
    ReportDocument report(ReportVariant variant) const override;
    void showEvent(QShowEvent* event) override;

private:
    void buildFilter();
    void chooseOnly(bool only);
    QString filterText() const;

    TreatmentWindowConfig m_config;
    TreatmentResult m_result;
    bool m_shown = false;
    QRadioButton* m_only = nullptr;
    QRadioButton* m_all = nullptr;
    QLabel* m_textLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QComboBox* m_groupCombo = nullptr;
};

} // namespace velmora
