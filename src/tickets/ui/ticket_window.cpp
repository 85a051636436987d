/*
 * Base window for one kind of ticket. A button bar sits above a stack of pages; the main page
 * holds an upper area (the header or a panel), the line buttons, the lines grid and the totals
 * bar, and search, voucher-number and optional cash pages sit beside it. m_browser holds the
 * voucher keys of the set and the current one. reloadSet refreshes the keys and showCurrent reads
 * that ticket into the boxes, and many actions end with this pair. m_mode and the open-panel flags
 * feed TicketButtons in applyStates, which runs again after mode and panel changes. Writes go
 * through m_posting, which exists only after the first show.
 */
#include "tickets/ui/ticket_window.h"

#include "common/thai_text.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "data/schema.h"
#include "devices/cash_drawer.h"
#include "print/ui/report_preview.h"
#include "tickets/ui/cash_page.h"
#include "tickets/ui/drug_label_panel.h"
#include "tickets/ui/ticket_button_bar.h"
#include "tickets/ui/ticket_line_panel.h"
#include "tickets/ui/ticket_lines_grid.h"
#include "tickets/ui/ticket_totals_bar.h"
#include "tickets/ui/ticket_widgets.h"
#include "tickets/ui/voucher_number_page.h"
#include "tickets/voucher_number.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora {

// Shown in the voucher box while adding. It never reaches the store, because headerFromBoxes
// leaves servNo empty in Add mode.
const QString TicketWindow::kTempNumber = QStringLiteral("TempX000000");
// Warned by showCurrent when the current voucher can no longer be read.
const QString TicketWindow::kTicketGoneMessage =
    QStringLiteral("ใบสำคัญนี้ถูกลบจากเครื่องอื่นแล้ว แสดงใบสำคัญล่าสุดแทน...");

TicketWindow::TicketWindow(AppContext& ctx, TicketWindowConfig config, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_config(std::move(config)), m_store(ctx.db, m_config.kind) {
    setObjectName(m_config.objectName);
    setWindowTitle(m_config.caption);
    auto* root = new QVBoxLayout(this);
    m_bar = new TicketButtonBar(this);
    root->addWidget(m_bar);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("ticketPages"));
    root->addWidget(m_pages, 1);

    m_mainPage = new QWidget(m_pages);
    m_mainPage->setObjectName(QStringLiteral("mainPage"));
    auto* main = new QVBoxLayout(m_mainPage);
    main->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(m_mainPage);

    m_voucher = MakeLineEdit(QStringLiteral("voucherEdit"), m_mainPage, 11);
    m_voucher->setReadOnly(true);
    m_voucherSearch =
        MakeSmallButton(QStringLiteral("..."), QStringLiteral("voucherSearchButton"), m_mainPage);
    m_date = MakeLineEdit(QStringLiteral("dateEdit"), m_mainPage);
    // headerFromBoxes and recomputeDueDate read displayText, which keeps the slashes of the mask.
    m_date->setInputMask(QStringLiteral("99/99/9999"));
    m_seller = new QComboBox(m_mainPage);
    m_seller->setObjectName(QStringLiteral("sellerCombo"));
    m_reloadSellers =
        MakeSmallButton(QStringLiteral("R"), QStringLiteral("reloadSellersButton"), m_mainPage);
    m_credit = MakeLineEdit(QStringLiteral("creditEdit"), m_mainPage,
                            ColumnWidth(QStringLiteral("service"), QStringLiteral("cust_cre")));
    m_dueDate = MakeLineEdit(QStringLiteral("dueDateEdit"), m_mainPage, 10);
    // Hidden, but showCurrent still fills them and headerFromBoxes still reads them for every
    // ticket.
    m_credit->hide();
    m_dueDate->hide();

    m_lineButtons = new QWidget(m_mainPage);
    m_lineButtons->setObjectName(QStringLiteral("lineButtons"));
    m_lineButtonsRow = new QHBoxLayout(m_lineButtons);
    m_lineButtonsRow->setContentsMargins(0, 0, 0, 0);
    m_addLine = MakeButton(QStringLiteral("เพิ่ม"), QStringLiteral("addLineButton"), m_lineButtons);
    m_editLine =
        MakeButton(QStringLiteral("แก้ไข"), QStringLiteral("editLineButton"), m_lineButtons);
    m_deleteLine =
        MakeButton(QStringLiteral("ลบ"), QStringLiteral("deleteLineButton"), m_lineButtons);
    for (QPushButton* b : {m_addLine, m_editLine, m_deleteLine})
        m_lineButtonsRow->addWidget(b);
    m_lineButtonsRow->addStretch(1);
    main->addWidget(m_lineButtons);

    // The line panel takes the header's place while it is open: the header
    // cannot change meanwhile, and the lines stay in view under it.
    m_upper = new QStackedWidget(m_mainPage);
    m_upper->setObjectName(QStringLiteral("upperArea"));
    // Index 0 puts the upper area above the line buttons, which were added first.
    main->insertWidget(0, m_upper);
    m_linePanel = new TicketLinePanel(ctx.db, m_store, ctx.dialogs, m_upper);
    m_upper->addWidget(m_linePanel);
    m_grid = new TicketLinesGrid(m_config.linesShowGroup, m_mainPage);
    main->addWidget(m_grid, 1);
    m_totalsBar = new TicketTotalsBar(m_mainPage);
    main->addWidget(m_totalsBar);

    m_searchPage = new TicketSearchPage(m_store, ctx.dialogs, m_config.search, m_pages);
    m_pages->addWidget(m_searchPage);
    m_voucherPage = new VoucherNumberPage(m_config.voucherPageCaption, m_pages);
    m_pages->addWidget(m_voucherPage);

    connect(m_bar->add(), &QPushButton::clicked, this, &TicketWindow::beginAdd);
    connect(m_bar->edit(), &QPushButton::clicked, this, &TicketWindow::beginEdit);
    connect(m_bar->remove(), &QPushButton::clicked, this, &TicketWindow::removeTicket);
    connect(m_bar->cancel(), &QPushButton::clicked, this, &TicketWindow::cancel);
    connect(m_bar->save(), &QPushButton::clicked, this, &TicketWindow::save);
    connect(m_bar->close(), &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    // Previous and next only move the browser and read again; the button states decide when they
    // can be pressed.
    connect(m_bar->previous(), &QPushButton::clicked, this, [this] {
        m_browser.previous();
        showCurrent();
    });
    connect(m_bar->next(), &QPushButton::clicked, this, [this] {
        m_browser.next();
        showCurrent();
    });
    // Reading the keys again keeps the window on the current voucher if it is still in the set.
    connect(m_bar->refresh(), &QPushButton::clicked, this, [this] {
        reloadSet(m_browser.current());
        showCurrent();
    });
    connect(m_bar->search(), &QPushButton::clicked, this, &TicketWindow::openSearch);
    connect(m_voucherSearch, &QPushButton::clicked, this, &TicketWindow::openVoucherNumbers);
    connect(m_reloadSellers, &QPushButton::clicked, this, &TicketWindow::reloadSellers);
    // setText in showCurrent fires this too, but recomputeDueDate does nothing in Normal mode.
    connect(m_date, &QLineEdit::textChanged, this, &TicketWindow::recomputeDueDate);

    connect(m_addLine, &QPushButton::clicked, this, &TicketWindow::addLine);
    connect(m_editLine, &QPushButton::clicked, this, &TicketWindow::editLine);
    connect(m_deleteLine, &QPushButton::clicked, this, &TicketWindow::deleteLine);
    connect(m_linePanel, &TicketLinePanel::saveRequested, this, &TicketWindow::saveLine);
    connect(m_linePanel, &TicketLinePanel::closeRequested, this, &TicketWindow::closeLinePanel);

    connect(m_searchPage, &TicketSearchPage::backRequested, this, &TicketWindow::searchBack);
    connect(m_voucherPage, &VoucherNumberPage::moveRequested, this, [this](int index) {
        m_browser.moveTo(index);
        showCurrent();
    });
    connect(m_voucherPage, &VoucherNumberPage::backRequested, this, &TicketWindow::showMainPage);

    // The seller list is there from the start, its first name chosen.
    reloadSellers();
    // The subclass applies the button states once its own boxes exist.
}

TicketWindow::~TicketWindow() = default;

const QList<TicketLine>& TicketWindow::lines() const {
    return m_grid->lines();
}

// The header goes in at index 0 of the upper area and is shown. closePanel and closeLinePanel come
// back to it.
void TicketWindow::setHeader(QWidget* header) {
    m_header = header;
    m_upper->insertWidget(0, header);
    m_upper->setCurrentWidget(header);
}

void TicketWindow::addPage(QWidget* page) {
    m_pages->addWidget(page);
}

void TicketWindow::showPage(QWidget* page) {
    m_pages->setCurrentWidget(page);
    // The bar is hidden while a side page is up, so its actions cannot run. showMainPage shows it
    // again and applies the states again.
    m_bar->hide();
}

void TicketWindow::showMainPage() {
    m_pages->setCurrentWidget(m_mainPage);
    m_bar->show();
    applyStates();
}

bool TicketWindow::mainPageShown() const {
    return m_pages->currentWidget() == m_mainPage;
}

void TicketWindow::addPanel(QWidget* panel) {
    m_upper->addWidget(panel);
}

void TicketWindow::showPanel(QWidget* panel) {
    m_upper->setCurrentWidget(panel);
    // Kept apart from m_linePanelOpen; applyStates passes either one to TicketButtons as a panel
    // being open.
    m_panelOpen = true;
    applyStates();
}

void TicketWindow::closePanel() {
    if (m_header)
        m_upper->setCurrentWidget(m_header);
    m_panelOpen = false;
    applyStates();
}

void TicketWindow::reloadShown() {
    reloadSet(m_browser.current());
    showCurrent();
}

void TicketWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Waits for the first show, when the subclass is fully built, so virtual hooks such as opened
    // reach the subclass; a call from the constructor would not.
    if (!m_opened) {
        m_opened = true;
        open();
    }
}

void TicketWindow::open() {
    QString error;
    // If the settings fail to load, the error is shown and opening goes on with whatever
    // m_settings holds.
    if (!LoadTicketSettings(m_ctx.db, &m_settings, &error))
        m_ctx.dialogs.error(error);
    // Until this line m_posting is null, and the actions that write return early.
    m_posting = std::make_unique<TicketPosting>(m_ctx.db, m_config.kind, m_settings);
    m_totalsBar->setTaxSystem(m_settings.taxSystem());
    m_linePanel->setTaxSystem(m_settings.taxSystem());
    opened();
    showMainPage();
    reloadSet(QString());
    showCurrent();
}

void TicketWindow::reloadSet(const QString& standOn) {
    QStringList keys;
    QString error;
    // The set is only the keys for m_settings.head(). On failure the browser may end up empty, and
    // showCurrent then shows an empty ticket.
    if (!m_store.browseKeys(m_settings.head(), &keys, &error))
        m_ctx.dialogs.error(error);
    m_browser.setKeys(keys);
    // locate is tried only when a voucher was named; otherwise the browser keeps the position
    // setKeys gives it.
    if (!standOn.isEmpty())
        m_browser.locate(standOn);
}

void TicketWindow::reloadSellers() {
    QString error;
    if (!m_store.sellerNames(&m_sellerNames, &error)) {
        m_ctx.dialogs.error(error);
        return;
    }
    const QString chosen = m_seller->currentText();
    // The user's current choice is kept while it is still in the register; otherwise the shown
    // ticket's seller is used.
    showSeller(m_sellerNames.contains(chosen) ? chosen : m_shown.seller);
}

void TicketWindow::showSeller(const QString& name) {
    // A name no longer in the register (the doctor left, or was renamed on
    // another computer) stays the ticket's own choice while it is shown.
    QStringList items = m_sellerNames;
    if (!name.isEmpty() && !items.contains(name))
        items.append(name);
    // Blocks the combo's signals while it is refilled, so clearing and adding do not report choice
    // changes.
    const QSignalBlocker block(m_seller);
    m_seller->clear();
    m_seller->addItems(items);
    // An empty name picks the first seller. With register [A, B] and name C, the items become [A,
    // B, C] and index 2 is chosen.
    m_seller->setCurrentIndex(name.isEmpty() ? 0 : int(items.indexOf(name)));
}

void TicketWindow::showEmpty() {
    // Clearing m_shown also empties servNo, which openCash, openLabels and printVoucher test
    // before acting.
    m_shown = TicketHeader();
    m_voucher->clear();
    m_date->clear();
    m_credit->clear();
    m_dueDate->clear();
    clearHeader();
    m_grid->setLines({});
    m_totals = TicketTotals();
    m_totalsBar->clear();
    // Lets the subclass follow the totals, here reset to zero.
    totalsChanged(m_totals);
}

void TicketWindow::showCurrent() {
    // Any Add or Edit in progress ends here, so save and cancel leave their mode by calling this.
    m_mode = TicketMode::Normal;
    // A ticket deleted on another computer is not in the set any more once it
    // is read again; twice is enough to find a ticket that still exists.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_browser.isEmpty()) {
            showEmpty();
            break;
        }
        TicketHeader header;
        bool found = false;
        QString error;
        // A read failure shows the error and leaves the window empty.
        if (!m_store.loadHeader(m_browser.current(), &header, &found, &error)) {
            m_ctx.dialogs.error(error);
            showEmpty();
            break;
        }
        if (!found) {
            m_ctx.dialogs.warning(kTicketGoneMessage);
            reloadSet(QString());
            continue;
        }
        m_shown = header;
        m_voucher->setText(header.servNo);
        m_date->setText(header.date);
        m_credit->setText(header.credit);
        m_dueDate->setText(header.dueDate);
        showSeller(header.seller);
        showHeader(header);
        QList<TicketLine> lines;
        // A failure reading the lines is shown, but the header stays shown with whatever lines
        // came back.
        if (!m_store.loadLines(header.servNo, &lines, &error))
            m_ctx.dialogs.error(error);
        m_grid->setLines(lines);
        // The totals are worked out from the lines just read and the header's discount, under the
        // current tax system.
        m_totals = ComputeTicketTotals(lines, m_settings.taxSystem(), header.discount);
        m_totalsBar->showTotals(m_totals);
        m_totalsBar->setDiscount(header.discount);
        totalsChanged(m_totals);
        break;
    }
    applyStates();
}

void TicketWindow::applyStates() {
    // The states come from the mode, whether the set has tickets, the user's level, and whether
    // the line panel or another panel is open.
    const TicketButtonStates s = TicketButtons(
        m_mode, !m_browser.isEmpty(), m_ctx.session.user_level, m_linePanelOpen || m_panelOpen);
    m_bar->apply(s);
    m_voucherSearch->setEnabled(s.search);
    m_reloadSellers->setEnabled(s.entryTools);
    m_lineButtons->setVisible(s.lineButtonsVisible);
    for (QPushButton* b : {m_addLine, m_editLine, m_deleteLine})
        b->setEnabled(s.lines);
    // The grid stays usable when line actions are allowed, when the line buttons are hidden, or
    // while a panel is open, so the label panel can take row clicks.
    m_grid->setEnabled(s.lines || !s.lineButtonsVisible || m_panelOpen);
    // The side pages work on the ticket shown while browsing.
    const bool ticketShown = s.lines && s.lineButtonsVisible;
    // The labels button needs a label panel; m_labelPanel is null until addDrugLabels.
    m_totalsBar->labelsButton()->setEnabled(m_labelPanel && ticketShown);
    if (m_cashTrigger)
        m_cashTrigger->setEnabled(ticketShown);
    QList<QWidget*> boxes = {m_date, m_seller, m_totalsBar->discountEdit()};
    boxes << writableBoxes();
    // The subclass's writableBoxes follow the same writable state as the date, the seller and the
    // discount box.
    SetBoxesWritable(boxes, s.headerWritable);
    applyOwnStates(s);
}

void TicketWindow::recomputeDueDate() {
    // Acts only while adding or editing, and only on a complete, valid date.
    if (m_mode == TicketMode::Normal || !IsValidThaiDate(m_date->displayText()))
        return;
    m_dueDate->setText(PaymentDueDate(m_date->displayText(), m_credit->text()));
}

void TicketWindow::refuse(const QString& message) {
    // An empty message means there is nothing to show.
    if (!message.isEmpty())
        m_ctx.dialogs.warning(message);
}

void TicketWindow::refuse(const PostingResult& result) {
    // A result that carries a failure kind goes to ShowFailure with the database; otherwise its
    // message is shown as a plain warning.
    if (result.failure.kind != FailureKind::None)
        ShowFailure(m_ctx.dialogs, m_ctx.db, result.failure, result.message);
    else
        refuse(result.message);
}

void TicketWindow::beginAdd() {
    if (!m_posting || m_mode != TicketMode::Normal)
        return;
    // Remembered so cancel can come back to the ticket that was being browsed.
    m_remembered = m_browser.current();
    showEmpty();
    // The mode is set before the date is written below, so that textChanged reaches
    // recomputeDueDate with the mode already Add and fills the due date.
    m_mode = TicketMode::Add;
    m_voucher->setText(kTempNumber);
    showSeller(QString());
    m_totalsBar->setDiscount(0);
    m_date->setText(DateToThaiText(QDate::currentDate()));
    applyStates();
    addStarted();
}

void TicketWindow::beginEdit() {
    // Worked out with the same inputs as applyStates, so Edit begins only when the Edit button
    // would be enabled.
    const TicketButtonStates s = TicketButtons(
        m_mode, !m_browser.isEmpty(), m_ctx.session.user_level, m_linePanelOpen || m_panelOpen);
    if (!m_posting || !s.edit)
        return;
    m_remembered = m_browser.current();
    m_mode = TicketMode::Edit;
    applyStates();
    editStarted();
}

void TicketWindow::cancel() {
    if (m_mode == TicketMode::Normal)
        return;
    // The subclass's hook, called before the main page returns.
    cancelPages();
    if (!mainPageShown())
        showMainPage();
    // showCurrent sets the mode back to Normal and shows the remembered ticket, or where the
    // browser falls if it has gone.
    reloadSet(m_remembered);
    showCurrent();
}

bool TicketWindow::headerFromBoxes(TicketHeader* header) {
    // Gives an empty result for text that is not a number; the discount box then takes focus so it
    // can be corrected.
    const std::optional<double> discount = ReadNumber(m_totalsBar->discountEdit()->text());
    if (!discount) {
        refuse(ticket_text::kBadNumber);
        m_totalsBar->discountEdit()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Edit keeps what the boxes do not show (the appointment, the stored sums).
    *header = m_mode == TicketMode::Edit ? m_shown : TicketHeader();
    header->servNo = m_mode == TicketMode::Edit ? m_shown.servNo : QString();
    header->date = m_date->displayText();
    header->seller = m_seller->currentText();
    header->credit = m_credit->text();
    header->dueDate = m_dueDate->text();
    header->discount = *discount;
    // The subclass fills in the fields from its own boxes.
    fillHeader(header);
    return true;
}

void TicketWindow::save() {
    if (!m_posting || m_mode == TicketMode::Normal)
        return;
    TicketHeader header;
    if (!headerFromBoxes(&header))
        return;
    const PostingResult checked = m_posting->checkHeader(header);
    if (!checked.ok) {
        refuse(checked);
        // The focus goes back to the discount box only for the two refusals about the discount.
        if (checked.message == ticket_text::kNegativeBillDiscount ||
            checked.message == ticket_text::kBillDiscountOverSum)
            m_totalsBar->discountEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool adding = m_mode == TicketMode::Add;
    QString firstRunning;
    if (adding) {
        // Asked before the save's write lock, never while it is held.
        bool needs = false;
        QString error;
        // If it cannot be told whether the series needs a first number, nothing is saved.
        if (!SeriesNeedsFirstNumber(m_ctx.db, m_posting->series(), &needs, &error)) {
            ShowFailure(m_ctx.dialogs, m_ctx.db, ticket_text::kCannotSave);
            return;
        }
        if (needs) {
            const std::optional<QString> first = AskFirstRunningNumber(m_ctx.dialogs);
            // Declining the question leaves the window in Add mode with the boxes as they were.
            if (!first)
                return;
            firstRunning = *first;
        }
    }
    const PostingResult saved = m_posting->saveHeader(adding, header, firstRunning);
    if (!saved.ok) {
        refuse(saved);
        return;
    }
    // After adding, the window stands on the new voucher returned by the save; after editing, on
    // the remembered one.
    reloadSet(adding ? saved.servNo : m_remembered);
    showCurrent();
}

void TicketWindow::removeTicket() {
    if (!m_posting || m_mode != TicketMode::Normal || m_browser.isEmpty())
        return;
    const QString servNo = m_browser.current();
    bool has = false;
    QString error;
    // The delete stops if the line check itself fails.
    if (!m_posting->hasLines(servNo, &has, &error)) {
        ShowFailure(m_ctx.dialogs, m_ctx.db, ticket_text::kDeleteFailed);
        return;
    }
    // Only a ticket with no lines can be deleted.
    if (has) {
        refuse(ticket_text::kHasLines);
        return;
    }
    // Answering no shows a notice and keeps the ticket.
    if (!m_ctx.dialogs.question(ticket_text::kDeleteQuestion)) {
        m_ctx.dialogs.information(ticket_text::kNotDeleted);
        return;
    }
    const PostingResult deleted = m_posting->deleteTicket(servNo);
    if (!deleted.ok) {
        refuse(deleted);
        return;
    }
    m_ctx.dialogs.information(ticket_text::kDeleted);
    // The set is read again from its start, since the deleted voucher can no longer be located.
    reloadSet(QString());
    showCurrent();
}

void TicketWindow::addLine() {
    if (!m_posting)
        return;
    // Lines belong to a saved ticket of this window's series.
    if (m_mode != TicketMode::Normal || m_browser.isEmpty() ||
        m_voucher->text().left(4) != m_settings.prefix()) {
        refuse(ticket_text::kCannotAddLine);
        return;
    }
    // The line panel takes the header's place in the upper area until closeLinePanel.
    m_linePanelOpen = true;
    m_upper->setCurrentWidget(m_linePanel);
    applyStates();
    m_linePanel->startAdd();
}

void TicketWindow::editLine() {
    if (!m_posting || m_mode != TicketMode::Normal)
        return;
    const TicketLine* line = m_grid->currentLine();
    if (!line) {
        refuse(ticket_text::kNoLineToEdit);
        return;
    }
    // Copied because line points into the grid's list, which the next setLines replaces.
    const TicketLine edited = *line;
    m_linePanelOpen = true;
    m_upper->setCurrentWidget(m_linePanel);
    applyStates();
    m_linePanel->startEdit(edited);
}

void TicketWindow::deleteLine() {
    if (!m_posting || m_mode != TicketMode::Normal)
        return;
    const TicketLine* line = m_grid->currentLine();
    if (!line) {
        refuse(ticket_text::kNoLineToDelete);
        return;
    }
    // The id is kept before the question is asked.
    const qint64 id = line->id;
    if (!m_ctx.dialogs.question(ticket_text::kDeleteQuestion))
        return;
    const PostingResult deleted = m_posting->deleteLine(m_shown.servNo, id);
    // Worked out before refuse, so the lost connection is known after the message.
    const bool lost = !deleted.ok && deleted.failure.kind == FailureKind::ConnectionLost;
    refuse(deleted);
    // The lines stay as shown when the connection was lost.
    if (lost)
        return;
    // On any other outcome the ticket is read again, so the lines and totals match the store.
    showCurrent();
}

void TicketWindow::saveLine() {
    if (!m_posting || !m_linePanelOpen)
        return;
    QString message;
    // Gives no line when the panel's input is refused, along with the reason in message.
    const std::optional<TicketLine> line = m_linePanel->line(&message);
    if (!line) {
        refuse(message);
        if (message == ticket_text::kBadNumber)
            m_linePanel->focusQuantity();
        return;
    }
    // edited() passes on whether the panel is editing an existing line or adding a new one.
    const PostingResult saved = m_posting->saveLine(m_shown.servNo, *line, m_linePanel->edited());
    if (!saved.ok) {
        refuse(saved);
        // The posting side names the field to correct; only the quantity gets focus here.
        if (saved.focus == QLatin1String("qty"))
            m_linePanel->focusQuantity();
        return;
    }
    // On success, closing the panel also shows the ticket again with the saved line.
    closeLinePanel();
}

void TicketWindow::closeLinePanel() {
    // The panel is finished before the header returns, and showCurrent then reads the lines again.
    m_linePanel->finish();
    if (m_header)
        m_upper->setCurrentWidget(m_header);
    m_linePanelOpen = false;
    showCurrent();
}

void TicketWindow::openSearch() {
    // Search is refused while adding, editing or working in the line panel.
    if (m_mode != TicketMode::Normal || m_linePanelOpen)
        return;
    showPage(m_searchPage);
    m_searchPage->start();
}

void TicketWindow::searchBack() {
    // A ticket outside the set (another prefix) is not found: the window stays.
    const QString servNo = m_searchPage->currentServNo();
    showMainPage();
    // If locate fails, the window keeps the ticket it had; showMainPage has already applied the
    // states again.
    if (!servNo.isEmpty() && m_browser.locate(servNo))
        showCurrent();
}

void TicketWindow::openVoucherNumbers() {
    if (m_mode != TicketMode::Normal || m_linePanelOpen)
        return;
    showPage(m_voucherPage);
    // The page gets the keys, the current position and the set's head, and answers through
    // moveRequested.
    m_voucherPage->start(m_browser.keys(), m_browser.index(), m_settings.head());
}

void TicketWindow::addCashPage(QPushButton* trigger) {
    m_cashPage = new CashPage(m_ctx, m_pages);
    m_pages->addWidget(m_cashPage);
    // The trigger is enabled or disabled by applyStates from now on.
    m_cashTrigger = trigger;
    connect(trigger, &QPushButton::clicked, this, &TicketWindow::openCash);
    connect(m_cashPage, &CashPage::finished, this, &TicketWindow::showMainPage);
}

void TicketWindow::addDrugLabels(const QString& source) {
    m_labelPanel = new DrugLabelPanel(m_ctx, source, m_upper);
    m_upper->addWidget(m_labelPanel);
    connect(m_totalsBar->labelsButton(), &QPushButton::clicked, this, &TicketWindow::openLabels);
    connect(m_labelPanel, &DrugLabelPanel::closeRequested, this, &TicketWindow::closePanel);
    // cellClicked passes the row and the column, and lineClicked takes only the row.
    connect(m_grid, &QTableWidget::cellClicked, this, &TicketWindow::lineClicked);
}

void TicketWindow::addVoucherPrint() {
    m_bar->setPrintReady(true);
    connect(m_bar->print(), &QPushButton::clicked, this, &TicketWindow::printVoucher);
}

void TicketWindow::openCash() {
    // A ticket must be shown, and the window must not be adding or editing.
    if (m_mode != TicketMode::Normal || m_shown.servNo.isEmpty())
        return;
    // The amount due as stored now: another computer may have added a line
    // since the totals bar was filled.
    TicketHeader stored;
    bool found = false;
    QString error;
    // The header is read again so the cash page gets the current stored total.
    const bool ok = m_store.loadHeader(m_shown.servNo, &stored, &found, &error);
    // receiptRead shows the read error or the not-found warning and stops the cash page from
    // opening.
    if (!receiptRead(ok, found, error))
        return;
    showPage(m_cashPage);
    m_cashPage->start(stored.total, m_settings.comPort);
}

void TicketWindow::openLabels() {
    if (m_mode != TicketMode::Normal || m_shown.servNo.isEmpty())
        return;
    showPanel(m_labelPanel);
    m_labelPanel->start(m_settings.labelTop, m_settings.labelLeft);
    // The panel starts with no line chosen; a highlighted row would say otherwise.
    m_grid->setCurrentCell(-1, -1);
    m_grid->clearSelection();
}

void TicketWindow::lineClicked(int row) {
    // Clicks outside the lines list are ignored.
    if (row < 0 || row >= lines().size())
        return;
    const TicketLine& line = lines().at(row);
    // The line is passed along with the subclass's labelSubject.
    m_labelPanel->selectLine({labelSubject(), line.code, line.name});
}

void TicketWindow::printVoucher() {
    if (m_mode != TicketMode::Normal || m_shown.servNo.isEmpty())
        return;
    // The settings afresh: a layout chosen meanwhile prints at once.
    TicketSettings settings;
    QString error;
    // These settings are used only for this print; m_settings keeps its older values.
    if (!LoadTicketSettings(m_ctx.db, &settings, &error)) {
        m_ctx.dialogs.error(error);
        return;
    }
    // The drawer opens for the money whatever prints; a fault is shown and
    // printing goes on.
    if (const std::optional<QString> drawer =
            KickCashDrawer(settings.comPort, m_ctx.local.serialPorts))
        m_ctx.dialogs.warning(*drawer);
    const std::optional<ReportDocument> document = voucherDocument(settings);
    // No document means nothing is printed and no preview opens.
    if (!document)
        return;
    // When set, m_preview takes the document in place of the usual preview window.
    if (m_preview)
        m_preview(*document);
    else
        ShowReportPreview(*document, this, &m_ctx.dialogs);
}

// Shared check after a header read: false when there was an error or the ticket was not found,
// each shown to the user.
bool TicketWindow::receiptRead(bool ok, bool found, const QString& error) {
    if (!ok) {
        m_ctx.dialogs.error(error);
        return false;
    }
    if (!found) { // deleted on another computer meanwhile
        m_ctx.dialogs.warning(QStringLiteral("ไม่พบข้อมูล"));
        return false;
    }
    return true;
}

TicketWindow::ReceiptWindowParts TicketWindow::receiptWindowParts() const {
    ReceiptWindowParts parts;
    // Two places for logo.bmp: the working folder, and the session's data files.
    parts.logoPath = QDir(m_ctx.workingFolder).filePath(QStringLiteral("logo.bmp"));
    parts.dataLogoPath = m_ctx.session.dataFile(QStringLiteral("logo.bmp"));
    // The local setting chooses letter paper or roll paper for the slip.
    parts.slipPaper = m_ctx.local.slipOnLetter ? SlipPaper::Letter : SlipPaper::Roll;
    return parts;
}

} // namespace velmora
