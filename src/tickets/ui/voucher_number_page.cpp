/*
 * Lists the browsing set's voucher numbers in a one-column grid beneath a text box, and turns
 * typing, clicks and Enter into two signals for the window. moveRequested carries the first row
 * whose number begins with the box's text. backRequested asks to leave the page. The window fills
 * the page through start() each time it is opened.
 */
#include "tickets/ui/voucher_number_page.h"

#include "common/ui/widget_factory.h"
#include "tickets/ui/text_rows_model.h"
#include "tickets/ui/ticket_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora {

VoucherNumberPage::VoucherNumberPage(const QString& boxCaption, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("voucherNumberPage"));
    auto* layout = new QVBoxLayout(this);
    auto* boxRow = new QHBoxLayout;
    auto* caption = new QLabel(boxCaption, this);
    m_box = MakeLineEdit(QStringLiteral("voucherNumberEdit"), this, 11);
    caption->setBuddy(m_box);
    boxRow->addWidget(caption);
    boxRow->addWidget(m_box);
    boxRow->addStretch(1);
    layout->addLayout(boxRow);

    m_model = new TextRowsModel({boxCaption}, this);
    m_grid = MakeRowsView(QStringLiteral("voucherNumbersTable"), m_model, this);
    layout->addWidget(m_grid, 1);

    QPushButton* close = AddLeaveButton(layout, QStringLiteral("ปิด"),
                                        QStringLiteral("voucherNumberCloseButton"), this);

    // Both the box and the grid are filtered, so Enter closes the page whichever of them has
    // focus.
    m_box->installEventFilter(this);
    m_grid->installEventFilter(this);
    connect(m_box, &QLineEdit::textChanged, this, &VoucherNumberPage::boxChanged);
    // The copied text is not blocked, so it also goes through boxChanged and moves the window to
    // that number's row.
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex& at) { m_box->setText(m_model->text(at.row(), 0)); });
    connect(m_grid, &QTableView::doubleClicked, this, &VoucherNumberPage::backRequested);
    connect(close, &QPushButton::clicked, this, &VoucherNumberPage::backRequested);
}

void VoucherNumberPage::start(const QStringList& keys, int current, const QString& head) {
    QList<QStringList> rows;
    rows.reserve(keys.size());
    for (const QString& key : keys)
        rows.append({key});
    m_model->setRows(std::move(rows));
    // A current index of -1 or one past the rows selects nothing and leaves the grid where it
    // scrolls.
    if (current >= 0 && current < keys.size()) {
        m_grid->selectRow(current);
        m_grid->scrollTo(m_model->index(current, 0));
    }
    {
        // The series' start alone moves nothing: the window stays where it was.
        const QSignalBlocker block(m_box);
        m_box->setText(head);
    }
    // end(false) puts the cursor after the head with nothing selected, so typing appends the
    // running number.
    m_box->setFocus(Qt::OtherFocusReason);
    m_box->end(false);
}

void VoucherNumberPage::boxChanged(const QString& text) {
    // The search is by prefix in column 0. A text that matches no number leaves the selection and
    // the window as they were.
    const int row = m_model->findBeginning(0, text);
    if (row < 0)
        return;
    m_grid->selectRow(row);
    m_grid->scrollTo(m_model->index(row, 0));
    Q_EMIT moveRequested(row);
}

bool VoucherNumberPage::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_box || watched == m_grid) && IsEnterPress(event)) {
        Q_EMIT backRequested();
        // Returning true consumes the Enter, so the box and the grid never handle it themselves.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velmora
