#pragma once

#include "tickets/ui/ticket_buyer_boxes.h"
#include "tickets/ui/ticket_window.h"

#include <optional>

class QLabel;

namespace velmora {

class CustomerSearchPage;

// The counter sale: the ticket window with a customer of the customer
// register as buyer and an employee of the `sale` register as seller, the
// sale's total in large figures beside the header with the payment button,
// and no examination.
class SaleWindow : public TicketWindow {
    Q_OBJECT
public:
    explicit SaleWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The customer's age in whole years, for the drug labels.
    QString ageYears() const { return m_customer.ageYears(); }

protected:
    void opened() override;
    void clearHeader() override;
    void showHeader(const TicketHeader& header) override;
    void fillHeader(TicketHeader* header) const override;
    QList<QWidget*> writableBoxes() const override { return {}; }
    void applyOwnStates(const TicketButtonStates& states) override;
    void addStarted() override;
    void editStarted() override;
    void cancelPages() override;
    void totalsChanged(const TicketTotals& totals) override;
    DrugLabelSubject labelSubject() const override;
    std::optional<ReportDocument> voucherDocument(const TicketSettings& settings) override;

private:
    QWidget* buildHeader();
    QWidget* buildTotalPanel();
    void openCustomerSearch();
    void takeCustomer();
    void cancelCustomerSearch();

    TicketBuyerBoxes m_customer;
    QPushButton* m_customerSearch = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_picture = nullptr;
    QPushButton* m_pay = nullptr;
    CustomerSearchPage* m_customerPage = nullptr;
};

} // namespace velmora
