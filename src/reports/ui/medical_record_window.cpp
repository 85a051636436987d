/*
 * Two pages: the search page lists the registered animals under a chosen key, and the record page
 * shows one animal's visits as a single text. Choosing a key reloads m_animals and the table from
 * RegisteredAnimals; typing moves the current row to the first match, and Enter or a click copies
 * that row's key value into the edit. "ประมวลผล" loads the visits of the current row with
 * AnimalVisits, fills the record page and hides the button panel, and "กลับ" brings back the
 * search page and the panel. Table rows and m_animals share the same indices, which currentRow and
 * every lookup rely on.
 */
#include "reports/ui/medical_record_window.h"

#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "reports/ui/report_grid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Each index is used as a radio id that is cast back to AnimalSearchKey, as the key label and as a
// column caption, so the order must follow that enum.
const QStringList kKeyTexts{QStringLiteral("รหัสสัตว์"), QStringLiteral("ชื่อสัตว์"),
                            QStringLiteral("ชื่อเจ้าของ")};

} // namespace

MedicalRecordWindow::MedicalRecordWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("THistory_Sv"));
    setWindowTitle(QStringLiteral("เวชระเบียน"));

    auto* search = new QWidget(this);
    auto* keys = new QGroupBox(QStringLiteral("ค้นหาโดย"), search);
    auto* keyGroup = new QButtonGroup(this);
    auto* keyRow = new QHBoxLayout(keys);
    const QStringList names{QStringLiteral("codeRadio"), QStringLiteral("nameRadio"),
                            QStringLiteral("ownerRadio")};
    for (int i = 0; i < kKeyTexts.size(); ++i) {
        auto* radio = new QRadioButton(kKeyTexts.at(i), keys);
        radio->setObjectName(names.at(i));
        // The Name radio starts checked, matching m_key's default and the first load in showEvent.
        radio->setChecked(i == int(AnimalSearchKey::Name));
        keyGroup->addButton(radio, i);
        keyRow->addWidget(radio);
    }
    m_keyLabel = new QLabel(kKeyTexts.at(int(AnimalSearchKey::Name)), search);
    m_searchEdit = MakeLineEdit(QStringLiteral("searchEdit"), search);
    m_animalsTable = new QTableWidget(0, 3, search);
    m_animalsTable->setObjectName(QStringLiteral("animalsTable"));
    m_animalsTable->setHorizontalHeaderLabels(kKeyTexts);
    m_animalsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_animalsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_animalsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_animalsTable->verticalHeader()->hide();
    m_animalsTable->horizontalHeader()->setStretchLastSection(true);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_keyLabel);
    searchRow->addWidget(m_searchEdit, 1);
    auto* searchLayout = new QVBoxLayout(search);
    searchLayout->addWidget(keys);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(m_animalsTable, 1);

    auto* record = new QWidget(this);
    auto* title = new QLabel(QStringLiteral("เวชระเบียน"), record);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    m_nameLabel = new QLabel(record);
    m_nameLabel->setObjectName(QStringLiteral("animalNameLabel"));
    m_codeLabel = new QLabel(record);
    m_codeLabel->setObjectName(QStringLiteral("animalCodeLabel"));
    m_recordText = new QPlainTextEdit(record);
    m_recordText->setObjectName(QStringLiteral("recordText"));
    m_recordText->setReadOnly(true);
    m_recordText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPushButton* back = MakeButton(QStringLiteral("กลับ"), QStringLiteral("backButton"), record);
    auto* recordLayout = new QVBoxLayout(record);
    recordLayout->addWidget(title);
    recordLayout->addWidget(m_nameLabel);
    recordLayout->addWidget(m_codeLabel);
    recordLayout->addWidget(m_recordText, 1);
    recordLayout->addWidget(back, 0, Qt::AlignRight);

    // Page 0 is the search page and page 1 is the record.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pagesStack"));
    m_pages->addWidget(search);
    m_pages->addWidget(record);

    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("buttonsPanel"));
    QPushButton* processButton =
        MakeButton(QStringLiteral("&ประมวลผล"), QStringLiteral("processButton"), m_buttons);
    QPushButton* close =
        MakeButton(QStringLiteral("เ&ลิก"), QStringLiteral("closeButton"), m_buttons);
    auto* buttonRow = new QHBoxLayout(m_buttons);
    buttonRow->addWidget(processButton);
    buttonRow->addStretch();
    buttonRow->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_buttons);
    layout->addWidget(m_pages, 1);
    resize(640, 560);

    // The list and grid are reloaded before the edit is filled from the first animal of the new
    // list; the edit is cleared when the list is empty.
    connect(keyGroup, &QButtonGroup::idClicked, this, [this](int id) {
        loadAnimals(AnimalSearchKey(id));
        m_keyLabel->setText(kKeyTexts.at(id));
        m_searchEdit->setText(m_animals.isEmpty() ? QString() : m_animals.first().custName);
        m_searchEdit->setFocus();
    });
    // textEdited is not sent for setText, so the code's own changes to the edit do not run locate
    // again.
    connect(m_searchEdit, &QLineEdit::textEdited, this, &MedicalRecordWindow::locate);
    // Enter replaces the typed prefix with the full key value of the current row and moves focus
    // to the process button.
    connect(m_searchEdit, &QLineEdit::returnPressed, this, [this, processButton] {
        const int row = currentRow();
        if (row >= 0)
            m_searchEdit->setText(AnimalKeyValue(m_animals.at(row), m_key));
        processButton->setFocus();
    });
    connect(m_animalsTable, &QTableWidget::cellClicked, this, [this](int row) {
        if (row >= 0 && row < m_animals.size())
            m_searchEdit->setText(AnimalKeyValue(m_animals.at(row), m_key));
    });
    connect(processButton, &QPushButton::clicked, this, &MedicalRecordWindow::process);
    connect(back, &QPushButton::clicked, this, [this] {
        m_pages->setCurrentIndex(0);
        m_buttons->show();
    });
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
    PlaceOnFirstShow(this, 1, 1);
}

// The animals load on the first show only, not in the constructor; later shows keep the list and
// key as they were.
void MedicalRecordWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    loadAnimals(AnimalSearchKey::Name);
    m_searchEdit->clear();
    m_searchEdit->setFocus();
}

void MedicalRecordWindow::loadAnimals(AnimalSearchKey key) {
    m_key = key;
    QString error;
    m_animals = RegisteredAnimals(m_ctx.db, key, &error);
    // The error is shown, but the grid is still filled from whatever list came back.
    if (!error.isEmpty())
        m_ctx.dialogs.error(error);
    QList<QStringList> rows;
    for (const RegisteredAnimal& a : m_animals)
        rows.append({a.custNo, a.custName, a.custOwner});
    FillReportGrid(m_animalsTable, rows);
}

// If no row matches, the current row stays where it was; empty text matches row 0, since every
// string starts with it.
void MedicalRecordWindow::locate(const QString& text) {
    // The first row whose chosen column begins with the text, case kept.
    for (int r = 0; r < m_animals.size(); ++r) {
        if (AnimalKeyValue(m_animals.at(r), m_key).startsWith(text, Qt::CaseSensitive)) {
            m_animalsTable->setCurrentCell(r, 0);
            return;
        }
    }
}

int MedicalRecordWindow::currentRow() const {
    // Returns -1 when no row is current or when the table and m_animals are out of step.
    const int row = m_animalsTable->currentRow();
    return row >= 0 && row < m_animals.size() ? row : -1;
}

void MedicalRecordWindow::process() {
    const int row = currentRow();
    QString error;
    const QList<RecordVisit> visits =
        row < 0 ? QList<RecordVisit>() : AnimalVisits(m_ctx.db, m_animals.at(row).custNo, &error);
    if (!error.isEmpty()) {
        m_ctx.dialogs.error(error);
        return;
    }
    if (visits.isEmpty()) {
        m_ctx.dialogs.information(QStringLiteral("ไม่พบรายการ..."));
        return;
    }
    // The name comes from the first visit and the code from the register entry.
    m_nameLabel->setText(visits.first().custName);
    m_codeLabel->setText(QStringLiteral("รหัสสัตว์  ") + m_animals.at(row).custNo);
    m_recordText->clear();
    m_recordText->setPlainText(MedicalRecordText(visits));
    m_buttons->hide();
    m_pages->setCurrentIndex(1);
}

} // namespace velmora
