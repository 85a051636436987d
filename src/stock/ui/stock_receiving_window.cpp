/*
 * Runs the stock receiving window for one purchase series. A stacked widget holds a main page and
 * two search pages: the main page shows one stored receipt's header, totals and lines, and the
 * search pages pick a supplier or a receipt. The receipt numbers in m_keys and the position
 * m_index decide what is shown. showReceipt reads the header, lines and supplier address again
 * each time, but only in the Normal header state. Add and Edit switch the header into an editing
 * state, where the supplier lookup, due date and totals update as the user types; Save and Cancel
 * set Normal first and then reload the list. The settings loaded on first show decide the mode and
 * which boxes are visible, and applyState sets the buttons from both the header's state and the
 * lines pane's state.
 */
#include "stock/ui/stock_receiving_window.h"

#include "common/number_mask.h"
#include "common/thai_text.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/schema.h"
#include "print/ui/report_preview.h"
#include "stock/goods_in_document.h"
#include "stock/ui/receipt_lines_pane.h"
#include "stock/ui/receipt_search_page.h"
#include "stock/ui/stock_grid.h"
#include "stock/ui/supplier_search_page.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Pattern handed to FormatMask for all four amounts in the totals strip.
const QString kMoneyMask = QStringLiteral("##,###,##0.00");

// Built like the other line edits but read-only; used for the boxes that only code fills: supplier
// name, address, contact, voucher and due date.
QLineEdit* readOnlyBox(const QString& objectName, QWidget* parent, int maxLength) {
    QLineEdit* box = MakeLineEdit(objectName, parent, maxLength);
    box->setReadOnly(true);
    return box;
}

// Stands the drop-down on `text`, adding it when a stored value is not one of its items.
void setComboText(QComboBox* combo, const QString& text) {
    // Example: a receipt stored with a term that is not in the list has that text appended as the
    // last item and selected, so the box shows the stored text instead of falling back to the
    // blank item.
    int at = combo->findText(text);
    if (at < 0) {
        combo->addItem(text);
        at = combo->count() - 1;
    }
    combo->setCurrentIndex(at);
}

} // namespace

StockReceivingWindow::StockReceivingWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TInstock"));
    auto* root = new QVBoxLayout(this);
    // The search pages take the main page's place in the same space, and each one switches back to
    // the main page when it is done.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("receivingPages"));
    root->addWidget(m_pages, 1);

    m_mainPage = new QWidget(m_pages);
    m_mainPage->setObjectName(QStringLiteral("mainPage"));
    auto* main = new QVBoxLayout(m_mainPage);
    main->setContentsMargins(0, 0, 0, 0);
    m_headerPanel = makeHeaderPanel();
    main->addWidget(m_headerPanel);
    main->addWidget(makeTotals());
    m_linesPane = new ReceiptLinesPane(ctx, m_mainPage);
    main->addWidget(m_linesPane, 1);
    m_pages->addWidget(m_mainPage);

    m_supplierSearch = new SupplierSearchPage(m_pages);
    m_pages->addWidget(m_supplierSearch);
    // The receipt search reads its own rows in the order column it asks for, always for the series
    // head of the loaded settings; a read failure is reported and the list is returned as it
    // stands.
    m_receiptSearch = new ReceiptSearchPage(
        [this](const QString& order) {
            QList<ListRow> rows;
            QString error;
            if (!ReceiptStore(m_ctx.db).receipts(m_settings.head(), order, &rows, &error))
                m_ctx.dialogs.error(error);
            return rows;
        },
        m_pages);
    m_pages->addWidget(m_receiptSearch);

    m_toolbar = makeToolbar();
    root->addWidget(m_toolbar);

    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setSingleShot(true);
    m_noticeTimer->setInterval(500);
    // m_notice already exists here because makeTotals ran above; since notice restarts this
    // single-shot timer, a message clears 500 ms after the latest one.
    connect(m_noticeTimer, &QTimer::timeout, m_notice, &QLabel::clear);

    connect(m_linesPane, &ReceiptLinesPane::lineStateChanged, this,
            &StockReceivingWindow::applyState);
    // Saving lines in the pane can change the stored totals, so the same receipt is read again;
    // showReceipt skips this while the header is being added or edited.
    connect(m_linesPane, &ReceiptLinesPane::linesChanged, this, [this] { showReceipt(m_index); });
    connect(m_linesPane, &ReceiptLinesPane::noticeRequested, this, &StockReceivingWindow::notice);
    // Once the panel's layout has settled.
    connect(m_linesPane, &ReceiptLinesPane::panelsChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { FitWindowFrame(this); }); });
    connect(m_supplierSearch, &SupplierSearchPage::useRequested, this,
            &StockReceivingWindow::useSupplier);
    connect(m_supplierSearch, &SupplierSearchPage::cancelled, this, [this] {
        m_pages->setCurrentWidget(m_mainPage);
        m_supplierCode->setFocus(Qt::OtherFocusReason);
    });
    connect(m_receiptSearch, &ReceiptSearchPage::backRequested, this, [this](const QString& invNo) {
        m_pages->setCurrentWidget(m_mainPage);
        const int at = m_keys.indexOf(invNo);
        // Stands on the receipt picked in the search, or stays on the current one when that number
        // is not in the loaded list.
        showReceipt(at >= 0 ? at : m_index);
    });
    // With no keys yet, m_index is -1, so only browsing buttons that need no receipt are enabled
    // until open loads the data.
    applyState();
}

StockReceivingWindow::~StockReceivingWindow() = default;

QWidget* StockReceivingWindow::makeHeaderPanel() {
    auto* panel = new QGroupBox(m_mainPage);
    panel->setObjectName(QStringLiteral("headerPanel"));
    auto* grid = new QGridLayout(panel);
    m_supplierCode = MakeLineEdit(QStringLiteral("supplierCodeEdit"), panel, 13);
    // Enter in this box is handled by eventFilter, which looks the supplier up.
    m_supplierCode->installEventFilter(this);
    m_supplierFind = MakeButton(QStringLiteral("ค้น"), QStringLiteral("supplierFindButton"), panel);
    m_supplierName = readOnlyBox(QStringLiteral("supplierNameEdit"), panel, 100);
    m_address1 = readOnlyBox(QStringLiteral("address1Edit"), panel, 80);
    m_address2 = readOnlyBox(QStringLiteral("address2Edit"), panel, 80);
    m_province = readOnlyBox(QStringLiteral("provinceEdit"), panel, 80);
    m_postcode = readOnlyBox(QStringLiteral("postcodeEdit"), panel, 5);
    m_tel = readOnlyBox(QStringLiteral("telEdit"), panel, 25);
    m_fax = readOnlyBox(QStringLiteral("faxEdit"), panel, 25);
    m_voucher = readOnlyBox(QStringLiteral("voucherEdit"), panel, 11);
    m_date = MakeLineEdit(QStringLiteral("dateEdit"), panel, 10);
    // The blank first item lets clearHeader's index 0 mean that no term is chosen.
    m_term =
        MakeCombo(QStringLiteral("termCombo"), QStringList{QString()} + PaymentTermTexts(), panel);
    m_dueDate = readOnlyBox(QStringLiteral("dueDateEdit"), panel, 10);
    m_employee = MakeCombo(QStringLiteral("employeeCombo"), {}, panel);
    // The length limit is whatever ColumnWidth reports for the ref_order column of order0.
    m_reference = MakeLineEdit(QStringLiteral("referenceEdit"), panel,
                               ColumnWidth(QStringLiteral("order0"), QStringLiteral("ref_order")));
    m_billDiscount = MakeLineEdit(QStringLiteral("billDiscountEdit"), panel, 15);
    m_businessPicture = new QLabel(panel);
    m_businessPicture->setObjectName(QStringLiteral("businessPictureLabel"));
    m_headerIndicator = MakeStateIndicator(QStringLiteral("headerStateLabel"), panel);

    const auto label = [panel](const QString& text, const QString& name = QString()) {
        auto* l = new QLabel(text, panel);
        l->setObjectName(name);
        return l;
    };
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_supplierCode);
    codeRow->addWidget(m_supplierFind);
    codeRow->addStretch(1);
    grid->addWidget(label(QStringLiteral("รหัสผู้ขาย"), QStringLiteral("supplierCodeLabel")), 0, 0);
    grid->addLayout(codeRow, 0, 1);
    grid->addWidget(label(QStringLiteral("ชื่อผู้ขาย"), QStringLiteral("supplierNameLabel")), 1, 0);
    grid->addWidget(m_supplierName, 1, 1);
    grid->addWidget(m_address1, 2, 1);
    grid->addWidget(m_address2, 3, 1);
    grid->addWidget(m_province, 4, 1);
    auto* contact = new QHBoxLayout;
    contact->addWidget(label(QStringLiteral("รหัสไปรษณีย์")));
    contact->addWidget(m_postcode);
    contact->addWidget(label(QStringLiteral("โทร. / Fax")));
    contact->addWidget(m_tel);
    contact->addWidget(m_fax);
    grid->addLayout(contact, 5, 1);

    auto* right = new QGridLayout;
    const QList<QPair<QLabel*, QWidget*>> rows = {
        {label(QStringLiteral("ใบสำคัญเลขที่")), m_voucher},
        {label(QStringLiteral("วันที่")), m_date},
        {label(QStringLiteral("การชำระเงิน")), m_term},
        {label(QStringLiteral("วันครบชำระ")), m_dueDate},
        {label(QStringLiteral("พนักงาน"), QStringLiteral("employeeLabel")), m_employee},
        {label(QStringLiteral("อ้างถึง"), QStringLiteral("referenceLabel")), m_reference},
        {label(QStringLiteral("ส่วนลดรวม (บาท)"), QStringLiteral("billDiscountLabel")),
         m_billDiscount},
    };
    for (int i = 0; i < rows.size(); ++i) {
        right->addWidget(rows.at(i).first, i, 0);
        right->addWidget(rows.at(i).second, i, 1);
    }
    // The last row is the bill discount; its label and box are shown or hidden together by the
    // mode in open.
    m_discountWidgets = {rows.last().first, m_billDiscount};
    right->addWidget(m_headerIndicator, 0, 2);
    grid->addLayout(right, 0, 2, 6, 1);
    grid->addWidget(m_businessPicture, 0, 3, 6, 1);
    grid->setColumnStretch(1, 1);

    MoveFocusOnEnter({m_date, m_term, m_employee, m_reference, m_billDiscount});
    // Filters installed later see the key first: with the discount hidden,
    // Enter in the reference goes to save itself.
    m_reference->installEventFilter(this);
    m_billDiscount->installEventFilter(this);
    connect(m_supplierFind, &QPushButton::clicked, this, &StockReceivingWindow::openSupplierSearch);
    // Another code typed is not the supplier taken until Enter takes it.
    connect(m_supplierCode, &QLineEdit::textEdited, this, [this] { m_supplier.reset(); });
    // The due date follows both the date, once editing is finished, and the term; updateDueDate
    // returns early while browsing, so showing a stored receipt keeps its stored due date.
    connect(m_date, &QLineEdit::editingFinished, this, &StockReceivingWindow::updateDueDate);
    connect(m_term, &QComboBox::currentIndexChanged, this, &StockReceivingWindow::updateDueDate);
    // The totals follow each keystroke in the discount box, but only while adding or editing.
    connect(m_billDiscount, &QLineEdit::textEdited, this, &StockReceivingWindow::updateNewTotals);
    return panel;
}

QWidget* StockReceivingWindow::makeTotals() {
    auto* strip = new QWidget(m_mainPage);
    strip->setObjectName(QStringLiteral("totalsStrip"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    const auto amount = [strip, row](const QString& caption, const QString& name) {
        auto* c = new QLabel(caption, strip);
        auto* v = new QLabel(strip);
        v->setObjectName(name);
        v->setMinimumWidth(90);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setFrameShape(QFrame::StyledPanel);
        row->addWidget(c);
        row->addWidget(v);
        // Returns the caption and the value label as a pair, so the tax pair can be hidden as one.
        return std::make_pair(c, v);
    };
    m_notice = new QLabel(strip);
    m_notice->setObjectName(QStringLiteral("noticeLabel"));
    row->addWidget(m_notice, 1);
    m_total = amount(QStringLiteral("รวม"), QStringLiteral("totalLabel")).second;
    m_discount = amount(QStringLiteral("ส่วนลดรวม"), QStringLiteral("discountTotalLabel")).second;
    const auto tax = amount(QStringLiteral("ภาษี"), QStringLiteral("taxLabel"));
    m_tax = tax.second;
    m_taxWidgets = {tax.first, tax.second};
    m_sumTotal = amount(QStringLiteral("รวมสุทธิ"), QStringLiteral("sumTotalLabel")).second;
    return strip;
}

QWidget* StockReceivingWindow::makeToolbar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("toolbar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_add = MakeButton(QStringLiteral("เ&พิ่ม"), QStringLiteral("addButton"), bar);
    m_edit = MakeButton(QStringLiteral("แ&ก้ไข"), QStringLiteral("editButton"), bar);
    m_delete = MakeButton(QStringLiteral("&ลบ"), QStringLiteral("deleteButton"), bar);
    m_save = MakeButton(QStringLiteral("บัน&ทึก"), QStringLiteral("saveButton"), bar, true);
    m_cancel = MakeButton(QStringLiteral("ไ&ม่บันทึก"), QStringLiteral("cancelButton"), bar);
    m_cancel->setToolTip(QStringLiteral("ยกเลิก"));
    m_search = MakeButton(QStringLiteral("ค้นหา"), QStringLiteral("searchButton"), bar);
    m_search->setToolTip(QStringLiteral("ค้นหา"));
    m_print = MakeButton(QStringLiteral("ใบนำเข้า"), QStringLiteral("printButton"), bar);
    m_close = MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeButton"), bar);
    m_close->setToolTip(QStringLiteral("เลิกการทำงาน"));
    for (QPushButton* b : {m_add, m_edit, m_delete, m_save, m_cancel, m_search, m_print, m_close})
        row->addWidget(b);
    row->addStretch(1);
    const QList<QPair<QString, QString>> moves = {
        {QStringLiteral("|<"), QStringLiteral("firstButton")},
        {QStringLiteral("<"), QStringLiteral("previousButton")},
        {QStringLiteral(">"), QStringLiteral("nextButton")},
        {QStringLiteral(">|"), QStringLiteral("lastButton")},
    };
    // m_navigator keeps the order first, previous, next, last, and the connects below rely on
    // these indexes.
    for (const auto& [caption, name] : moves) {
        m_navigator << MakeButton(caption, name, bar);
        row->addWidget(m_navigator.last());
    }
    connect(m_navigator.at(0), &QPushButton::clicked, this, [this] { showReceipt(0); });
    // Previous and next stop at the ends of the list: at index 0, previous shows 0 again; on the
    // last of 5 receipts, next shows index 4 again.
    connect(m_navigator.at(1), &QPushButton::clicked, this,
            [this] { showReceipt(qMax(0, m_index - 1)); });
    connect(m_navigator.at(2), &QPushButton::clicked, this,
            [this] { showReceipt(qMin(int(m_keys.size()) - 1, m_index + 1)); });
    connect(m_navigator.at(3), &QPushButton::clicked, this,
            [this] { showReceipt(int(m_keys.size()) - 1); });
    connect(m_add, &QPushButton::clicked, this, &StockReceivingWindow::onAdd);
    connect(m_edit, &QPushButton::clicked, this, &StockReceivingWindow::onEdit);
    connect(m_delete, &QPushButton::clicked, this, &StockReceivingWindow::onDelete);
    connect(m_save, &QPushButton::clicked, this, &StockReceivingWindow::onSave);
    connect(m_cancel, &QPushButton::clicked, this, &StockReceivingWindow::onCancel);
    connect(m_search, &QPushButton::clicked, this, &StockReceivingWindow::onSearch);
    connect(m_print, &QPushButton::clicked, this, &StockReceivingWindow::onPrint);
    connect(m_close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    return bar;
}

void StockReceivingWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // open runs only on the first show, so showing the window again does not reload the settings
    // or the list.
    if (m_opened)
        return;
    m_opened = true;
    open();
}

void StockReceivingWindow::open() {
    // The pages and the toolbar wait for what they show.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pages->hide();
    m_toolbar->hide();
    QString error;
    // A failed load is reported, and opening goes on with whatever m_settings holds.
    if (!LoadPurchaseSettings(m_ctx.db, &m_settings, &error))
        m_ctx.dialogs.error(error);
    // The mode is also stored in the shared session.
    m_ctx.session.document_mode = int(m_settings.mode);
    setWindowTitle(m_settings.caption());
    // Flat mode shows the bill discount and hides the tax; any other mode does the reverse.
    const bool flat = m_settings.mode == PurchaseMode::Flat;
    for (QWidget* w : m_discountWidgets)
        w->setVisible(flat);
    for (QWidget* w : m_taxWidgets)
        w->setVisible(!flat);
    const QPixmap business(m_ctx.session.dataFile(QStringLiteral("business.jpg")));
    // A missing or unreadable picture leaves the label empty; otherwise the picture is scaled to
    // 120 pixels high, keeping its aspect ratio.
    if (!business.isNull())
        m_businessPicture->setPixmap(business.scaledToHeight(120, Qt::SmoothTransformation));
    QStringList employees;
    if (!ReceiptStore(m_ctx.db).employees(&employees, &error))
        m_ctx.dialogs.error(error);
    // The blank first item matches clearHeader's index 0.
    m_employee->addItems(QStringList{QString()} + employees);
    m_linesPane->setMode(m_settings.mode);
    m_linesPane->setAuthority(LineEditAuthority(m_ctx.session.user_level));
    // Changing or deleting a receipt is for levels 1 to 3 only.
    const bool senior = m_ctx.session.user_level >= 1 && m_ctx.session.user_level <= 3;
    m_edit->setVisible(senior);
    m_delete->setVisible(senior);
    // Stands on the last receipt of the series, or on none when the series has no receipts.
    reloadList();
    m_pages->show();
    m_toolbar->show();
    QApplication::restoreOverrideCursor();
}

StockReceivingWindow::State StockReceivingWindow::lineState() const {
    return m_linesPane->lineState();
}

const LineEditAuthority& StockReceivingWindow::lineAuthority() const {
    return m_linesPane->authority();
}

QString StockReceivingWindow::currentVoucher() const {
    return m_index >= 0 ? m_keys.at(m_index) : QString();
}

bool StockReceivingWindow::reloadList(const QString& invNo) {
    QList<ListRow> rows;
    QString error;
    // The list is always read in inv_no order, so its last entry is the receipt that reloadList
    // falls back to.
    if (!ReceiptStore(m_ctx.db).receipts(m_settings.head(), QStringLiteral("inv_no"), &rows,
                                         &error))
        m_ctx.dialogs.error(error);
    m_keys.clear();
    for (const ListRow& r : rows)
        m_keys << r.key;
    // Example: with keys A, B, C, both reloadList() and reloadList("X") show C (index 2), but the
    // second returns false; reloadList("B") shows index 1 and returns true. With no keys, at is -1
    // and nothing is shown.
    const int at = invNo.isEmpty() ? int(m_keys.size()) - 1 : int(m_keys.indexOf(invNo));
    showReceipt(at >= 0 ? at : int(m_keys.size()) - 1);
    return invNo.isEmpty() || at >= 0;
}

void StockReceivingWindow::showReceipt(int index) {
    // While adding or editing, the boxes hold the user's input, so nothing is reloaded; onSave and
    // onCancel set Normal before reloading for this reason.
    if (m_state != State::Normal)
        return;
    // Any index out of range, including -1 from an empty list, clears everything and leaves no
    // receipt shown.
    m_index = index >= 0 && index < m_keys.size() ? index : -1;
    clearHeader();
    m_shown = ReceiptHeader();
    m_lines.clear();
    if (m_index >= 0) {
        ReceiptStore store(m_ctx.db);
        bool found = false;
        QString error;
        // The lines are read only after the header read succeeds; either failure is reported, and
        // the boxes are still filled from what m_shown holds.
        if (!store.header(m_keys.at(m_index), &m_shown, &found, &error) ||
            !store.lines(m_shown.invNo, &m_lines, &error))
            m_ctx.dialogs.error(error);
        m_voucher->setText(m_shown.invNo);
        m_supplierCode->setText(m_shown.custNo);
        m_supplierName->setText(m_shown.custName);
        m_date->setText(m_shown.date);
        setComboText(m_term, m_shown.term);
        m_dueDate->setText(m_shown.dueDate);
        setComboText(m_employee, m_shown.employee);
        m_reference->setText(m_shown.reference);
        m_billDiscount->setText(NumberBoxText(m_shown.discount));
        std::optional<ReceiptSupplier> supplier;
        // The address boxes show the supplier record currently stored for the receipt's code; when
        // no supplier is found, they are cleared.
        store.supplier(m_shown.custNo, &supplier, &error);
        showSupplierAddress(supplier);
        // These are the stored totals; they are only recomputed while adding or editing.
        showTotals({m_shown.total, m_shown.discount, m_shown.tax, m_shown.sumTotal});
    }
    // Also called when no receipt is shown, with an empty number and no lines, so the pane is
    // cleared.
    m_linesPane->showLines(m_shown.invNo, m_lines);
    applyState();
}

void StockReceivingWindow::showTotals(const ReceiptTotals& t) {
    m_total->setText(FormatMask(t.total, kMoneyMask));
    m_discount->setText(FormatMask(t.discount, kMoneyMask));
    m_tax->setText(FormatMask(t.tax, kMoneyMask));
    m_sumTotal->setText(FormatMask(t.sumTotal, kMoneyMask));
}

void StockReceivingWindow::showSupplierAddress(const std::optional<ReceiptSupplier>& s) {
    m_address1->setText(s ? s->address1 : QString());
    m_address2->setText(s ? s->address2 : QString());
    // The province box shows the supplier's address4 field.
    m_province->setText(s ? s->address4 : QString());
    m_postcode->setText(s ? s->zip : QString());
    m_tel->setText(s ? s->tel : QString());
    m_fax->setText(s ? s->fax : QString());
}

void StockReceivingWindow::clearHeader() {
    for (QLineEdit* box : {m_supplierCode, m_supplierName, m_voucher, m_date, m_dueDate,
                           m_reference, m_billDiscount})
        box->clear();
    showSupplierAddress(std::nullopt);
    m_term->setCurrentIndex(0);
    m_employee->setCurrentIndex(0);
    showTotals({});
}

void StockReceivingWindow::applyState() {
    const bool normal = m_state == State::Normal;
    // panel is true while the lines pane is adding or editing a line; browsing needs both the
    // header and the pane to be at rest.
    const bool panel = m_linesPane->lineState() != State::Normal;
    const bool browsing = normal && !panel;
    const bool shown = m_index >= 0;
    for (QPushButton* b : {m_add, m_search, m_close})
        b->setEnabled(browsing);
    // Edit, delete and print also need a receipt on screen.
    for (QPushButton* b : {m_edit, m_delete, m_print})
        b->setEnabled(browsing && shown);
    for (QPushButton* b : m_navigator)
        b->setEnabled(browsing && m_keys.size() > 1);
    for (QWidget* w : {static_cast<QWidget*>(m_save), static_cast<QWidget*>(m_cancel),
                       static_cast<QWidget*>(m_supplierFind)})
        w->setEnabled(!normal);
    SetBoxesWritable({m_supplierCode, m_date, m_reference, m_billDiscount, m_term, m_employee},
                     !normal);
    // The pane's line buttons are shown only while the header is in the Normal state.
    m_linesPane->setButtonsShown(normal);
    // The open line panel takes the header's room, as the ticket windows do,
    // so that it and its OK button stay on a clinic's screen.
    m_headerPanel->setVisible(!panel);
    SetStateIndicator(m_headerIndicator, m_state);
}

void StockReceivingWindow::setState(State state) {
    m_state = state;
    applyState();
}

void StockReceivingWindow::notice(const QString& text) {
    m_notice->setText(text);
    m_noticeTimer->start();
}

void StockReceivingWindow::onAdd() {
    // The state is set first, so the boxes become writable and updateNewTotals below computes
    // instead of returning early.
    setState(State::Add);
    clearHeader();
    m_supplier.reset();
    m_lines.clear();
    m_linesPane->showLines(QString(), m_lines);
    // Never stored: the receipt takes its number when it is saved.
    m_voucher->setText(QStringLiteral("TEMP") +
                       QString::number(QRandomGenerator::global()->bounded(999999)));
    m_date->setText(DateToThaiText(QDate::currentDate()));
    m_billDiscount->setText(QStringLiteral("0"));
    // With no lines and a zero discount, this shows the totals of an empty receipt.
    updateNewTotals();
    m_supplierCode->setFocus(Qt::OtherFocusReason);
}

void StockReceivingWindow::onEdit() {
    // Nothing to edit when no receipt is shown; applyState also disables the button then.
    if (m_index < 0)
        return;
    // The stored supplier is the one taken until another is.
    ReceiptSupplier s;
    // Only the code, name, card and birth are copied; the address boxes keep what showReceipt put
    // there.
    s.code = m_shown.custNo;
    s.name = m_shown.custName;
    s.card = m_shown.custCard;
    s.birth = m_shown.custBirth;
    m_supplier = s;
    setState(State::Edit);
    m_supplierCode->setFocus(Qt::OtherFocusReason);
}

ReceiptHeader StockReceivingWindow::headerFromBoxes() const {
    ReceiptHeader h;
    // Only an edit keeps the shown number; a new header goes with an empty number, and the saved
    // result's invNo gives the number it was stored under.
    h.invNo = m_state == State::Edit ? m_shown.invNo : QString();
    h.date = m_date->text();
    // Without a taken supplier (none chosen yet, or the code was retyped without pressing Enter),
    // the supplier fields stay empty.
    if (m_supplier) {
        h.custNo = m_supplier->code;
        h.custName = m_supplier->name;
        h.custCard = m_supplier->card;
        h.custBirth = m_supplier->birth;
    }
    h.term = m_term->currentText();
    h.employee = m_employee->currentText();
    h.reference = m_reference->text();
    // Text that does not read as a number counts as 0 here; the raw text also goes to checkHeader
    // at the same time.
    h.billDiscount = ReadNumber(m_billDiscount->text()).value_or(0);
    return h;
}

void StockReceivingWindow::onSave() {
    const bool adding = m_state == State::Add;
    ReceiptPosting posting(m_ctx.db, m_settings);
    const ReceiptHeader header = headerFromBoxes();
    const ReceiptResult check = posting.checkHeader(header, m_billDiscount->text());
    if (!check.ok) {
        for (const QString& message : check.messages)
            m_ctx.dialogs.warning(message);
        // Only a failure on the term moves focus; other failures just show their messages.
        if (check.focus == QLatin1String("term"))
            m_term->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The first-number question comes before the save's lock is taken.
    QString firstRunning;
    if (adding) {
        bool needs = false;
        QString error;
        // When the series cannot be checked, two warnings are shown and nothing is saved.
        if (!SeriesNeedsFirstNumber(m_ctx.db, m_settings.series(), &needs, &error)) {
            m_ctx.dialogs.warning(kVoucherNotNowMessage);
            m_ctx.dialogs.warning(receipt_text::kCannotSave);
            return;
        }
        if (needs) {
            const std::optional<QString> first = AskFirstRunningNumber(m_ctx.dialogs);
            // No answer stops the save with the cannot-save warning.
            if (!first) {
                m_ctx.dialogs.warning(receipt_text::kCannotSave);
                return;
            }
            firstRunning = *first;
        }
    }
    const ReceiptResult saved = posting.saveHeader(adding, header, firstRunning);
    if (!saved.ok) {
        ShowReceiptRefusal(m_ctx.dialogs, m_ctx.db, saved);
        return;
    }
    // Set back to Normal before reloading, since showReceipt does nothing in any other state.
    setState(State::Normal);
    m_supplier.reset();
    // Reloads and stands on the saved number; when that number is not in the series, the last
    // receipt is shown and the not-found message follows.
    if (!reloadList(saved.invNo))
        m_ctx.dialogs.information(ticket_text::kNotFound);
}

void StockReceivingWindow::onCancel() {
    setState(State::Normal);
    m_supplier.reset();
    reloadList();
}

void StockReceivingWindow::onDelete() {
    // The delete asks twice: once before the line check, and again only after the check passes.
    if (m_index < 0 || !m_ctx.dialogs.question(receipt_text::kDeleteQuestion))
        return;
    ReceiptPosting posting(m_ctx.db, m_settings);
    bool has = false;
    QString error;
    // A failure to find out whether lines exist is reported as the locked-line failure and stops
    // the delete.
    if (!posting.hasLines(m_shown.invNo, &has, &error)) {
        ShowFailure(m_ctx.dialogs, m_ctx.db, ticket_text::kLineLocked);
        return;
    }
    // A receipt that still has lines is never deleted here.
    if (has) {
        m_ctx.dialogs.warning(receipt_text::kHasLines);
        return;
    }
    if (!m_ctx.dialogs.question(receipt_text::kDeleteAgain))
        return;
    const ReceiptResult r = posting.deleteReceipt(m_shown.invNo);
    if (!r.ok) {
        ShowReceiptRefusal(m_ctx.dialogs, m_ctx.db, r);
        return;
    }
    notice(receipt_text::kDeleted);
    // With no number given, reloadList stands on the last receipt of the series.
    reloadList();
    // The counters were rebuilt in the same save.
    QTimer::singleShot(500, this, [this] { notice(receipt_text::kRenumbered); });
}

void StockReceivingWindow::onSearch() {
    m_pages->setCurrentWidget(m_receiptSearch);
    m_receiptSearch->start();
}

void StockReceivingWindow::onPrint() {
    if (m_index < 0)
        return;
    GoodsInData data;
    QString error;
    // A failed read with an empty error message shows nothing and prints nothing.
    if (!ReadGoodsInData(m_ctx.db, m_ctx.session, currentVoucher(), m_settings.mode, &data,
                         &error)) {
        if (!error.isEmpty())
            m_ctx.dialogs.error(error);
        return;
    }
    const ReportDocument document = GoodsInDocument(data);
    // A preview function set through setPreview gets the document instead of the modal preview.
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
}

void StockReceivingWindow::onSupplierEnter() {
    // In the Normal state, Enter in the code box is still consumed by eventFilter but does
    // nothing.
    if (m_state == State::Normal)
        return;
    const QString code = m_supplierCode->text();
    if (code.isEmpty()) {
        openSupplierSearch();
        return;
    }
    // A lone "+" is left as typed: no lookup and no search.
    if (code == QLatin1String("+"))
        return;
    useSupplier(true, code);
}

void StockReceivingWindow::openSupplierSearch() {
    QList<ListRow> rows;
    QString error;
    if (!ReceiptStore(m_ctx.db).suppliers(&rows, &error))
        m_ctx.dialogs.error(error);
    // The search page opens even after a failed read, with whatever rows were returned.
    m_pages->setCurrentWidget(m_supplierSearch);
    m_supplierSearch->start(rows);
}

void StockReceivingWindow::useSupplier(bool byCode, const QString& text) {
    std::optional<ReceiptSupplier> supplier;
    QString error;
    ReceiptStore store(m_ctx.db);
    // byCode chooses between the lookup by code, which Enter in the code box uses, and the lookup
    // by the text the search page sends.
    if (byCode ? !store.supplier(text, &supplier, &error)
               : !store.supplierByName(text, &supplier, &error))
        m_ctx.dialogs.error(error);
    // The main page comes back in both cases, before the result is acted on.
    m_pages->setCurrentWidget(m_mainPage);
    // When nothing is found, the code box is emptied and no supplier stays taken, so the next
    // Enter on the empty box opens the search.
    if (!supplier) {
        m_ctx.dialogs.warning(receipt_text::kSupplierNotFound);
        m_supplierCode->clear();
        m_supplier.reset();
        m_supplierCode->setFocus(Qt::OtherFocusReason);
        return;
    }
    takeSupplier(*supplier);
}

void StockReceivingWindow::takeSupplier(const ReceiptSupplier& s) {
    m_supplier = s;
    m_supplierCode->setText(s.code);
    m_supplierName->setText(s.name);
    showSupplierAddress(s);
    setComboText(m_term, s.term);
    // The supplier's own discount is used only in flat mode; any other mode starts at 0.
    m_billDiscount->setText(
        NumberBoxText(m_settings.mode == PurchaseMode::Flat ? s.discount : 0.0));
    // Only a new receipt loses its reference when the supplier changes; an edit keeps it.
    if (m_state == State::Add)
        m_reference->clear();
    updateDueDate();
    updateNewTotals();
    m_employee->setFocus(Qt::OtherFocusReason);
}

void StockReceivingWindow::updateDueDate() {
    // Browsing never recomputes the due date, so the term changes that showReceipt and clearHeader
    // make in code leave the stored due date alone.
    if (m_state == State::Normal)
        return;
    m_dueDate->setText(PaymentDueDate(m_date->text(), m_term->currentText()));
}

void StockReceivingWindow::updateNewTotals() {
    if (m_state == State::Normal)
        return;
    const double discount = ReadNumber(m_billDiscount->text()).value_or(0);
    // The totals come from m_lines: empty for a new receipt, and the shown receipt's lines during
    // an edit.
    showTotals(ComputeReceiptTotals(m_lines, m_settings.mode, discount));
}

bool StockReceivingWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!IsEnterPress(event))
        return QWidget::eventFilter(watched, event);
    // Enter in the supplier code box is always consumed, whatever the state.
    if (watched == m_supplierCode) {
        onSupplierEnter();
        return true;
    }
    // The reference counts as the last box only when the discount box is hidden, that is, outside
    // flat mode.
    const bool lastBox =
        watched == m_billDiscount || (watched == m_reference && m_billDiscount->isHidden());
    // While browsing, Enter in these boxes passes on unchanged.
    if (lastBox && m_state != State::Normal) {
        m_save->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
