#pragma once

#include "print/report_document.h"
#include "reports/report_period.h"
#include "reports/treatment_reports.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

struct AppContext;
class ThaiDatePicker;

// The shape every period report shares: the two dates (the end follows the
// start's month), "ประมวลผล", a grid of the selection with its total, the two
// report variants in the preview, and "เลิก". A window adds its selection
// controls and says how it selects, what the grid shows and what prints.
class PeriodReportWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    // Where the reports go: the modal preview by default; tests catch them.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

    ReportPeriod period() const;
    // The running total of the last processing, as the total box shows it.
    QString totalText() const;

protected:
    PeriodReportWindow(AppContext& ctx, const QString& formName, const QString& caption,
                       const QString& fromCaption, const QDate& today, QWidget* parent);

    // Where a window puts its own selection controls, after the dates.
    QHBoxLayout* selectionBar() const { return m_selectionBar; }
    QTableWidget* grid() const { return m_grid; }
    QPushButton* processButton() const { return m_process; }
    AppContext& context() const { return m_ctx; }
    // The grid's captions and which of them hold amounts.
    void setColumns(const QStringList& captions, const QList<int>& amountColumns);
    // Shows the selection: one row of texts per record, and its total.
    void showRows(const QList<QStringList>& rows, const QString& total);
    // A window with a single printed report: one button under its caption.
    void useSingleReport(const QString& caption);
    void setTotalCaption(const QString& caption);
    // What "ประมวลผล" does; a window that lists again on a choice calls it.
    void runProcess();

    // Runs the selection for the period and shows it; false after an error.
    virtual bool process(const ReportPeriod& period) = 0;
    // The report of the last selection in the variant.
    virtual ReportDocument report(ReportVariant variant) const = 0;

private:
    void showReport(ReportVariant variant);

    AppContext& m_ctx;
    PreviewFn m_preview;
    ThaiDatePicker* m_from = nullptr;
    ThaiDatePicker* m_to = nullptr;
    QHBoxLayout* m_selectionBar = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_total = nullptr;
    QPushButton* m_process = nullptr;
    QPushButton* m_report1 = nullptr;
    QPushButton* m_report2 = nullptr;
    QLabel* m_totalLabel = nullptr;
    QList<int> m_amountColumns;
};

} // namespace velmora
