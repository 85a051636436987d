/*
 * Extends the register window for products with widgets set beside its existing boxes: multiplier
 * labels by the selling price, a label that follows the unit box by the reorder level, and a lot
 * button with the lot's balance by the default lot. open reads the multiplier captions before the
 * base open runs, and rowShown refreshes the balance for each record shown. The lot button fills a
 * PickPanel with the product's lots and shows it. The panel's back signal writes the picked lot
 * into the page and returns to the record.
 */
#include "registers/ui/product_window.h"

#include "data/app_context.h"
#include "registers/product_register.h"
#include "registers/ui/pick_panel.h"
#include "registers/ui/record_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

namespace {

// Column name of the default lot, used both to place the lot tools and to read and write the lot
// in the page.
const QString kLot = QStringLiteral("LOT_DEFAULT");
constexpr int kMultipliers = 5;

} // namespace

ProductWindow::ProductWindow(AppContext& ctx, QWidget* parent)
    : RegisterWindow(ctx, ProductRegisterConfig(), parent) {
    setObjectName(QStringLiteral("TRef_Part_Sql"));
    setWindowTitle(QStringLiteral(" ค่าตรวจ - รักษา - ยา - เวชภัณฑ์"));

    // The price levels are kept out of sight; their multipliers are shown.
    auto* multipliers = new QWidget(page());
    auto* row = new QHBoxLayout(multipliers);
    row->setContentsMargins(0, 0, 0, 0);
    // The real captions are set in open; the loop there stops at the shorter of the label list and
    // the caption list.
    for (int i = 0; i < kMultipliers; ++i) {
        // Sized before the multipliers are read, so the window opens wide enough.
        auto* label = new QLabel(QStringLiteral("x 1.00"), multipliers);
        label->setObjectName(QStringLiteral("scale%1Label").arg(i + 1));
        row->addWidget(label);
        m_multipliers << label;
    }
    page()->addBeside(QStringLiteral("PRO_SPRICE"), multipliers);

    m_unit = new QLabel(page());
    m_unit->setObjectName(QStringLiteral("reorderUnitLabel"));
    page()->addBeside(QStringLiteral("PRO_RORDER"), m_unit);
    auto* unit = static_cast<QLineEdit*>(page()->box(QStringLiteral("PRO_UNIT")));
    // The label follows every change to the unit box, including text put there when a record is
    // shown.
    connect(unit, &QLineEdit::textChanged, m_unit, &QLabel::setText);

    // The default lot, its choice and its balance on one line.
    auto* lotTools = new QWidget(page());
    auto* lotRow = new QHBoxLayout(lotTools);
    lotRow->setContentsMargins(0, 0, 0, 0);
    m_lotButton = new QPushButton(QStringLiteral("ค้นหา Lot"), lotTools);
    m_lotButton->setObjectName(QStringLiteral("lotsButton"));
    connect(m_lotButton, &QPushButton::clicked, this, &ProductWindow::onLots);
    m_balance = new QLabel(lotTools);
    m_balance->setObjectName(QStringLiteral("balanceLabel"));
    // Keeps the balance label wide enough for a negative five-digit amount with two decimals, so
    // the row does not shift as balances change.
    m_balance->setMinimumWidth(
        m_balance->fontMetrics().horizontalAdvance(QStringLiteral("-00000.00")));
    lotRow->addWidget(m_lotButton);
    lotRow->addSpacing(12);
    lotRow->addWidget(new QLabel(QStringLiteral("คงเหลือ"), lotTools));
    lotRow->addWidget(m_balance);
    page()->addBeside(kLot, lotTools);

    m_lots = new PickPanel(
        QStringLiteral("lot"), QStringLiteral("Lot NO"),
        {QStringLiteral("กำหนด  LOT DEFALT "), QStringLiteral("เพื่อใช้เป็นค่าปริยายในการใช้งาน")}, this);
    addPanel(m_lots);
    connect(m_lots, &PickPanel::backRequested, this, &ProductWindow::onLotBack);
}

void ProductWindow::open() {
    QStringList labels;
    QString error;
    // A failed read shows the error and goes on; the labels keep whatever text they had.
    if (!ReadPriceMultiplierLabels(ctx().db, &labels, &error))
        ctx().dialogs.error(error);
    for (int i = 0; i < m_multipliers.size() && i < labels.size(); ++i)
        m_multipliers.at(i)->setText(labels.at(i));
    RegisterWindow::open();
}

void ProductWindow::rowShown(const RegisterRecord& record) {
    m_balance->clear();
    // Only a product as stored has a balance; a new one has none yet.
    if (editor().mode() != RegisterMode::Normal || !editor().hasRow())
        return;
    QString error;
    // An empty result means the read failed, and the error is shown instead of a balance.
    const std::optional<double> balance = DefaultLotStock(ctx().db, record, &error);
    if (balance)
        m_balance->setText(NumberText(*balance));
    else
        ctx().dialogs.error(error);
}

void ProductWindow::applyOwnButtons(const RegisterButtonStates& states) {
    // A lot is chosen for a product as stored: in edit mode only.
    m_lotButton->setEnabled(states.pick && editor().mode() == RegisterMode::Edit);
}

void ProductWindow::onLots() {
    // Lots are read by the product's key as stored, which exists only while editing.
    if (editor().mode() != RegisterMode::Edit)
        return;
    QStringList lots;
    QString error;
    // A failed read shows the error; the panel still opens with whatever lots were read.
    if (!ReadProductLots(ctx().db, editor().oldKey(), &lots, &error))
        ctx().dialogs.error(error);
    // The panel stands on the lot now in the box, or on the first lot when that one is not listed.
    m_lots->setItems(lots, page()->values().value(kLot));
    showPanel(m_lots);
}

void ProductWindow::onLotBack() {
    // With nothing current, for example an empty list, the lot box is left unchanged; the record
    // is shown again either way.
    if (m_lots->hasCurrentItem())
        page()->setValue(kLot, m_lots->currentItem());
    showRecord();
}

} // namespace velmora
