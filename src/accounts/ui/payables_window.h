#pragma once

#include "accounts/payables.h"
#include "print/report_document.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

struct AppContext;
class BillStatusPanel;
class RadioChoice;

// "การรับวางบิล / จ่ายเงิน": the purchase receipts due in a month, gathered
// into bills per supplier; the receipts of the selected bill with their
// status, and the month's report.
class PayablesWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    explicit PayablesWindow(AppContext& ctx, const QDate& today = QDate::currentDate(),
                            QWidget* parent = nullptr);

    // Where the report goes: the modal preview by default; tests catch it.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

private:
    // "ประมวลผล", or a change of the type, the month or the year after it.
    void process(bool filterChanged);
    void filterChanged();
    void showBill();
    void showReceipts();
    void saveStatus(int status);
    void printReport();

    QString typeDigit() const;
    QString caption() const;
    const SupplierBill* selectedBill() const;
    const BillReceipt* selectedReceipt() const;

    AppContext& m_ctx;
    PreviewFn m_preview;
    bool m_processed = false;
    QList<SupplierBill> m_bills;   // as listed
    QList<BillReceipt> m_receipts; // of the selected bill, as listed

    RadioChoice* m_type = nullptr;
    QComboBox* m_month = nullptr;
    QComboBox* m_year = nullptr;
    QTableWidget* m_billsTable = nullptr;
    QTableWidget* m_receiptsTable = nullptr;
    QLineEdit* m_monthTotal = nullptr;
    QPushButton* m_process = nullptr;
    QPushButton* m_report = nullptr;
    BillStatusPanel* m_status = nullptr;
};

} // namespace velmora
