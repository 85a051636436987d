#pragma once

#include "print/report_document.h"
#include "reports/tax_report.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

struct AppContext;

// "รายงานภาษีซื้อ" (TbTax) and "รายงานภาษีขาย" (TsTax): one month's vouchers
// under value added tax with their value and tax sums, and the printed
// reference list for the accountant. Once processed, every change of month or
// year lists again at once.
class TaxReportWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    TaxReportWindow(AppContext& ctx, TaxReportKind kind, const QDate& today = QDate::currentDate(),
                    QWidget* parent = nullptr);

    // Where the report goes: the modal preview by default; tests catch it.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

private:
    void process();
    void select();
    void showReport();

    AppContext& m_ctx;
    TaxReportKind m_kind;
    PreviewFn m_preview;
    TaxResult m_result;
    bool m_processed = false;
    QComboBox* m_month = nullptr;
    QComboBox* m_year = nullptr;
    QPushButton* m_report = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_valueSum = nullptr;
    QLineEdit* m_taxSum = nullptr;
    QLineEdit* m_grandTotal = nullptr;
};

} // namespace velmora
