#pragma once

#include "print/page_setup.h"
#include "print/report_document.h"
#include "tickets/drug_label_selection.h"
#include "tickets/ticket_posting.h"
#include "tickets/ticket_store.h"
#include "tickets/ticket_totals.h"
#include "tickets/ui/ticket_browser.h"
#include "tickets/ui/ticket_button_states.h"
#include "tickets/ui/ticket_search_page.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace velmora {

struct AppContext;
class CashPage;
class DrugLabelPanel;
class TicketButtonBar;
class TicketLinePanel;
class TicketLinesGrid;
class TicketTotalsBar;
class VoucherNumberPage;

// What makes a ticket window the visit or the counter sale.
struct TicketWindowConfig {
    TicketKind kind;
    QString objectName; // the historic form identifier
    QString caption;
    QString dateCaption;
    QString sellerCaption;
    bool linesShowGroup = true;
    QString voucherPageCaption;
    TicketSearchConfig search;
};

// The ticket mechanics both the treatment visit and the counter sale show:
// the button bar, the browsing set with its navigator, the voucher number,
// date, seller and the hidden payment term and due date, the line buttons,
// lines grid, line panel and totals, the search and voucher-number pages, and
// the header and line saves and deletes. A subclass adds its buyer's boxes
// (in the header widget it hands over) and its own pages, and calls
// applyStates() at the end of its constructor.
class TicketWindow : public QWidget {
    Q_OBJECT
public:
    TicketWindow(AppContext& ctx, TicketWindowConfig config, QWidget* parent = nullptr);
    ~TicketWindow() override;

    TicketMode mode() const { return m_mode; }
    QString modeText() const { return TicketModeText(m_mode); }
    const TicketSettings& settings() const { return m_settings; }
    // The shown ticket as stored (empty while adding or with an empty set).
    const TicketHeader& shownHeader() const { return m_shown; }
    const QList<TicketLine>& lines() const;
    const TicketTotals& totals() const { return m_totals; }

    using PreviewFn = std::function<void(const ReportDocument&)>;
    // Where the voucher goes: the modal preview by default; tests catch the document.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

    static const QString kTempNumber;
    // Shown when the ticket on screen was deleted on another computer.
    static const QString kTicketGoneMessage;

protected:
    // The first time the window is shown: the settings, the set, the last ticket.
    void showEvent(QShowEvent* event) override;

    AppContext& ctx() { return m_ctx; }
    const TicketWindowConfig& config() const { return m_config; }
    TicketStore& store() { return m_store; }
    TicketButtonBar* bar() const { return m_bar; }
    TicketTotalsBar* totalsBar() const { return m_totalsBar; }

    // The shared header boxes, for the subclass to lay out.
    QLineEdit* voucherEdit() const { return m_voucher; }
    QPushButton* voucherSearchButton() const { return m_voucherSearch; }
    QLineEdit* dateEdit() const { return m_date; }
    QComboBox* sellerCombo() const { return m_seller; }
    QPushButton* reloadSellersButton() const { return m_reloadSellers; }
    QLineEdit* creditEdit() const { return m_credit; }
    QLineEdit* dueDateEdit() const { return m_dueDate; }

    // The header area over the lines (the subclass's boxes).
    void setHeader(QWidget* header);
    // The line buttons' row, for a button of the subclass ("รับเงิน").
    QHBoxLayout* lineButtonsRow() const { return m_lineButtonsRow; }
    void addPage(QWidget* page);
    // Another page in place of the main page; the button bar hides meanwhile.
    void showPage(QWidget* page);
    void showMainPage();
    bool mainPageShown() const;
    // A panel of the subclass in the header's place (the drug labels): the
    // lines stay in view and clickable, the buttons wait until it closes.
    void addPanel(QWidget* panel);
    void showPanel(QWidget* panel);
    void closePanel();
    // The lines grid, for a panel that takes the line the user clicks.
    TicketLinesGrid* linesGrid() const { return m_grid; }
    // Reads the set again and shows the current ticket anew, after a page of
    // the subclass wrote to it.
    void reloadShown();

    // The side pages every ticket has, each switched on by the subclass
    // once: the cash page over the shown total, opened by `trigger` wherever
    // the subclass put it; the drug-label panel, handing `source` to the
    // sheet and labelSubject() with each line clicked; the voucher print,
    // which re-reads the settings, opens the cash drawer and previews
    // voucherDocument(). Each works on the ticket shown while browsing.
    void addCashPage(QPushButton* trigger);
    void addDrugLabels(const QString& source);
    void addVoucherPrint();

    // The due date from the date and the payment term, while entering a
    // valid date.
    void recomputeDueDate();
    void applyStates();

    // After the settings are read and before the last ticket is shown.
    virtual void opened() {}
    // Empties the subclass's boxes (the set is empty, or a ticket is added).
    virtual void clearHeader() = 0;
    // Fills the subclass's boxes from a stored ticket.
    virtual void showHeader(const TicketHeader& header) = 0;
    // Adds the subclass's boxes to the ticket about to be saved.
    virtual void fillHeader(TicketHeader* header) const = 0;
    // The subclass's boxes that take typing while adding or editing.
    virtual QList<QWidget*> writableBoxes() const = 0;
    virtual void applyOwnStates(const TicketButtonStates& states) { Q_UNUSED(states); }
    // A new ticket's boxes are ready (the visit opens the animal search).
    virtual void addStarted() {}
    // The shown ticket's boxes are writable.
    virtual void editStarted() {}
    // Cancel is pressed while one of the subclass's pages is shown.
    virtual void cancelPages() {}
    // The totals were computed for the shown ticket, or zeroed.
    virtual void totalsChanged(const TicketTotals& totals) { Q_UNUSED(totals); }
    // Whom the drug labels of a clicked line are for.
    virtual DrugLabelSubject labelSubject() const { return {}; }
    // The shown ticket's voucher in the layout `settings` (read afresh)
    // choose; nothing when that layout prints nothing or the ticket cannot
    // be read (after its message).
    virtual std::optional<ReportDocument> voucherDocument(const TicketSettings& settings) {
        Q_UNUSED(settings);
        return std::nullopt;
    }

    // For voucherDocument() and the cash page: true when the shown ticket was
    // read afresh, else the reason is shown (the engine's text, or the
    // ticket has gone).
    bool receiptRead(bool ok, bool found, const QString& error);
    // What a receipt takes from this computer rather than the database: the
    // two logos and the slip paper. Its totals are the stored ones, never
    // the window's, which another computer may have outdated.
    template <typename Receipt> void addWindowParts(Receipt* receipt) const {
        const ReceiptWindowParts parts = receiptWindowParts();
        receipt->logoPath = parts.logoPath;
        receipt->dataLogoPath = parts.dataLogoPath;
        receipt->slipPaper = parts.slipPaper;
    }

private:
    struct ReceiptWindowParts {
        QString logoPath;     // logo.bmp beside the program
        QString dataLogoPath; // logo.bmp in the data folder
        SlipPaper slipPaper = SlipPaper::Roll;
    };
    ReceiptWindowParts receiptWindowParts() const;

    void open();
    void reloadSet(const QString& standOn);
    void showCurrent();
    void showEmpty();
    void reloadSellers();
    // The register's sellers, the first or `name` chosen.
    void showSeller(const QString& name);

    void beginAdd();
    void beginEdit();
    void cancel();
    void save();
    void removeTicket();

    void addLine();
    void editLine();
    void deleteLine();
    void saveLine();
    void closeLinePanel();

    void openSearch();
    void searchBack();
    void openVoucherNumbers();

    void openCash();
    void openLabels();
    void lineClicked(int row);
    void printVoucher();

    void refuse(const QString& message);
    // A refused save or delete; a failed statement is shown by its kind.
    void refuse(const PostingResult& result);
    bool headerFromBoxes(TicketHeader* header);

    AppContext& m_ctx;
    TicketWindowConfig m_config;
    TicketStore m_store;
    TicketSettings m_settings;
    std::unique_ptr<TicketPosting> m_posting;
    TicketBrowser m_browser;
    TicketMode m_mode = TicketMode::Normal;
    QString m_remembered;
    TicketHeader m_shown;
    TicketTotals m_totals;
    bool m_opened = false;
    bool m_linePanelOpen = false;
    bool m_panelOpen = false; // showPanel()

    TicketButtonBar* m_bar = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_mainPage = nullptr;
    QStackedWidget* m_upper = nullptr;
    QWidget* m_header = nullptr;
    QLineEdit* m_voucher = nullptr;
    QPushButton* m_voucherSearch = nullptr;
    QLineEdit* m_date = nullptr;
    QComboBox* m_seller = nullptr;
    QStringList m_sellerNames;
    QPushButton* m_reloadSellers = nullptr;
    QLineEdit* m_credit = nullptr;
    QLineEdit* m_dueDate = nullptr;
    QHBoxLayout* m_lineButtonsRow = nullptr;
    QWidget* m_lineButtons = nullptr;
    QPushButton* m_addLine = nullptr;
    QPushButton* m_editLine = nullptr;
    QPushButton* m_deleteLine = nullptr;
    TicketLinesGrid* m_grid = nullptr;
    TicketLinePanel* m_linePanel = nullptr;
    TicketTotalsBar* m_totalsBar = nullptr;
    TicketSearchPage* m_searchPage = nullptr;
    VoucherNumberPage* m_voucherPage = nullptr;
    CashPage* m_cashPage = nullptr;
    QPushButton* m_cashTrigger = nullptr;
    DrugLabelPanel* m_labelPanel = nullptr;
    PreviewFn m_preview;
};

} // namespace velmora
