#include "reports/ui/treatment_history_window.h"

#include "common/ui/widget_factory.h"
#include "common/ui/window_helpers.h"
#include "data/app_context.h"
#include "print/ui/report_preview.h"
#include "reports/ui/report_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

TreatmentHistoryWindow::TreatmentHistoryWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("Thistory_na"));
    setWindowTitle(QStringLiteral("ประวัติการรักษา ( โดยชื่อสัตว์)"));
    CentreOnFirstShow(this);

    auto* searchPage = new QWidget(this);
    m_nameEdit = MakeLineEdit(QStringLiteral("nameEdit"), searchPage);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("ชื่อสัตว์ที่ต้องการค้นหา"), searchPage));
    nameRow->addWidget(m_nameEdit, 1);
    nameRow->addWidget(new QLabel(QStringLiteral("( กด Enter )"), searchPage));
    m_visitsTable = MakeReportGrid(QStringLiteral("visitsTable"),
                                   {QStringLiteral("เลขที่ใบสำคัญ"), QStringLiteral("วันที่ตรวจ-รักษา"),
                                    QStringLiteral("ชื่อสัตว์"), QStringLiteral("แพทย์")},
                                   searchPage);
    m_symptomsEdit = MakeLineEdit(QStringLiteral("symptomsEdit"), searchPage);
    m_symptomsEdit->setReadOnly(true);
    m_remarksText = new QPlainTextEdit(searchPage);
    m_remarksText->setObjectName(QStringLiteral("remarksText"));
    m_remarksText->setReadOnly(true);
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
    auto* symptomsRow = new QHBoxLayout;
    symptomsRow->addWidget(new QLabel(QStringLiteral("อาการ"), searchPage));
    symptomsRow->addWidget(m_symptomsEdit, 1);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addLayout(nameRow);
    searchLayout->addLayout(navigator);
    searchLayout->addWidget(m_visitsTable, 1);
    searchLayout->addLayout(symptomsRow);
    searchLayout->addWidget(new QLabel(QStringLiteral("หมายเหตุ"), searchPage));
    searchLayout->addWidget(m_remarksText);

    auto* allPage = new QWidget(this);
    m_allTable = MakeReportGrid(
        QStringLiteral("allTable"),
        {QStringLiteral("เลขที่ใบสำคัญ"), QStringLiteral("วันที่ตรวจ-รักษา"), QStringLiteral("ชื่อสัตว์")},
        allPage);
    QPushButton* back = MakeButton(QStringLiteral("กลับ"), QStringLiteral("backButton"), allPage);
    auto* allLayout = new QVBoxLayout(allPage);
    allLayout->addWidget(m_allTable, 1);
    allLayout->addWidget(back, 0, Qt::AlignRight);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pagesStack"));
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
    resize(680, 560);

    connect(m_nameEdit, &QLineEdit::returnPressed, this, [this] { search(m_nameEdit->text()); });
    connect(m_visitsTable, &QTableWidget::currentCellChanged, this,
            &TreatmentHistoryWindow::showCurrent);
    connect(first, &QPushButton::clicked, this, [this] { moveTo(0); });
    connect(previous, &QPushButton::clicked, this,
            [this] { moveTo(m_visitsTable->currentRow() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { moveTo(m_visitsTable->currentRow() + 1); });
    connect(last, &QPushButton::clicked, this, [this] { moveTo(int(m_visits.size()) - 1); });
    connect(all, &QPushButton::clicked, this, &TreatmentHistoryWindow::showAll);
    connect(m_allTable, &QTableWidget::cellDoubleClicked, this,
            &TreatmentHistoryWindow::backFromAll);
    connect(back, &QPushButton::clicked, this, &TreatmentHistoryWindow::backFromAll);
    connect(printButton, &QPushButton::clicked, this, &TreatmentHistoryWindow::print);
    connect(close, &QPushButton::clicked, this, [this] { CloseWindowFrame(this); });
}

void TreatmentHistoryWindow::showVisits(QTableWidget* table, const QList<RecordVisit>& visits,
                                        bool withDoctor) {
    table->setRowCount(0);
    table->setRowCount(int(visits.size()));
    for (int r = 0; r < visits.size(); ++r) {
        const RecordVisit& v = visits.at(r);
        table->setItem(r, 0, new QTableWidgetItem(v.servNo));
        table->setItem(r, 1, new QTableWidgetItem(v.servDate));
        table->setItem(r, 2, new QTableWidgetItem(v.custName));
        if (withDoctor)
            table->setItem(r, 3, new QTableWidgetItem(v.makerName));
    }
    if (!visits.isEmpty())
        table->setCurrentCell(0, 0);
}

void TreatmentHistoryWindow::search(const QString& name) {
    QString error;
    m_visits = VisitsByAnimalName(m_ctx.db, name, &error);
    if (!error.isEmpty())
        m_ctx.dialogs.error(error);
    showVisits(m_visitsTable, m_visits, true);
    showCurrent();
}

void TreatmentHistoryWindow::showCurrent() {
    const int row = m_visitsTable->currentRow();
    const bool valid = row >= 0 && row < m_visits.size();
    m_symptomsEdit->setText(valid ? m_visits.at(row).rem2 : QString());
    m_remarksText->setPlainText(valid ? m_visits.at(row).rem : QString());
}

void TreatmentHistoryWindow::moveTo(int row) {
    if (row >= 0 && row < m_visits.size())
        m_visitsTable->setCurrentCell(row, 0);
}

void TreatmentHistoryWindow::showAll() {
    QString error;
    m_all = AllVisits(m_ctx.db, &error);
    if (!error.isEmpty())
        m_ctx.dialogs.error(error);
    showVisits(m_allTable, m_all, false);
    m_pages->setCurrentIndex(1);
}

void TreatmentHistoryWindow::backFromAll() {
    const int row = m_allTable->currentRow();
    if (row >= 0 && row < m_all.size())
        m_nameEdit->setText(m_all.at(row).custName);
    m_pages->setCurrentIndex(0);
    search(m_nameEdit->text());
    m_nameEdit->setFocus();
}

void TreatmentHistoryWindow::print() {
    const int row = m_visitsTable->currentRow();
    const QString name = row >= 0 && row < m_visits.size() ? m_visits.at(row).custName : QString();
    const ReportDocument document = TreatmentHistoryDocument(name, m_visits);
    if (m_preview)
        m_preview(document);
    else
        ShowReportPreview(document, this, &m_ctx.dialogs);
    m_pages->setCurrentIndex(0);
}

} // namespace velmora
