/*
 * Supplies the shared frame of the history windows: a stack holding a search page (search box,
 * navigator buttons and found grid) and a list page (the whole list and "กลับ"), under a row of
 * buttons for the whole list, printing and closing. The constructor wires every control to either
 * a private helper or one of four pure virtual hooks (search, listAll, pickFromAll, print) that
 * each window fills in. The list page is left either by a double click or by "กลับ"; both return
 * to the search page before the pick reaches the window. preview sends a report to the test hook
 * or the modal preview, then returns to the search page.
 */
#include "reports/ui/history_browser_window.h"

#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "print/ui/report_preview.h"
#include "reports/ui/report_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

HistoryBrowserWindow::HistoryBrowserWindow(AppContext& ctx, const Shape& shape, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(shape.formName);
    setWindowTitle(shape.caption);

    auto* searchPage = new QWidget(this);
    m_searchEdit = MakeLineEdit(shape.searchEdit, searchPage);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(shape.searchCaption, searchPage));
    searchRow->addWidget(m_searchEdit, 1);
    searchRow->addWidget(new QLabel(QStringLiteral("( กด Enter )"), searchPage));
    // The found grid and the search box take their object names from the shape so each window
    // keeps its own names.
    m_found = MakeReportGrid(shape.foundTable, shape.foundCaptions, searchPage);
    auto* navigator = new QHBoxLayout;
    QPushButton* first =
        MakeButton(QStringLiteral("|<"), QStringLiteral("firstButton"), searchPage);
    QPushButton* previous =
        MakeButton(QStringLiteral("<"), QStringLiteral("previousButton"), searchPage);
    QPushButton* next = MakeButton(QStringLiteral(">"), QStringLiteral("nextButton"), searchPage);
    QPushButton* last = MakeButton(QStringLiteral(">|"), QStringLiteral("lastButton"), searchPage);
    for (QPushButton* b : {first, previous, next, last})
        navigator->addWidget(b);
    navigator->addStretch();
    // Kept as a member so windows can add widgets under the found grid through searchPageLayout.
    m_searchLayout = new QVBoxLayout(searchPage);
    m_searchLayout->addLayout(searchRow);
    m_searchLayout->addLayout(navigator);
    m_searchLayout->addWidget(m_found, 1);

    auto* allPage = new QWidget(this);
    m_all = MakeReportGrid(QStringLiteral("allTable"), shape.allCaptions, allPage);
    QPushButton* back = MakeButton(QStringLiteral("กลับ"), QStringLiteral("backButton"), allPage);
    auto* allLayout = new QVBoxLayout(allPage);
    allLayout->addWidget(m_all, 1);
    allLayout->addWidget(back, 0, Qt::AlignRight);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pagesStack"));
    // The order of the pages matters: index 0 is the search page and index 1 the list page, as
    // setCurrentIndex uses them.
    m_pages->addWidget(searchPage);
    m_pages->addWidget(allPage);

    QPushButton* all = MakeButton(QStringLiteral("ดูทั้งหมด"), QStringLiteral("allButton"), this);
    QPushButton* printButton =
        MakeButton(QStringLiteral("พิมพ์"), QStringLiteral("printButton"), this);
    QPushButton* close = MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeButton"), this);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(all);
    buttonRow->addWidget(printButton);
    buttonRow->addStretch();
    buttonRow->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttonRow);
    layout->addWidget(m_pages, 1);
    resize(shape.size);
    CentreOnFirstShow(this);

    connect(m_searchEdit, &QLineEdit::returnPressed, this,
            [this] { search(m_searchEdit->text()); });
    connect(first, &QPushButton::clicked, this, [this] { moveTo(0); });
    // On the first row, "<" asks for row -1, which moveTo ignores; with no current row, ">" asks
    // for row 0.
    connect(previous, &QPushButton::clicked, this, [this] { moveTo(m_found->currentRow() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { moveTo(m_found->currentRow() + 1); });
    // On an empty grid this asks for row -1, which moveTo ignores.
    connect(last, &QPushButton::clicked, this, [this] { moveTo(m_found->rowCount() - 1); });
    connect(all, &QPushButton::clicked, this, [this] {
        // The list is filled before its page is shown, so the page never shows stale rows.
        listAll();
        m_pages->setCurrentIndex(1);
    });
    const auto pick = [this](bool doubleClicked) {
        // The row is read before the page switch, and -1 (no current row) passes through unchanged
        // as the "empty list" case.
        const int row = m_all->currentRow();
        showSearchPage();
        pickFromAll(row < m_all->rowCount() ? row : -1, doubleClicked);
        // Focus goes back to the search box so Enter can search again straight away.
        m_searchEdit->setFocus();
    };
    connect(m_all, &QTableWidget::cellDoubleClicked, this, [pick] { pick(true); });
    connect(back, &QPushButton::clicked, this, [pick] { pick(false); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
}

void HistoryBrowserWindow::showSearchPage() {
    m_pages->setCurrentIndex(0);
}

void HistoryBrowserWindow::preview(const ReportDocument& document) {
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
    // Returns to the search page even when printing was started from the list page.
    showSearchPage();
}

void HistoryBrowserWindow::moveTo(int row) {
    // Rows outside the grid are ignored, so the navigator never moves past either end; a valid
    // move selects the row's first cell.
    if (row >= 0 && row < m_found->rowCount())
        m_found->setCurrentCell(row, 0);
}

} // namespace velmora
