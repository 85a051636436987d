/*
 * Builds the counter sale window on top of the shared ticket window. Its header is a grid of
 * customer boxes and an employee combo, beside a panel with the sale's total in large figures, a
 * picture and the payment button. The base window calls back through the overrides to clear, show
 * and fill the header, apply button states, report totals and print the voucher. Picking a
 * customer goes through a search page: openCustomerSearch shows it, and takeCustomer or
 * cancelCustomerSearch return to the main page. The header must be built before the cash page is
 * added, because the payment button handed to that page is created while the header is built.
 */
#include "sales/ui/sale_window.h"

#include "common/number_mask.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "sales/sale_receipt.h"
#include "sales/ui/customer_search_page.h"
#include "tickets/ticket_types.h"
#include "tickets/ui/ticket_button_bar.h"
#include "tickets/ui/ticket_totals_bar.h"
#include "tickets/ui/ticket_widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Holds what sets the sale apart from the visit in the shared ticket window; the sale's lines show
// no group column.
TicketWindowConfig SaleConfig() {
    TicketWindowConfig c;
    c.kind = CounterSaleTicketKind();
    c.objectName = QStringLiteral("Tsale_service");
    c.caption = QStringLiteral(" จำหน่าย ");
    c.dateCaption = QStringLiteral("วันที่");
    c.sellerCaption = QStringLiteral("พนักงาน");
    c.linesShowGroup = false;
    c.voucherPageCaption = QStringLiteral("เลขที่ใบสำคัญ");
    // A sale keeps the customer's identity number where a visit keeps the owner.
    c.search.choiceCaptions = {QStringLiteral("เลขใบสำคัญ"), QStringLiteral("วันที่"),
                               QStringLiteral("ชื่อลูกค้า"), QStringLiteral("เลขประชาชน")};
    // The voucher search's column captions, in the same order as its four choices.
    c.search.columnCaptions = {QStringLiteral("เลขใบสำคัญ"), QStringLiteral("วันที่"),
                               QStringLiteral("ชื่อลูกค้า"), QStringLiteral("เลขประจำตัวประชาชน")};
    return c;
}

} // namespace

SaleWindow::SaleWindow(AppContext& ctx, QWidget* parent)
    : TicketWindow(ctx, SaleConfig(), parent),
      m_customer(QStringLiteral("customerCodeEdit"), QStringLiteral("customerNameEdit"), this) {
    sellerCombo()->setObjectName(QStringLiteral("employeeCombo"));
    // The employee list is read when the window opens; the sale has no "R".
    reloadSellersButton()->hide();
    setHeader(buildHeader());

    addVoucherPrint();
    // m_pay exists only after setHeader(buildHeader()) above has run, so this call must stay after
    // it.
    addCashPage(m_pay);
    addDrugLabels(QStringLiteral("2"));

    // The search page is a page of this window and is shown in place of the main page while a
    // customer is picked.
    m_customerPage = new CustomerSearchPage(ctx.db, ctx.dialogs, this);
    addPage(m_customerPage);
    connect(m_customerPage, &CustomerSearchPage::takeRequested, this, &SaleWindow::takeCustomer);
    connect(m_customerPage, &CustomerSearchPage::cancelRequested, this,
            &SaleWindow::cancelCustomerSearch);

    // Enter walks the date to the customer search; after a customer is
    // taken the employee, then save.
    MoveFocusOnEnter({dateEdit(), m_customer.code(), m_customerSearch});
    // Once the seller is chosen, Enter goes straight to save; the discount box on the next line
    // does the same.
    MoveFocusOnEnter({sellerCombo(), bar()->save()});
    MoveFocusOnEnter({totalsBar()->discountEdit(), bar()->save()});
    // Runs after the customer search button exists, so applyOwnStates can enable or disable it.
    applyStates();
}

QWidget* SaleWindow::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("saleHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    row->addLayout(grid, 1);

    m_customerSearch =
        MakeSmallButton(QStringLiteral("..."), QStringLiteral("customerSearchButton"), this);
    // With autoDefault set, the button clicks on Enter while it has focus, so the Enter chain that
    // starts at the date ends by opening the search.
    m_customerSearch->setAutoDefault(true);
    const TicketBuyerBoxes& c = m_customer;
    AddCaptionedBox(grid, 0, 0, QStringLiteral("เลขที่ใบสำคัญ"), voucherEdit(), voucherSearchButton());
    AddCaptionedBox(grid, 0, 1, config().dateCaption, dateEdit());
    AddCaptionedBox(grid, 1, 0, QStringLiteral("รหัสลูกค้า"), c.code());
    AddCaptionedBox(grid, 1, 1, QStringLiteral("ชื่อลูกค้า"), c.name(), m_customerSearch, 2);
    AddCaptionedBox(grid, 2, 0, QStringLiteral("วดป.เกิด"), c.birth());
    AddCaptionedBox(grid, 2, 1, QStringLiteral("อายุ"), c.age());
    AddCaptionedBox(grid, 2, 2, QStringLiteral("เพศ"), c.sex());
    AddCaptionedBox(grid, 3, 0, QStringLiteral("หมู่โลหิต"), c.blood());
    AddCaptionedBox(grid, 3, 1, QStringLiteral("น้ำหนัก"), c.weight());
    AddCaptionedBox(grid, 3, 2, QStringLiteral("ส่วนสูง"), c.height());
    AddCaptionedBox(grid, 4, 0, QStringLiteral("แพ้ยา"), c.allergy(), nullptr, 2);
    AddCaptionedBox(grid, 4, 2, QStringLiteral("โทร"), c.tel());
    AddCaptionedBox(grid, 5, 0, QStringLiteral("ที่อยู่"), c.address1(), nullptr, 2);
    AddCaptionedBox(grid, 5, 2, QStringLiteral("จังหวัด"), c.province());
    // The second address line sits under the first, in row 6 from column 1 across four columns,
    // and has no caption.
    grid->addWidget(c.address2(), 6, 1, 1, 4);
    AddCaptionedBox(grid, 7, 0, config().sellerCaption, sellerCombo(), nullptr, 2);
    // The empty row 8 takes the spare height, so the boxes stay at the top.
    grid->setRowStretch(8, 1);
    for (int column : {1, 4, 7})
        grid->setColumnStretch(column, 1);

    // The total panel sits to the right of the grid, and the grid takes all of the row's stretch.
    row->addWidget(buildTotalPanel());
    connect(m_customerSearch, &QPushButton::clicked, this, &SaleWindow::openCustomerSearch);
    return header;
}

QWidget* SaleWindow::buildTotalPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("totalPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(panel);
    // The amount the customer pays, readable across the counter.
    m_total = new QLabel(panel);
    m_total->setObjectName(QStringLiteral("saleTotalLabel"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = m_total->font();
    big.setPointSizeF(big.pointSizeF() * 2.6);
    big.setBold(true);
    m_total->setFont(big);
    // Wide enough for a total up to 9,999,999.99 in that font, plus 16 px, so the figure is not
    // clipped when the window narrows.
    m_total->setMinimumWidth(QFontMetrics(big).horizontalAdvance(QStringLiteral("9,999,999.99")) +
                             16);
    column->addWidget(m_total);
    m_picture = new QLabel(panel);
    m_picture->setObjectName(QStringLiteral("salePictureLabel"));
    m_picture->setFixedSize(240, 150);
    m_picture->setAlignment(Qt::AlignCenter);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // This is the button the constructor hands to addCashPage.
    m_pay = MakeButton(QStringLiteral("ชำระเงิน"), QStringLiteral("payButton"), panel);
    column->addWidget(m_pay);
    return panel;
}

void SaleWindow::opened() {
    ShowScaledPicture(m_picture, QImage(ctx().session.dataFile(QStringLiteral("sale.jpg"))));
}

void SaleWindow::clearHeader() {
    m_customer.clear();
}

void SaleWindow::showHeader(const TicketHeader& header) {
    // Passes the stored header, so the customer boxes can show what the sale holds.
    m_customer.show(ctx().db, ctx().dialogs, config().kind.buyerTable, header.custNo, &header);
}

void SaleWindow::fillHeader(TicketHeader* header) const {
    // The code is always copied from the box; the name and identity number are copied only when a
    // customer has been picked, otherwise the header keeps what it already holds.
    header->custNo = m_customer.code()->text();
    // The name and both columns of the identity number are taken when the
    // customer is picked: an edit that keeps the customer keeps what the sale
    // was issued to, whatever the register says now.
    if (const std::optional<TicketBuyer>& picked = m_customer.picked()) {
        header->custName = picked->name;
        // custOwner also gets the identity number, so both columns agree.
        header->custOwner = picked->card;
        header->custCard = picked->card;
    }
    // A sale has no examination.
    header->damage.clear();
    header->sickness.clear();
    header->sickGroup.clear();
    header->rem.clear();
    header->rem2.clear();
}

void SaleWindow::applyOwnStates(const TicketButtonStates& states) {
    // Guarded because the button is only created by buildHeader.
    if (m_customerSearch)
        m_customerSearch->setEnabled(states.entryTools);
}

void SaleWindow::addStarted() {
    // A new sale starts at the customer search.
    openCustomerSearch();
}

void SaleWindow::editStarted() {
    m_customer.code()->setFocus(Qt::OtherFocusReason);
}

void SaleWindow::cancelPages() {
    if (!mainPageShown())
        showMainPage();
}

void SaleWindow::totalsChanged(const TicketTotals& totals) {
    // Formatted with the totals bar's mask, so both show the same figure.
    m_total->setText(FormatMask(totals.total, TicketTotalsBar::kMask));
}

DrugLabelSubject SaleWindow::labelSubject() const {
    return {m_customer.code()->text(), m_customer.name()->text(), m_customer.ageYears()};
}

void SaleWindow::openCustomerSearch() {
    // In Normal mode, when no add or edit is under way, the button does nothing and the customer
    // cannot change.
    if (mode() == TicketMode::Normal)
        return;
    showPage(m_customerPage);
    m_customerPage->start(CustomerSearchKind::Name);
}

void SaleWindow::takeCustomer() {
    // Read before the page is left; an empty code means nothing was taken, and the customer stays
    // as it was.
    const QString code = m_customerPage->currentCode();
    showMainPage();
    if (code.isEmpty())
        return;
    // The whole customer is shown, so a customer changed while editing never
    // stands beside the details of the one before.
    const TicketBuyer customer =
        m_customer.show(ctx().db, ctx().dialogs, config().kind.buyerTable, code, nullptr);
    // The customer's credit goes into the credit box, and the due date is recomputed from it.
    creditEdit()->setText(customer.credit);
    recomputeDueDate();
    // Continues the Enter chain at the employee.
    sellerCombo()->setFocus(Qt::OtherFocusReason);
}

void SaleWindow::cancelCustomerSearch() {
    showMainPage();
    m_customer.clearAge();
}

std::optional<ReportDocument> SaleWindow::voucherDocument(const TicketSettings& settings) {
    // The layout is checked first, so an unknown paper choice costs no database read.
    const std::optional<SaleReceiptLayout> layout = SaleReceiptLayoutOf(settings.paper);
    if (!layout)
        return std::nullopt;
    SaleReceipt receipt;
    bool found = false;
    QString error;
    // Reads the sale by the number shown, so it prints what is stored, not what the boxes hold
    // while editing.
    const bool ok = ReadSaleReceipt(ctx().db, shownHeader().servNo, &receipt, &found, &error);
    if (!receiptRead(ok, found, error))
        return std::nullopt;
    addWindowParts(&receipt);
    return SaleReceiptDocument(*layout, receipt);
}

} // namespace velmora
