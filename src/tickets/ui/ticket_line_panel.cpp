/*
 * Lets the user pick one product from a list searchable by code or name, then enter quantity,
 * price, tax and discount for one ticket line. startAdd() or startEdit() opens the panel in a
 * mode. A click, or Enter on the search box or list, takes the highlighted product through take(),
 * which fills m_taken and the boxes. On saveRequested the window reads line() and edited(), and it
 * calls finish() to close. The product list is read on first use and again only on refresh or a
 * change of search column.
 */
#include "tickets/ui/ticket_line_panel.h"

#include "common/dialogs.h"
#include "common/thai_text.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "tickets/stock_rule.h"
#include "tickets/ticket_totals.h"
#include "tickets/ui/text_rows_model.h"
#include "tickets/ui/ticket_widgets.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Prefix of the lot label; the lot code is appended to it.
const QString kLotCaption = QStringLiteral("Lot No. : ");

// Plain decimals in the boxes: what the user types back is read as typed.
QString BoxNumber(double value) {
    // Fixed notation at the shortest exact precision: 12.5 gives "12.5" and 3 gives "3", with no
    // exponent or group separators.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

TicketLinePanel::TicketLinePanel(Database& db, const TicketStore& store, Dialogs& dialogs,
                                 QWidget* parent)
    : QWidget(parent), m_db(db), m_store(store), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("linePanel"));
    // The product list at the left, the line's boxes at the right.
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout;
    // Stretch factors 3 and 2 give the list three fifths of the width.
    columns->addLayout(layout, 3);
    auto* boxes = new QVBoxLayout;
    columns->addLayout(boxes, 2);

    auto* searchBy = new QGroupBox(QStringLiteral("ค้นหาโดย"), this);
    searchBy->setObjectName(QStringLiteral("productSearchByGroup"));
    auto* searchByRow = new QHBoxLayout(searchBy);
    m_searchBy = new QButtonGroup(this);
    const QStringList choices = {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")};
    const QStringList names = {QStringLiteral("productByCodeRadio"),
                               QStringLiteral("productByNameRadio")};
    for (int i = 0; i < choices.size(); ++i) {
        auto* radio = new QRadioButton(choices.at(i), searchBy);
        radio->setObjectName(names.at(i));
        // Search by code is the starting choice.
        radio->setChecked(i == 0);
        // Ids 0 and 1 are what loadProducts() and moveListTo() test; 1 means by name.
        m_searchBy->addButton(radio, i);
        searchByRow->addWidget(radio);
    }
    layout->addWidget(searchBy);

    auto* searchTitle = new QLabel(QStringLiteral("ข้อมูลที่ต้องการค้นหา"), this);
    m_search = MakeLineEdit(QStringLiteral("productSearchEdit"), this, 15);
    searchTitle->setBuddy(m_search);
    layout->addWidget(searchTitle);
    layout->addWidget(m_search);

    m_model = new TextRowsModel({QStringLiteral("รหัส"), QStringLiteral("ชื่อ")}, this);
    m_list = MakeRowsView(QStringLiteral("productsTable"), m_model, this);
    layout->addWidget(m_list, 1);

    m_lot = new QLabel(kLotCaption, this);
    m_lot->setObjectName(QStringLiteral("lotLabel"));
    boxes->addWidget(m_lot);

    auto* form = new QFormLayout;
    m_available = MakeLineEdit(QStringLiteral("availableEdit"), this);
    m_available->setReadOnly(true);
    m_qty = MakeLineEdit(QStringLiteral("quantityEdit"), this, 16);
    m_unit = MakeLineEdit(QStringLiteral("unitEdit"), this);
    m_unit->setReadOnly(true);
    m_price = MakeLineEdit(QStringLiteral("priceEdit"), this, 16);
    m_taxRate = MakeLineEdit(QStringLiteral("taxRateEdit"), this);
    m_taxRate->setReadOnly(true);
    m_disc = MakeLineEdit(QStringLiteral("discountEdit"), this, 8);
    form->addRow(QStringLiteral("จำนวนคงเหลือ"), m_available);
    form->addRow(QStringLiteral("จำนวนที่ใช้"), m_qty);
    form->addRow(QStringLiteral("หน่วยเรียก"), m_unit);
    form->addRow(QStringLiteral("ราคา/หน่วย"), m_price);
    form->addRow(QStringLiteral("ภาษี %"), m_taxRate);
    form->addRow(QStringLiteral("ลด %"), m_disc);
    for (QLineEdit* box : {m_available, m_qty, m_price, m_taxRate, m_disc})
        box->setAlignment(Qt::AlignRight);
    boxes->addLayout(form);

    auto* buttons = new QHBoxLayout;
    m_save = MakeButton(QStringLiteral("บัน&ทึก"), QStringLiteral("saveLineButton"), this, true);
    m_close = MakeButton(QStringLiteral("จบ&ยกเลิก"), QStringLiteral("closeLineButton"), this);
    m_refresh =
        MakeButton(QStringLiteral("Refresh"), QStringLiteral("refreshProductsButton"), this);
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);
    buttons->addStretch(1);
    buttons->addWidget(m_refresh);
    boxes->addLayout(buttons);
    boxes->addStretch(1);

    // Enter on the search box or the list is caught in eventFilter() to take the highlighted
    // product.
    m_search->installEventFilter(this);
    m_list->installEventFilter(this);
    MoveFocusOnEnter({m_qty, m_price, m_taxRate, m_disc, m_save});

    // A new column needs the list read again with the by-name flag, then a fresh match of the
    // typed text.
    connect(m_searchBy, &QButtonGroup::idClicked, this, [this] {
        loadProducts();
        moveListTo(m_search->text());
    });
    connect(m_search, &QLineEdit::textEdited, this, &TicketLinePanel::moveListTo);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& at) { listMoved(at.row()); });
    // A click takes the product at once; moving the highlight only shows its lot.
    connect(m_list, &QTableView::clicked, this, [this] { takeListProduct(); });
    connect(m_save, &QPushButton::clicked, this, &TicketLinePanel::saveRequested);
    connect(m_close, &QPushButton::clicked, this, &TicketLinePanel::closeRequested);
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        loadProducts();
        moveListTo(m_search->text());
    });
}

void TicketLinePanel::loadProducts() {
    QString error;
    // checkedId() 1 asks the store for the by-name list.
    if (!m_store.productList(m_searchBy->checkedId() == 1, &m_products, &error)) {
        m_products.clear();
        m_dialogs.error(error);
    }
    // Set even after a failure, so startAdd() and startEdit() do not retry; refresh or the
    // search-by choice reads again.
    m_productsLoaded = true;
    QList<QStringList> rows;
    rows.reserve(m_products.size());
    for (const auto& [code, name] : m_products)
        rows.append({code, name});
    // Replacing the rows may move the current row and start a product lookup per change in
    // listMoved(); the blocker stops that.
    const QSignalBlocker block(m_list->selectionModel());
    m_model->setRows(std::move(rows));
    m_list->resizeColumnToContents(0);
}

void TicketLinePanel::startAdd() {
    m_mode = TicketMode::Add;
    // A new line starts with no product and no edited line, so line() gives id 0 and take() keeps
    // no old lot.
    m_taken.reset();
    m_edited.reset();
    if (!m_productsLoaded)
        loadProducts();
    m_search->clear();
    for (QLineEdit* box : {m_available, m_qty, m_unit, m_price, m_taxRate, m_disc})
        box->clear();
    m_lot->setText(kLotCaption);
    // Clears the highlight; listMoved() then gets row -1 and leaves the lot label as set above.
    m_list->setCurrentIndex(QModelIndex());
    m_search->setFocus(Qt::OtherFocusReason);
}

void TicketLinePanel::startEdit(const TicketLine& line) {
    m_mode = TicketMode::Edit;
    // The line as it was; edited() hands this to the window and take() reuses its lot.
    m_edited = EditedLine{line.id, line.code, line.lot, line.qty};
    // The save gives the line's quantity back only where it took stock.
    m_editedTookStock = line.stkPost == 1;
    if (!m_productsLoaded)
        loadProducts();
    // The line keeps its own name, lot and price; the register gives the
    // group and whether the product counts stock.
    TicketProduct product;
    product.code = line.code;
    product.name = line.name;
    product.group = line.group;
    product.unit = line.unit;
    product.lot = line.lot;
    product.cutStock = line.cutStock;
    product.price = line.price;
    product.taxRate = line.taxRate;
    std::optional<TicketProduct> registered;
    QString error;
    // The lookup may fail with an error or find nothing with an empty error; a product gone from
    // the register keeps the line's own group and stock flag.
    if (m_store.product(line.code, &registered, &error) && registered) {
        product.group = registered->group;
        product.cutStock = registered->cutStock;
    } else if (!error.isEmpty()) {
        m_dialogs.error(error);
    }
    m_taken = product;
    m_search->setText(line.code);
    // A code not in the list leaves the highlight where it was.
    for (int r = 0; r < m_products.size(); ++r)
        if (m_products.at(r).first == line.code) {
            // The blocked highlight keeps listMoved() from writing the register's lot; the line's
            // own lot is set just below.
            const QSignalBlocker block(m_list->selectionModel());
            standOn(r);
            break;
        }
    m_lot->setText(kLotCaption + line.lot);
    m_qty->setText(BoxNumber(line.qty));
    m_price->setText(BoxNumber(line.price));
    m_taxRate->setText(BoxNumber(line.taxRate));
    m_disc->setText(BoxNumber(line.discPercent));
    m_unit->setText(line.unit);
    // Example: with 10 in stock, an edited line of 3 that took stock shows 13 available.
    showAvailable(product, m_editedTookStock ? line.qty : 0);
    focusQuantity();
}

void TicketLinePanel::finish() {
    // Back to Normal, so edited() gives nothing.
    m_mode = TicketMode::Normal;
    m_taken.reset();
    m_edited.reset();
}

void TicketLinePanel::moveListTo(const QString& text) {
    // Column 1 is the name when searching by name, else the code.
    const int column = m_searchBy->checkedId() == 1 ? 1 : 0;
    for (int r = 0; r < m_products.size(); ++r) {
        const QString& value = column == 0 ? m_products.at(r).first : m_products.at(r).second;
        // The match is a case-insensitive prefix, and the first match wins. Empty text matches the
        // first row; no match leaves the list where it was.
        if (value.startsWith(text, Qt::CaseInsensitive)) {
            standOn(r);
            return;
        }
    }
}

void TicketLinePanel::standOn(int row) {
    // Selecting the row also makes it current, which reaches listMoved() unless signals are
    // blocked.
    m_list->selectRow(row);
    m_list->scrollTo(m_model->index(row, 0));
}

int TicketLinePanel::currentRow() const {
    const QModelIndex at = m_list->currentIndex();
    // -1 when nothing is current, as after startAdd().
    return at.isValid() ? at.row() : -1;
}

QString TicketLinePanel::listCode(int row) const {
    return row >= 0 && row < m_products.size() ? m_products.at(row).first : QString();
}

void TicketLinePanel::listMoved(int row) {
    // The lot of the highlighted product, before it is taken.
    std::optional<TicketProduct> product;
    QString error;
    // Row -1 comes from a cleared highlight and skips the lookup.
    if (row >= 0 && m_store.product(listCode(row), &product, &error) && product)
        m_lot->setText(kLotCaption + product->lot);
}

void TicketLinePanel::takeListProduct() {
    const int row = currentRow();
    // With nothing highlighted, Enter or a click takes nothing.
    if (row < 0 || row >= m_products.size())
        return;
    std::optional<TicketProduct> product;
    QString error;
    if (!m_store.product(listCode(row), &product, &error)) {
        m_dialogs.error(error);
        return;
    }
    if (!product) {
        // Deleted on another computer since the list was read.
        m_dialogs.warning(ticket_text::kProductGone);
        // Reading again drops the deleted product from the list.
        loadProducts();
        return;
    }
    // The same product again keeps the edited line's own quantity available,
    // where the line took it from stock.
    const bool sameAsEdited = m_edited && m_edited->code == product->code;
    take(*product, sameAsEdited && m_editedTookStock ? m_edited->qty : 0);
}

void TicketLinePanel::take(const TicketProduct& product, double ownQty) {
    TicketProduct taken = product;
    // Taking the edited line's product again keeps that line's lot, not the register's current
    // lot.
    if (m_edited && m_edited->code == product.code)
        taken.lot = m_edited->lot;
    m_taken = taken;
    // Taken by code or by name, the box holds the code the save takes.
    m_search->setText(product.code);
    m_lot->setText(kLotCaption + taken.lot);
    m_price->setText(BoxNumber(product.price));
    // A freshly taken product starts at quantity 1 with no discount, even when it replaces an
    // edited line's product.
    m_disc->setText(QStringLiteral("0"));
    m_qty->setText(QStringLiteral("1"));
    // Under the VAT system the product's rate applies; any other system shows 0 %.
    m_taxRate->setText(BoxNumber(m_system == TaxSystem::Vat ? product.taxRate : 0.0));
    m_unit->setText(product.unit);
    showAvailable(taken, ownQty);
    focusQuantity();
}

void TicketLinePanel::showAvailable(const TicketProduct& product, double ownQty) {
    // A product that does not count stock shows 0 available, without asking the database.
    if (product.cutStock != QLatin1String("1")) {
        m_available->setText(QStringLiteral("0"));
        return;
    }
    QString error;
    const std::optional<double> available =
        AvailableQuantity(m_db, product.code, product.lot, &error);
    // No value means the query failed; the box is left empty rather than showing 0.
    if (!available) {
        m_available->clear();
        m_dialogs.error(error);
        return;
    }
    m_available->setText(BoxNumber(*available + ownQty));
}

std::optional<TicketLine> TicketLinePanel::line(QString* message) const {
    // This needs both a taken product and a search box that is not empty.
    if (m_search->text().isEmpty() || !m_taken) {
        *message = ticket_text::kNoProduct;
        return std::nullopt;
    }
    const std::optional<double> qty = ReadNumber(m_qty->text());
    const std::optional<double> price = ReadNumber(m_price->text());
    const std::optional<double> disc = ReadNumber(m_disc->text());
    const std::optional<double> taxRate = ReadNumber(m_taxRate->text());
    // A negative quantity or price is a return or a correction.
    if (!qty || !price || !disc || !taxRate) {
        *message = ticket_text::kBadNumber;
        return std::nullopt;
    }
    if (!DiscountPercentFits(*disc)) {
        *message = ticket_text::kBadDiscountPercent;
        return std::nullopt;
    }
    TicketLine l;
    // 0 marks a new line; an edited line keeps its id.
    l.id = m_edited ? m_edited->id : 0;
    l.code = m_taken->code;
    l.name = m_taken->name;
    l.group = m_taken->group;
    l.lot = m_taken->lot;
    // The unit comes from the box that take() or startEdit() filled; the other product fields come
    // from m_taken.
    l.unit = m_unit->text();
    l.qty = *qty;
    l.price = *price;
    l.discPercent = *disc;
    l.taxRate = *taxRate;
    // Sum, tax and total are computed here from the numbers read and the panel's tax system, so
    // the window gets them ready made.
    const LineAmounts amounts =
        ComputeLineAmounts(l.qty, l.price, l.discPercent, l.taxRate, m_system);
    l.sum = amounts.sum;
    l.tax = amounts.tax;
    l.total = amounts.total;
    // For an edited line, the stock flag is the register's when the product was found there, else
    // the line's own.
    const bool counts = m_taken->cutStock == QLatin1String("1");
    l.cutStock = counts ? QStringLiteral("1") : QStringLiteral("0");
    l.stkPost = counts ? 1 : 0;
    return l;
}

std::optional<EditedLine> TicketLinePanel::edited() const {
    return m_mode == TicketMode::Edit ? m_edited : std::nullopt;
}

void TicketLinePanel::focusQuantity() {
    m_qty->setFocus(Qt::OtherFocusReason);
    // Selecting all lets the first keystroke replace the default 1 or the line's quantity.
    m_qty->selectAll();
}

bool TicketLinePanel::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the Enter, so the box and the list do nothing else with it.
    if ((watched == m_search || watched == m_list) && IsEnterPress(event)) {
        takeListProduct();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
