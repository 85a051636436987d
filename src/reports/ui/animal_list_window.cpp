/*
 * A search window over the animal register. One of six search kinds and a name-or-code sort feed
 * FindAnimals, and the rows found are shown in a grid. The last result, m_animals, is shared
 * state: the grid rows, the click handlers, printing and CSV export all read it by row index.
 * Print and export stay disabled from the first show until a search returns at least one animal.
 */
#include "reports/ui/animal_list_window.h"

#include "common/thai_text.h"
#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "data/failure_report.h"
#include "print/ui/report_preview.h"
#include "reports/ui/report_grid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The caption is the radio button's text. The box label replaces the text beside the search box
// when that choice is picked.
struct SearchChoice {
    QString caption;
    QString boxLabel;
};

// The index of each entry is its radio's button id, and search casts that id to AnimalListSearch,
// so this order must follow that enum.
const QList<SearchChoice> kSearchChoices{
    {QStringLiteral("1. ชื่อ"), QStringLiteral("ชื่อสัตว์ ที่ต้องการค้นหา")},
    {QStringLiteral("2. ส่วนของชื่อ"), QStringLiteral("ส่วนหนึ่งของชื่อสัตว์ ที่ต้องการค้นหา")},
    {QStringLiteral("3. รหัส"), QStringLiteral("รหัสสัตว์ ที่ต้องการค้นหา")},
    {QStringLiteral("4. ส่วนของรหัส"), QStringLiteral("ส่วนหนึ่งของรหัสสัตว์ ที่ต้องการค้นหา")},
    {QStringLiteral("5. ประเภท"), QStringLiteral("ประเภทสัตว์ ที่ต้องการค้นหา")},
    {QStringLiteral("6. ทั้งหมด"), QStringLiteral("ทั้งหมด")},
};

// Clicking a cell of this grid column copies the animal's name into the search box; any other
// column copies its code.
constexpr int kNameColumn = 1;

} // namespace

AnimalListWindow::AnimalListWindow(AppContext& ctx, const QDate& today, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_today(today) {
    setObjectName(QStringLiteral("Trep_animal"));
    setWindowTitle(QStringLiteral("ทะเบียนสัตว์"));

    // The label starts with the first choice's text because the first radio starts checked.
    m_searchLabel = new QLabel(kSearchChoices.first().boxLabel, this);
    m_searchLabel->setObjectName(QStringLiteral("searchLabel"));
    m_searchEdit = MakeLineEdit(QStringLiteral("searchEdit"), this);

    auto* searchBox = new QGroupBox(QStringLiteral("ค้นหาโดย"), this);
    auto* searchRow = new QHBoxLayout(searchBox);
    m_searchGroup = new QButtonGroup(this);
    // Button ids 0..5 equal the indexes into kSearchChoices, and the object names run search1Radio
    // to search6Radio.
    for (int i = 0; i < kSearchChoices.size(); ++i) {
        auto* radio = new QRadioButton(kSearchChoices.at(i).caption, searchBox);
        radio->setObjectName(QStringLiteral("search%1Radio").arg(i + 1));
        radio->setChecked(i == 0);
        m_searchGroup->addButton(radio, i);
        searchRow->addWidget(radio);
    }
    auto* sortBox = new QGroupBox(QStringLiteral("จัด เรียงโดย"), this);
    auto* sortRow = new QHBoxLayout(sortBox);
    m_sortGroup = new QButtonGroup(this);
    auto* byName = new QRadioButton(QStringLiteral("ชื่อ"), sortBox);
    byName->setObjectName(QStringLiteral("sortNameRadio"));
    byName->setChecked(true);
    auto* byCode = new QRadioButton(QStringLiteral("รหัส"), sortBox);
    byCode->setObjectName(QStringLiteral("sortCodeRadio"));
    // Id 1 is code order: search passes checkedId() == 1 to FindAnimals as the sort-by-code flag.
    m_sortGroup->addButton(byName, 0);
    m_sortGroup->addButton(byCode, 1);
    sortRow->addWidget(byName);
    sortRow->addWidget(byCode);

    // The four captions follow the order of the values search writes into each row: code, name,
    // owner, type.
    m_animalsTable = MakeReportGrid(QStringLiteral("animalsTable"),
                                    {QStringLiteral("รหัสสัตว์"), QStringLiteral("ชื่อสัตว์"),
                                     QStringLiteral("ชื่อเจ้าของ"), QStringLiteral("ประเภท")},
                                    this);

    m_print = MakeButton(QStringLiteral("พิมพ์"), QStringLiteral("printButton"), this);
    m_export = MakeButton(QStringLiteral("Export ข้อมูล"), QStringLiteral("exportButton"), this);
    QPushButton* close = MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeButton"), this);

    auto* boxRow = new QHBoxLayout;
    boxRow->addWidget(m_searchLabel);
    boxRow->addWidget(m_searchEdit, 1);
    auto* choices = new QHBoxLayout;
    choices->addWidget(searchBox, 1);
    choices->addWidget(sortBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_export);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxRow);
    layout->addLayout(choices);
    layout->addWidget(m_animalsTable, 1);
    layout->addLayout(buttons);
    resize(760, 540);

    // Enter searches with the typed text. Picking a search kind updates the label and searches at
    // once, and changing the sort reruns the search.
    connect(m_searchEdit, &QLineEdit::returnPressed, this, &AnimalListWindow::search);
    connect(m_searchGroup, &QButtonGroup::idClicked, this, &AnimalListWindow::searchChanged);
    connect(m_sortGroup, &QButtonGroup::idClicked, this, &AnimalListWindow::search);
    // The row is checked against m_animals before indexing, so a click the list does not cover is
    // ignored.
    connect(m_animalsTable, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (row < 0 || row >= m_animals.size())
            return;
        const ListedAnimal& a = m_animals.at(row);
        m_searchEdit->setText(column == kNameColumn ? a.custName : a.custNo);
        m_searchEdit->setFocus();
    });
    // A double click on a listed row puts its name in the box whatever the column, then searches.
    // The search runs even when the row is out of range, using the text already in the box.
    connect(m_animalsTable, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < m_animals.size())
            m_searchEdit->setText(m_animals.at(row).custName);
        search();
    });
    connect(m_print, &QPushButton::clicked, this, &AnimalListWindow::print);
    connect(m_export, &QPushButton::clicked, this, &AnimalListWindow::exportList);
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    PlaceOnFirstShow(this, 5, 15);
}

// The reset runs only on the first show, so later shows keep the last search, its choices and its
// buttons.
void AnimalListWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_searchGroup->button(0)->setChecked(true);
    m_searchLabel->setText(kSearchChoices.first().boxLabel);
    m_print->setEnabled(false);
    m_export->setEnabled(false);
    m_searchEdit->setFocus();
}

// The id from idClicked is an index into kSearchChoices, which holds one entry for every radio
// added.
void AnimalListWindow::searchChanged(int id) {
    m_searchLabel->setText(kSearchChoices.at(id).boxLabel);
    search();
}

// The wait cursor is restored before any error dialog. m_animals is replaced by whatever
// FindAnimals returns, even when it reports an error.
void AnimalListWindow::search() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    m_animals = FindAnimals(m_ctx.db, AnimalListSearch(m_searchGroup->checkedId()),
                            m_searchEdit->text(), m_sortGroup->checkedId() == 1, &error);
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        m_ctx.dialogs.error(error);
    // Dropping to zero rows first discards every old item, so no cell from an earlier, longer
    // result survives the refill.
    m_animalsTable->setRowCount(0);
    m_animalsTable->setRowCount(int(m_animals.size()));
    for (int r = 0; r < m_animals.size(); ++r) {
        const ListedAnimal& a = m_animals.at(r);
        const QStringList values{a.custNo, a.custName, a.custOwner, a.custType};
        for (int c = 0; c < values.size(); ++c)
            m_animalsTable->setItem(r, c, new QTableWidgetItem(values.at(c)));
    }
    FitReportColumns(m_animalsTable);
    // An empty result disables both buttons, so print and export never work on an empty list.
    m_print->setEnabled(!m_animals.isEmpty());
    m_export->setEnabled(!m_animals.isEmpty());
    setWindowTitle(QStringLiteral("ค้นหา่"));
}

// The document is built from the current m_animals and today's date in Thai text. When m_preview
// is set it receives the document in place of the preview window.
void AnimalListWindow::print() {
    const ReportDocument document = AnimalListDocument(m_animals, DateToThaiText(m_today));
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
    m_searchEdit->setFocus();
}

// The CSV is written to the session's data file Report_Animal.csv. A failure is shown with the
// database's help. On success the message gains the result's change note on a new line when there
// is one.
void AnimalListWindow::exportList() {
    const ExportResult result =
        ExportAnimals(m_ctx.session.dataFile(QStringLiteral("Report_Animal.csv")), m_animals);
    if (!result.ok) {
        ShowExportFailure(m_ctx.dialogs, m_ctx.db, result);
        return;
    }
    m_ctx.dialogs.information(
        QStringLiteral("Export ข้อมูล TO : Report_Animal.csv เรียบร้อยแล้ว...") +
        (result.changeNote().isEmpty() ? QString() : QStringLiteral("\n") + result.changeNote()));
}

} // namespace velmora
