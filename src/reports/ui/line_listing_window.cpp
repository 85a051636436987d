/*
 * Builds the line listing window for one ListingKind: two date pickers, an optional choice between
 * all names and one name, a process button, report buttons, a grid over ListedLinesModel and a row
 * of totals. Processing turns the controls into a ListingSelection, calls SelectListing and moves
 * the result into m_result, which the model reads through a pointer and does not copy. The report
 * buttons stay hidden, and the export button disabled, until a processing returns at least one
 * line; they then print or export whatever m_result holds. The figures under the grid come from
 * m_result.figures, and the FigureChoice fixed at construction from the session's tax system
 * decides which of them are shown.
 */
#include "reports/ui/line_listing_window.h"

#include "common/thai_text.h"
#include "common/ui/thai_date_picker.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "print/ui/report_preview.h"
#include "reports/purchase_export.h"
#include "reports/ui/listed_lines_model.h"
#include "reports/ui/report_grid.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The texts of one kind: the window's object name, its title, and the title and two radio labels
// of the name choice.
struct KindTexts {
    const char* formName;
    QString caption;
    QString choiceTitle;
    QString allChoice;
    QString oneChoice;
};

// Purchases leaves the switch and takes the last return, whose choice texts are empty; they are
// never read, because the constructor skips buildNameChoice for that kind.
KindTexts textsOf(ListingKind kind) {
    switch (kind) {
    case ListingKind::ByName:
        return {"Trsale", QStringLiteral("รายการใช้ - จำหน่าย"), QStringLiteral("รายการ"),
                QStringLiteral("ทั้งหมด"), QStringLiteral("เฉพาะชื่อ")};
    case ListingKind::ByItem:
        return {"Trdrug", QStringLiteral("รายงานการใช้ - จำหน่ายยา - เวชภัณฑ์ โดยชื่อยา"),
                QStringLiteral("กำหนดโดย"), QStringLiteral("ยาทั้งหมด"), QStringLiteral("เฉพาะชื่อยา")};
    case ListingKind::Purchases:
        break;
    }
    // Any kind the switch does not name also ends here and gets the purchase texts.
    return {"Trbuy_sale_lod", QStringLiteral("รายการซื้อ-นำเข้า"), {}, {}, {}};
}

} // namespace

LineListingWindow::LineListingWindow(AppContext& ctx, ListingKind kind, const QDate& today,
                                     QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_kind(kind), m_shown(FiguresShownFor(ctx.session.tax_system)) {
    const KindTexts texts = textsOf(kind);
    // formName is a plain char pointer, so it is turned into a QString as Latin-1.
    setObjectName(QString::fromLatin1(texts.formName));
    setWindowTitle(texts.caption);

    // Both dates start at today, and the end stays where the user puts it.
    const QString todayText = DateToThaiText(today);
    m_from = new ThaiDatePicker(QStringLiteral("fromDate"), this);
    m_to = new ThaiDatePicker(QStringLiteral("toDate"), this);
    m_from->setText(todayText);
    m_to->setText(todayText);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("ตั้งแต่วันที่"), this));
    top->addWidget(m_from);
    top->addWidget(new QLabel(QStringLiteral("ถึงวันที่"), this));
    top->addWidget(m_to);
    // Purchases gets no name choice, so m_oneRadio, m_nameLabel and m_nameEdit stay null for it;
    // process and rowClicked test for that.
    if (kind != ListingKind::Purchases)
        buildNameChoice(top);
    top->addStretch();
    QPushButton* closeTop =
        MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeTopButton"), this);
    top->addWidget(closeTop);

    QPushButton* process =
        MakeButton(QStringLiteral("&ประมวลผล"), QStringLiteral("processButton"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(process);
    // Captures by reference are sound only because the lambda runs inside the constructor. Each
    // button keeps its own copy of summary and paper for its click handler and joins
    // m_reportButtons, so that process can show or hide them all at once.
    auto addReport = [&](const QString& caption, const QString& name, bool summary,
                         ListingPaper paper) {
        QPushButton* b = MakeButton(caption, name, this);
        connect(b, &QPushButton::clicked, this,
                [this, summary, paper] { showReport(summary, paper); });
        buttons->addWidget(b);
        m_reportButtons.append(b);
    };
    addReport(QStringLiteral("&รายงาน 1"), QStringLiteral("report1Button"), false,
              ListingPaper::Portrait);
    addReport(QStringLiteral("&รายงาน 2"), QStringLiteral("report2Button"), false,
              ListingPaper::Landscape);
    if (kind == ListingKind::Purchases) {
        addReport(QStringLiteral("รายงานสรุป 1"), QStringLiteral("summary1Button"), true,
                  ListingPaper::Portrait);
        addReport(QStringLiteral("รายงานสรุป 2"), QStringLiteral("summary2Button"), true,
                  ListingPaper::Landscape);
        m_export = MakeButton(QStringLiteral("Export"), QStringLiteral("exportButton"), this);
        m_export->setEnabled(false);
        buttons->addWidget(m_export);
        connect(m_export, &QPushButton::clicked, this, &LineListingWindow::exportLines);
    }
    // The buttons are hidden until a processing finds lines, so an empty result is never printed.
    for (QPushButton* b : m_reportButtons)
        b->hide();
    buttons->addStretch();
    QPushButton* close = MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeButton"), this);
    buttons->addWidget(close);

    // The model holds a pointer to m_result.lines, not a copy, and process detaches and reattaches
    // it around each replacement of m_result.
    m_model = new ListedLinesModel(kind, this);
    m_model->setLines(&m_result.lines);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("rowsTable"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // Rows of one height, so a year of lines is not measured row by row.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Twelve columns fit the window: the item wide, the ticket kind narrow.
    m_grid->horizontalHeader()->setDefaultSectionSize(76);
    // Columns 2, 3 and 4 are the model's Name, Item and Kind columns.
    m_grid->setColumnWidth(2, 130);
    m_grid->setColumnWidth(3, 190);
    m_grid->setColumnWidth(4, 24);

    // Captions take grid columns 1, 3, 5, 7, 9 and values take 2, 4, 6, 8, 10, while column 0
    // stretches to push the row to the right; for example i = 2 puts the caption at column 5 and
    // its value at 6.
    auto* figures = new QGridLayout;
    const QStringList captions{QStringLiteral("รวม"), QStringLiteral("ส่วนลดรวม"),
                               QStringLiteral("หลังหักส่วนลดรวม"), QStringLiteral("ภาษี"),
                               QStringLiteral("รวมสุทธิ")};
    const QStringList names{QStringLiteral("total"), QStringLiteral("discount"),
                            QStringLiteral("afterDiscount"), QStringLiteral("tax"),
                            QStringLiteral("net")};
    figures->setColumnStretch(0, 1);
    for (int i = 0; i < captions.size(); ++i) {
        auto* caption = new QLabel(captions.at(i), this);
        caption->setObjectName(names.at(i) + QStringLiteral("Caption"));
        auto* value = new QLabel(FigureText({}), this);
        value->setObjectName(names.at(i) + QStringLiteral("Label"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(110);
        figures->addWidget(caption, 0, 1 + 2 * i, Qt::AlignRight);
        figures->addWidget(value, 0, 2 + 2 * i);
        m_figureCaptions.append(caption);
        m_figureValues.append(value);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    layout->addLayout(figures);
    resize(1000, 600);
    // Shows the empty default result, so the discount and tax rows match the tax system before any
    // processing.
    showFigures();

    connect(process, &QPushButton::clicked, this, &LineListingWindow::process);
    // A click only fills the name edit; see rowClicked.
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex& index) { rowClicked(index.row()); });
    for (QPushButton* b : {close, closeTop})
        connect(b, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    PlaceOnFirstShow(this, 1, 1);
}

// The QButtonGroup makes the two radios exclusive, with "all" checked first; the name label and
// edit stay hidden until the one-name radio is checked.
void LineListingWindow::buildNameChoice(QLayout* row) {
    const KindTexts texts = textsOf(m_kind);
    auto* choice = new QGroupBox(texts.choiceTitle, this);
    auto* all = new QRadioButton(texts.allChoice, choice);
    all->setObjectName(QStringLiteral("allNamesRadio"));
    all->setChecked(true);
    m_oneRadio = new QRadioButton(texts.oneChoice, choice);
    m_oneRadio->setObjectName(QStringLiteral("oneNameRadio"));
    auto* group = new QButtonGroup(this);
    group->addButton(all);
    group->addButton(m_oneRadio);
    auto* choiceRow = new QHBoxLayout(choice);
    choiceRow->addWidget(all);
    choiceRow->addWidget(m_oneRadio);
    m_nameLabel = new QLabel(QStringLiteral("ชื่อ"), this);
    m_nameEdit = MakeLineEdit(QStringLiteral("nameEdit"), this);
    m_nameLabel->hide();
    m_nameEdit->hide();
    row->addWidget(choice);
    row->addWidget(m_nameLabel);
    row->addWidget(m_nameEdit);
    // Only the one-name radio's toggled signal is connected, but it fires both when that radio is
    // checked and when "all" takes the check, so both changes reach nameChoiceChanged.
    connect(m_oneRadio, &QRadioButton::toggled, this, &LineListingWindow::nameChoiceChanged);
}

// The edit is cleared each time the one-name choice is taken, so a name left from earlier is not
// reused.
void LineListingWindow::nameChoiceChanged() {
    const bool one = m_oneRadio->isChecked();
    m_nameLabel->setVisible(one);
    m_nameEdit->setVisible(one);
    if (one) {
        m_nameEdit->clear();
        m_nameEdit->setFocus();
    }
}

void LineListingWindow::rowClicked(int row) {
    // A null edit means the Purchases kind, which has no choice. The range check guards a row
    // index that no longer fits m_result.
    if (!m_nameEdit || row < 0 || row >= m_result.lines.size())
        return;
    // While all names are chosen, a click clears the hidden edit so that it holds no stale name.
    if (!m_oneRadio->isChecked()) {
        m_nameEdit->clear();
        return;
    }
    const ListedLine& l = m_result.lines.at(row);
    // ByName fills the edit with the line's name; ByItem, the only other kind that has an edit,
    // fills it with the item.
    m_nameEdit->setText(m_kind == ListingKind::ByName ? l.name : l.item);
}

void LineListingWindow::process() {
    ListingSelection s;
    s.period = {m_from->text(), m_to->text()};
    s.taxSystem = m_ctx.session.tax_system;
    // For Purchases the radio and edit are null, so the selection carries oneName false and an
    // empty name.
    s.oneName = m_oneRadio && m_oneRadio->isChecked();
    s.name = m_nameEdit ? m_nameEdit->text() : QString();
    ListingResult result = SelectListing(m_ctx.db, m_kind, s);
    // After an error the message is shown and the result becomes empty, which clears the grid,
    // hides the report buttons and disables export.
    if (!result.error.isEmpty()) {
        m_ctx.dialogs.error(result.error);
        result = {};
    }
    // The model is detached before the move and reset again afterwards, so the view drops the old
    // rows and never reads the list while it is being replaced.
    m_model->setLines(nullptr);
    m_result = std::move(result);
    m_model->setLines(&m_result.lines);
    FitReportColumns(m_grid);
    // selectRow does not emit clicked, so this selection leaves the name edit unchanged.
    if (!m_result.lines.isEmpty())
        m_grid->selectRow(0);
    const bool found = !m_result.lines.isEmpty();
    for (QPushButton* b : m_reportButtons)
        b->setVisible(found);
    if (m_export)
        m_export->setEnabled(found);
    showFigures();
}

// The five values follow the order of the captions built in the constructor, and index i must
// match m_figureCaptions and m_figureValues. The two discount rows share m_shown.discounts, the
// total and net rows are always visible, and the net total is worked out with m_shown.
void LineListingWindow::showFigures() {
    const ListingFigures& f = m_result.figures;
    const QList<Money4> values{f.total(), f.discounts, f.afterDiscount(), f.tax,
                               f.netTotal(m_shown)};
    const QList<bool> visible{true, m_shown.discounts, m_shown.discounts, m_shown.tax, true};
    for (int i = 0; i < values.size(); ++i) {
        m_figureValues.at(i)->setText(FigureText(values.at(i)));
        m_figureCaptions.at(i)->setVisible(visible.at(i));
        m_figureValues.at(i)->setVisible(visible.at(i));
    }
}

// summary is true only for the purchase summary buttons, and the time stamp is read once for each
// report.
void LineListingWindow::showReport(bool summary, ListingPaper paper) {
    const QDateTime now = QDateTime::currentDateTime();
    const ReportDocument document =
        summary ? PurchaseSummaryDocument(m_result, m_shown, paper, now)
                : LineListingDocument(m_kind, m_result, m_shown, paper, now);
    // A preview function set through setPreview receives the document in place of the preview
    // dialog.
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
}

// Writes the current lines to the purchase export file in the session's data folder; the button is
// enabled only for Purchases and only after lines are found.
void LineListingWindow::exportLines() {
    const ExportResult result =
        ExportPurchases(m_ctx.session.dataFile(kPurchaseExportFile), m_result.lines);
    // On failure the failure is shown and the done message is skipped.
    if (!result.ok) {
        ShowExportFailure(m_ctx.dialogs, m_ctx.db, result);
        return;
    }
    m_ctx.dialogs.information(PurchaseExportDoneText());
    // A second message appears only when the result carries a change note.
    if (!result.changeNote().isEmpty())
        m_ctx.dialogs.information(result.changeNote());
}

} // namespace velmora
