/*
 * Lists the receipts given by the Loader, ordered by the chosen column, and lets the user pick
 * one. start checks the first radio and calls choose(0) itself, since a check made in code does
 * not emit idClicked. choose reloads the list, stands on its first row and empties the search
 * text. Typing searches the grid column matching the choice, Enter copies that row's cell into the
 * text box, and the back button reports the receipt number of the current row.
 */
#include "stock/ui/receipt_search_page.h"

#include "common/ui/widget_factory.h"
#include "stock/ui/stock_grid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A choice's index is its radio id and also the grid column searched and copied: number, date and
// name sit in columns 0, 1 and 2.
struct Choice {
    const char* objectName;
    QString caption;
    QString column;
    QString title;
};

const QList<Choice>& choices() {
    static const QList<Choice> list = {
        {"receiptNumberRadio", QStringLiteral("เลขใบสำคัญ"), QStringLiteral("inv_no"),
         QStringLiteral("ค้นหาเลขใบสำคัญ")},
        {"receiptDateRadio", QStringLiteral("วันที่"), QStringLiteral("inv_date"),
         QStringLiteral("ค้นหาวันที่ใบสำคัญ")},
        {"receiptNameRadio", QStringLiteral("ชื่อ"), QStringLiteral("cust_name"),
         QStringLiteral("ค้นหาชื่อลูกค้า")},
    };
    return list;
}

} // namespace

ReceiptSearchPage::ReceiptSearchPage(Loader load, QWidget* parent)
    : QWidget(parent), m_load(std::move(load)) {
    setObjectName(QStringLiteral("receiptSearchPage"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("  ค้นหาโดย  "), this);
    auto* row = new QHBoxLayout(group);
    m_choices = new QButtonGroup(this);
    for (int i = 0; i < choices().size(); ++i) {
        auto* radio = new QRadioButton(choices().at(i).caption, group);
        radio->setObjectName(QString::fromLatin1(choices().at(i).objectName));
        m_choices->addButton(radio, i);
        row->addWidget(radio);
    }
    row->addStretch(1);
    layout->addWidget(group);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("receiptSearchCaptionLabel"));
    layout->addWidget(m_caption);
    m_text = MakeLineEdit(QStringLiteral("receiptSearchEdit"), this, 100);
    m_text->installEventFilter(this);
    layout->addWidget(m_text);
    m_list =
        MakeGrid(QStringLiteral("receiptsTable"),
                 {QStringLiteral("เลขใบสำคัญ"), QStringLiteral("วันที่"), QStringLiteral("ชื่อ")}, this);
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);
    m_back =
        MakeButton(QStringLiteral("กลับรายการหลัก"), QStringLiteral("backToListButton"), this, true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    layout->addLayout(buttons);

    connect(m_choices, &QButtonGroup::idClicked, this, [this](int id) { choose(id); });
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& text) {
        ShowGridRow(m_list, FindGridRow(m_list, m_choices->checkedId(), text, Qt::CaseSensitive));
    });
    connect(m_back, &QPushButton::clicked, this, [this] {
        const QTableWidgetItem* item = m_list->item(m_list->currentRow(), 0);
        // Column 0 holds the receipt number; with no current row there is no item and an empty
        // number is sent.
        Q_EMIT backRequested(item ? item->text() : QString());
    });
}

void ReceiptSearchPage::start() {
    m_choices->button(0)->setChecked(true);
    choose(0);
}

// Reloads through the Loader for the choice's column, stands on the first row, and empties and
// focuses the search text.
void ReceiptSearchPage::choose(int choice) {
    const Choice& c = choices().at(choice);
    m_caption->setText(c.title);
    FillGrid(m_list, GridRows(m_load(c.column)));
    ShowGridRow(m_list, 0);
    m_text->clear();
    m_text->setFocus(Qt::OtherFocusReason);
}

// Enter in the text box or the list copies the key instead of reaching the widget.
bool ReceiptSearchPage::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_text || watched == m_list) && IsEnterPress(event)) {
        copyKey();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Copies the cell of the checked choice's column, so with the date choice the date is copied; with
// no current row the text is kept. Either way the focus moves to the back button so a second Enter
// presses it.
void ReceiptSearchPage::copyKey() {
    if (const QTableWidgetItem* item = m_list->item(m_list->currentRow(), m_choices->checkedId()))
        m_text->setText(item->text());
    m_back->setFocus(Qt::OtherFocusReason);
}

} // namespace velmora
