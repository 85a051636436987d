#pragma once

#include "print/report_document.h"
#include "stock/receipt_line_posting.h"
#include "stock/receipt_posting.h"
#include "stock/receipt_store.h"
#include "stock/ui/state_indicator.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace velmora {

struct AppContext;
class ReceiptLinesPane;
class ReceiptSearchPage;
class SupplierSearchPage;

// Receiving drugs and supplies from suppliers: the receipts of the clinic's
// purchase series one at a time, their header (supplier, date, payment term,
// employee, reference, bill discount), their lines by lot, the totals, and
// the goods-in document.
class StockReceivingWindow : public QWidget {
    Q_OBJECT
public:
    using State = EditState;

    explicit StockReceivingWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~StockReceivingWindow() override;

    State headerState() const { return m_state; }
    State lineState() const;
    // The receipt shown, which the goods-in document prints; empty when none.
    QString currentVoucher() const;
    const LineEditAuthority& lineAuthority() const;
    const PurchaseSettings& settings() const { return m_settings; }
    // Where a document goes instead of the modal preview (tests).
    void setPreview(std::function<void(const ReportDocument&)> preview) {
        m_preview = std::move(preview);
    }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeaderPanel();
    QWidget* makeTotals();
    QWidget* makeToolbar();
    void open();

    // The receipts of the series; stands on `invNo`, or on the last one.
    // False when `invNo` is not among them.
    bool reloadList(const QString& invNo = QString());
    void showReceipt(int index);
    void showTotals(const ReceiptTotals& totals);
    void clearHeader();
    void applyState();
    void setState(State state);
    void notice(const QString& text);

    void onAdd();
    void onEdit();
    void onDelete();
    void onSave();
    void onCancel();
    void onSearch();
    void onPrint();

    void onSupplierEnter();
    void openSupplierSearch();
    void useSupplier(bool byCode, const QString& text);
    void takeSupplier(const ReceiptSupplier& supplier);
    void showSupplierAddress(const std::optional<ReceiptSupplier>& supplier);
    void updateDueDate();
    void updateNewTotals();
    ReceiptHeader headerFromBoxes() const;

    AppContext& m_ctx;
    PurchaseSettings m_settings;
    State m_state = State::Normal;
    bool m_opened = false;
    QStringList m_keys; // the receipts of the series, by number
    int m_index = -1;
    ReceiptHeader m_shown;
    QList<ReceiptLine> m_lines;
    std::optional<ReceiptSupplier> m_supplier; // taken for the header being entered
    std::function<void(const ReportDocument&)> m_preview;

    QStackedWidget* m_pages = nullptr;
    QWidget* m_mainPage = nullptr;
    QWidget* m_headerPanel = nullptr;
    QWidget* m_toolbar = nullptr;
    SupplierSearchPage* m_supplierSearch = nullptr;
    ReceiptSearchPage* m_receiptSearch = nullptr;
    ReceiptLinesPane* m_linesPane = nullptr;

    QLineEdit* m_supplierCode = nullptr;
    QPushButton* m_supplierFind = nullptr;
    QLineEdit* m_supplierName = nullptr;
    QLineEdit* m_address1 = nullptr;
    QLineEdit* m_address2 = nullptr;
    QLineEdit* m_province = nullptr;
    QLineEdit* m_postcode = nullptr;
    QLineEdit* m_tel = nullptr;
    QLineEdit* m_fax = nullptr;
    QLineEdit* m_voucher = nullptr;
    QLineEdit* m_date = nullptr;
    QComboBox* m_term = nullptr;
    QLineEdit* m_dueDate = nullptr;
    QComboBox* m_employee = nullptr;
    QLineEdit* m_reference = nullptr;
    QLineEdit* m_billDiscount = nullptr;
    QList<QWidget*> m_discountWidgets; // shown in the flat-rate purchase only
    QLabel* m_businessPicture = nullptr;
    QLabel* m_headerIndicator = nullptr;
    QLabel* m_notice = nullptr;
    QTimer* m_noticeTimer = nullptr;

    QLabel* m_total = nullptr;
    QLabel* m_discount = nullptr;
    QLabel* m_tax = nullptr;
    QList<QWidget*> m_taxWidgets; // shown in the value added tax purchase only
    QLabel* m_sumTotal = nullptr;

    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QList<QPushButton*> m_navigator;
};

} // namespace velmora
