/*
 * Builds the entry panel for one receipt line. It has a product list searched by the chosen
 * column, boxes for lot, detail 2, balance, quantity, unit, price and discount, and the product's
 * picture. startAdd and startEdit both clear the boxes and reload the list before filling
 * anything. takeProduct then reads the product behind the current list row through ReceiptStore,
 * fills the boxes from it, and refreshes the balance and picture. m_product holds the product
 * taken and m_edited the line under edit; entry() and editedId() hand both back to the owner,
 * which learns of the OK and finish buttons through okRequested and finishRequested.
 */
#include "stock/ui/receipt_line_panel.h"

#include "common/thai_text.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/schema.h"
#include "stock/ui/stock_grid.h"
#include "tickets/stock_rule.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// One way to search the product list: the radio button's object name, its caption, the label put
// before the search box, and the column passed to ReceiptStore::products to order the list.
struct SearchChoice {
    const char* objectName;
    QString caption;
    QString label;
    QString column;
};

// Built once on first call. A choice's index is its radio button id, and codes, names and groups
// sit in grid columns 0, 1 and 2 in the same order, so a checked id doubles as the grid column
// searched; takeProduct treats id 1 as the search by name.
const QList<SearchChoice>& searchChoices() {
    static const QList<SearchChoice> list = {
        {"productCodeRadio", QStringLiteral("รหัส"), QStringLiteral("รหัสสินค้า "),
         QStringLiteral("pro_no")},
        {"productNameRadio", QStringLiteral("ชื่อ"), QStringLiteral("ชื่อสินค้า "),
         QStringLiteral("pro_name")},
        {"productGroupRadio", QStringLiteral("กลุ่ม"), QStringLiteral("กลุ่มสินค้า "),
         QStringLiteral("pro_group")},
    };
    return list;
}

// The width of a receipt line's column.
int LineWidth(const char* column) {
    return ColumnWidth(QStringLiteral("order1"), QString::fromLatin1(column));
}

} // namespace

// Lays out the search side, the box grid and the picture side from left to right with stretch 3, 2
// and 1, then wires the signals. The first radio is checked without a click, which does not emit
// idClicked, so its label is set directly and the list stays empty until startAdd or startEdit
// reloads it.
ReceiptLinePanel::ReceiptLinePanel(Database& db, const QString& pictureFolder, QWidget* parent)
    : QGroupBox(parent), m_db(db), m_pictureFolder(pictureFolder) {
    setObjectName(QStringLiteral("linePanel"));
    auto* root = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    auto* choiceBox = new QGroupBox(QStringLiteral("ค้นหาโดย"), this);
    auto* choiceRow = new QHBoxLayout(choiceBox);
    m_choices = new QButtonGroup(this);
    for (int i = 0; i < searchChoices().size(); ++i) {
        auto* radio = new QRadioButton(searchChoices().at(i).caption, choiceBox);
        radio->setObjectName(QString::fromLatin1(searchChoices().at(i).objectName));
        // The id given here is the index into searchChoices, which choose and reloadList rely on.
        m_choices->addButton(radio, i);
        choiceRow->addWidget(radio);
    }
    choiceRow->addStretch(1);
    left->addWidget(choiceBox);
    auto* searchRow = new QHBoxLayout;
    m_searchLabel = new QLabel(this);
    m_searchLabel->setObjectName(QStringLiteral("productSearchLabel"));
    m_search = MakeLineEdit(QStringLiteral("productSearchEdit"), this, 50);
    QPushButton* find = MakeButton(QStringLiteral("ค้น"), QStringLiteral("productFindButton"), this);
    searchRow->addWidget(m_searchLabel);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(find);
    left->addLayout(searchRow);
    m_list = MakeGrid(
        QStringLiteral("productsTable"),
        {QStringLiteral("รหัสสินค้า"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("กลุ่มสินค้า")}, this);
    // Keeps the product list between about six and ten text lines high so the boxes beside it stay
    // in view.
    m_list->setMinimumHeight(m_list->fontMetrics().height() * 6);
    m_list->setMaximumHeight(m_list->fontMetrics().height() * 10);
    left->addWidget(m_list, 1);
    root->addLayout(left, 3);

    auto* boxes = new QGridLayout;
    m_lot = MakeLineEdit(QStringLiteral("lotEdit"), this, LineWidth("attrib"));
    m_detail2 = MakeLineEdit(QStringLiteral("detail2Edit"), this, LineWidth("attrib2"));
    m_balance = MakeLineEdit(QStringLiteral("balanceEdit"), this);
    // Filled only by showBalance from the product and lot.
    m_balance->setReadOnly(true);
    m_qty = MakeLineEdit(QStringLiteral("qtyEdit"), this, 15);
    m_unit = MakeLineEdit(QStringLiteral("unitEdit"), this, LineWidth("pro_unit"));
    m_price = MakeLineEdit(QStringLiteral("priceEdit"), this, 15);
    m_discount = MakeLineEdit(QStringLiteral("discountEdit"), this, 6);
    // Each pair becomes one grid row, label in column 0 and box in column 1, in this order from
    // top to bottom.
    const QList<QPair<QString, QLineEdit*>> rows = {
        {QStringLiteral("Lot No. -  S/N : "), m_lot}, {QStringLiteral("รายละเอียด 2"), m_detail2},
        {QStringLiteral("คงเหลือ"), m_balance},        {QStringLiteral("จำนวนซื้อ"), m_qty},
        {QStringLiteral("หน่วยนับ"), m_unit},           {QStringLiteral("ราคาซื้อ"), m_price},
        {QStringLiteral("ลด %"), m_discount},
    };
    for (int i = 0; i < rows.size(); ++i) {
        boxes->addWidget(new QLabel(rows.at(i).first, this), i, 0);
        boxes->addWidget(rows.at(i).second, i, 1);
    }
    auto* vat = new QLabel(QStringLiteral("7 %"), this);
    vat->setObjectName(QStringLiteral("vatMarkLabel"));
    // rows.size() - 1 is row 6, so the "7 %" mark sits in column 2 beside the discount box.
    boxes->addWidget(vat, int(rows.size()) - 1, 2);
    auto* stock = new QLabel(QStringLiteral(" ปรับ Stock สินค้า"), this);
    stock->setObjectName(QStringLiteral("stockMarkLabel"));
    stock->setStyleSheet(QStringLiteral("color: white; background: #1f5fbf; padding: 2px;"));
    stock->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Row 7, just under the last box, spanning all three grid columns.
    boxes->addWidget(stock, int(rows.size()), 0, 1, 3);
    root->addLayout(boxes, 2);

    auto* right = new QVBoxLayout;
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("productPictureLabel"));
    // showPicture scales each pixmap to this 140 by 140 size, keeping its aspect ratio.
    m_picture->setFixedSize(140, 140);
    m_picture->setAlignment(Qt::AlignCenter);
    m_pictureName = new QLabel(this);
    m_pictureName->setObjectName(QStringLiteral("pictureNameLabel"));
    m_pictureName->setWordWrap(true);
    right->addWidget(m_picture);
    right->addWidget(m_pictureName);
    right->addStretch(1);
    QPushButton* refresh =
        MakeButton(QStringLiteral("Refresh"), QStringLiteral("refreshButton"), this);
    QPushButton* finish =
        MakeButton(QStringLiteral("จบ/ยกเลิก"), QStringLiteral("finishLineButton"), this, true);
    m_ok = MakeButton(QStringLiteral("ตกลง"), QStringLiteral("okLineButton"), this, true);
    right->addWidget(refresh);
    right->addWidget(finish);
    right->addWidget(m_ok);
    root->addLayout(right, 1);

    // Both filters are handled in eventFilter: double-click and Enter in the search box, Enter in
    // the list.
    m_search->installEventFilter(this);
    m_list->installEventFilter(this);
    // The unit is reached with the mouse or Tab only.
    MoveFocusOnEnter({m_lot, m_detail2, m_qty, m_price, m_discount, m_ok});

    connect(m_choices, &QButtonGroup::idClicked, this, [this](int id) { choose(id); });
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typing moves to the first row whose cell in the checked column begins with the text,
        // case sensitive; with no match FindGridRow gives -1 and ShowGridRow leaves the current
        // row where it was.
        ShowGridRow(m_list, FindGridRow(m_list, m_choices->checkedId(), text, Qt::CaseSensitive));
    });
    // A click on a row or on "ค้น" takes the product and sets the lot box to today's date, or to
    // the edited line's lot while editing.
    connect(m_list, &QTableWidget::cellClicked, this, [this] { takeProduct(LotFrom::Today); });
    connect(find, &QPushButton::clicked, this, [this] { takeProduct(LotFrom::Today); });
    connect(refresh, &QPushButton::clicked, this, &ReceiptLinePanel::reloadList);
    // The balance depends on the lot, so it is read again whenever the lot box is left.
    connect(m_lot, &QLineEdit::editingFinished, this, &ReceiptLinePanel::showBalance);
    connect(m_ok, &QPushButton::clicked, this, &ReceiptLinePanel::okRequested);
    connect(finish, &QPushButton::clicked, this, &ReceiptLinePanel::finishRequested);
    m_choices->button(0)->setChecked(true);
    m_searchLabel->setText(searchChoices().first().label);
}

// Changes the label before the search box and orders the list by the new choice's column.
void ReceiptLinePanel::choose(int choice) {
    m_searchLabel->setText(searchChoices().at(choice).label);
    reloadList();
}

// The ordering column comes from the checked radio; the list rows become the grid's code, name and
// group cells, and the first row is shown, which does nothing when the list is empty.
void ReceiptLinePanel::reloadList() {
    QList<ListRow> rows;
    QString error;
    ReceiptStore(m_db).products(searchChoices().at(m_choices->checkedId()).column, &rows, &error);
    FillGrid(m_list, GridRows(rows));
    ShowGridRow(m_list, 0);
}

// Forgets the product taken, so showBalance and entry() see no product, resets quantity to 1 and
// discount to 0, and clears the picture through its empty-code case.
void ReceiptLinePanel::clearBoxes() {
    m_product.reset();
    for (QLineEdit* box : {m_search, m_lot, m_detail2, m_balance, m_unit, m_price})
        box->clear();
    m_qty->setText(QStringLiteral("1"));
    m_discount->setText(QStringLiteral("0"));
    showPicture(QString(), QString());
}

// m_edited is cleared first, so editedId() and isEditing() report a new line and takeProduct fills
// quantity 1 and today's lot.
void ReceiptLinePanel::startAdd() {
    m_edited.reset();
    clearBoxes();
    reloadList();
    show();
    m_search->setFocus(Qt::OtherFocusReason);
}

void ReceiptLinePanel::readyForNext() {
    startAdd();
}

// Keeps the line in m_edited, so editedId() gives its id and takeProduct keeps its quantity and
// lot while the same product is chosen again.
void ReceiptLinePanel::startEdit(const ReceiptLine& line) {
    m_edited = line;
    clearBoxes();
    reloadList();
    std::optional<ReceiptProduct> product;
    QString error;
    ReceiptStore(m_db).product(line.code, &product, &error);
    // A product gone from the register still shows as the line has it.
    if (!product) {
        product.emplace();
        product->code = line.code;
        product->name = line.name;
        product->group = line.group;
        product->unit = line.unit;
    }
    m_product = *product;
    m_search->setText(line.code);
    // Finds the exact code in grid column 0 (whole match), whatever search choice is checked.
    ShowGridRow(m_list, FindGridRow(m_list, 0, line.code, Qt::CaseSensitive, true));
    m_lot->setText(line.lot);
    m_detail2->setText(line.detail2);
    // NumberBoxText drops trailing zeros, so a quantity of 2.5 shows as "2.5" and 3 as "3".
    m_qty->setText(NumberBoxText(line.qty));
    m_unit->setText(line.unit);
    m_price->setText(NumberBoxText(line.unitPrice));
    m_discount->setText(NumberBoxText(line.discount));
    // Called after the lot box is filled, since the balance is read for that lot.
    showBalance();
    showPicture(line.code, line.name);
    show();
    m_qty->setFocus(Qt::OtherFocusReason);
}

// Reads the product of the current list row: by the name cell when the name choice is checked,
// otherwise by the code cell, so the group choice also looks up by code. No current row, a failed
// lookup or no product leaves every box as it was. Quantity is 1 for a new line; while editing it
// is the edited quantity if the same product is taken again, else 0 (editing code A with quantity
// 5: taking A gives "5", taking B gives "0"). Price comes from the product's buying price and
// discount goes back to 0; the lot is rewritten only for LotFrom::Today, while LotFrom::Kept
// leaves the typed lot in place.
void ReceiptLinePanel::takeProduct(LotFrom lot) {
    const int row = m_list->currentRow();
    const bool byName = m_choices->checkedId() == 1;
    const QTableWidgetItem* item = m_list->item(row, byName ? 1 : 0);
    if (!item)
        return;
    std::optional<ReceiptProduct> product;
    QString error;
    ReceiptStore store(m_db);
    if (byName ? !store.productByName(item->text(), &product, &error)
               : !store.product(item->text(), &product, &error))
        return;
    if (!product)
        return;
    m_product = product;
    if (m_edited)
        m_qty->setText(product->code == m_edited->code ? NumberBoxText(m_edited->qty)
                                                       : QStringLiteral("0"));
    else
        m_qty->setText(QStringLiteral("1"));
    m_unit->setText(product->unit);
    m_price->setText(NumberBoxText(product->buyPrice));
    m_discount->setText(QStringLiteral("0"));
    if (lot == LotFrom::Today)
        m_lot->setText(m_edited ? m_edited->lot : DateToThaiText(QDate::currentDate()));
    showBalance();
    showPicture(product->code, product->name);
}

// With no product taken the box is cleared; otherwise the balance of the trimmed lot text is
// shown, and 0 when LotBalance gives none.
void ReceiptLinePanel::showBalance() {
    if (!m_product) {
        m_balance->clear();
        return;
    }
    const std::optional<double> balance =
        LotBalance(m_db, m_product->code, m_lot->text().trimmed());
    m_balance->setText(NumberBoxText(balance.value_or(0)));
}

// An empty code clears the picture, its name and the path kept for picturePath(); otherwise the
// picture found in the picture folder for the code is shown.
void ReceiptLinePanel::showPicture(const QString& code, const QString& name) {
    if (code.isEmpty()) {
        m_picture->clear();
        m_pictureName->clear();
        m_picturePath.clear();
        return;
    }
    const ProductPicture picture = FindProductPicture(m_pictureFolder, code);
    m_picturePath = picture.path;
    const QPixmap pixmap(picture.path);
    // A file that loads as no pixmap leaves the label empty, while m_picturePath still holds that
    // path.
    if (pixmap.isNull())
        m_picture->clear();
    else
        m_picture->setPixmap(
            pixmap.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The product's name under its picture; the placeholder says the picture is missing.
    m_pictureName->setText(picture.own ? name : picture.name);
}

QString ReceiptLinePanel::pictureName() const {
    return m_pictureName->text();
}

// Untrimmed text of each box; the code is empty while no product has been taken, and the balance
// text shown is passed on as well.
ReceiptLineEntry ReceiptLinePanel::entry() const {
    return {m_product ? m_product->code : QString(),
            m_lot->text(),
            m_detail2->text(),
            m_unit->text(),
            m_qty->text(),
            m_price->text(),
            m_discount->text(),
            m_balance->text()};
}

// Empty while adding a line; the id of the line given to startEdit while editing.
std::optional<qint64> ReceiptLinePanel::editedId() const {
    if (!m_edited)
        return std::nullopt;
    return m_edited->id;
}

// Double-click in the search box replaces its text with the clipboard text. Enter there takes the
// product with today's lot and moves to the list. Enter in the list takes it keeping the typed lot
// and moves to the lot box. Handled events are swallowed; all others go to QGroupBox.
bool ReceiptLinePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_search && event->type() == QEvent::MouseButtonDblClick) {
        m_search->setText(QApplication::clipboard()->text());
        return true;
    }
    if (watched == m_search && IsEnterPress(event)) {
        takeProduct(LotFrom::Today);
        m_list->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == m_list && IsEnterPress(event)) {
        takeProduct(LotFrom::Kept);
        m_lot->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace velmora
