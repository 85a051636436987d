#pragma once

#include "accounts/billing_note.h"
#include "accounts/receivables.h"
#include "print/report_document.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

struct AppContext;
class BillStatusPanel;
class RadioChoice;
class ThaiDatePicker;

// "การวางบิล / เก็บเงิน": the counter sales on credit due in a date range,
// gathered into bills per customer and month; the sales of the selected
// bill with its status, its billing note, receipt and the bills' report.
class ReceivablesWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    explicit ReceivablesWindow(AppContext& ctx, const QDate& today = QDate::currentDate(),
                               QWidget* parent = nullptr);

    // Where the printed forms go: the modal preview by default; tests catch them.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

private:
    // "ประมวลผล", or a change of the type or the filter.
    void process(bool filterChanged);
    void clearLists();
    void showGroup();
    void showSales();
    void saveStatus(int status);
    void printBillingNote();
    void printReceipt();
    void printReport();
    bool readNote(BillingNoteData* data);
    void preview(const ReportDocument& document);

    QString typeDigit() const;
    QString caption() const;
    const BillGroup* selectedGroup() const;
    const BilledSale* selectedSale() const;

    AppContext& m_ctx;
    PreviewFn m_preview;
    DueRange m_range;          // of the last processing; the sales list keeps to it
    QList<BillGroup> m_groups; // as listed
    QList<BilledSale> m_sales; // of the selected group, as listed

    ThaiDatePicker* m_from = nullptr;
    ThaiDatePicker* m_to = nullptr;
    RadioChoice* m_type = nullptr;
    RadioChoice* m_filter = nullptr;
    QTableWidget* m_groupsTable = nullptr;
    QTableWidget* m_salesTable = nullptr;
    QLineEdit* m_billAmount = nullptr;
    QLineEdit* m_groupTotal = nullptr;
    QPushButton* m_process = nullptr;
    QPushButton* m_billingNote = nullptr;
    QPushButton* m_receipt = nullptr;
    QPushButton* m_report = nullptr;
    BillStatusPanel* m_status = nullptr;
};

} // namespace velmora
