/*
 * Builds the treatment history by animal name on HistoryBrowserWindow, which supplies the search
 * edit, the found and all tables, and the preview. The constructor adds a read-only symptoms line
 * and remarks text under the found table; showCurrent keeps both matched to the table's current
 * row. Search keeps one name's visits in m_visits and shows them with the doctor column. ListAll
 * keeps every visit in m_all without that column. Picking a row of the full list puts its name in
 * the search edit and searches.
 */
#include "reports/ui/treatment_history_window.h"

#include "reports/ui/report_grid.h"

#include "common/ui/widget_factory.h"
#include "data/app_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

TreatmentHistoryWindow::TreatmentHistoryWindow(AppContext& ctx, QWidget* parent)
    : HistoryBrowserWindow(
          ctx,
          {QStringLiteral("Thistory_na"),
           QStringLiteral("ประวัติการรักษา ( โดยชื่อสัตว์)"),
           QStringLiteral("ชื่อสัตว์ที่ต้องการค้นหา"),
           QStringLiteral("nameEdit"),
           QStringLiteral("visitsTable"),
           {QStringLiteral("เลขที่ใบสำคัญ"), QStringLiteral("วันที่ตรวจ-รักษา"), QStringLiteral("ชื่อสัตว์"),
            QStringLiteral("แพทย์")},
           {QStringLiteral("เลขที่ใบสำคัญ"), QStringLiteral("วันที่ตรวจ-รักษา"), QStringLiteral("ชื่อสัตว์")}},
          parent) {
    // The extra fields go on the same page as the found table, taken from its parent widget.
    QWidget* page = foundTable()->parentWidget();
    m_symptomsEdit = MakeLineEdit(QStringLiteral("symptomsEdit"), page);
    m_symptomsEdit->setReadOnly(true);
    m_remarksText = new QPlainTextEdit(page);
    m_remarksText->setObjectName(QStringLiteral("remarksText"));
    m_remarksText->setReadOnly(true);
    auto* symptomsRow = new QHBoxLayout;
    symptomsRow->addWidget(new QLabel(QStringLiteral("อาการ"), page));
    symptomsRow->addWidget(m_symptomsEdit, 1);
    searchPageLayout()->addLayout(symptomsRow);
    searchPageLayout()->addWidget(new QLabel(QStringLiteral("หมายเหตุ"), page));
    searchPageLayout()->addWidget(m_remarksText);

    connect(foundTable(), &QTableWidget::currentCellChanged, this,
            &TreatmentHistoryWindow::showCurrent);
}

void TreatmentHistoryWindow::showVisits(QTableWidget* table, const QList<RecordVisit>& visits,
                                        bool withDoctor) {
    QList<QStringList> rows;
    for (const RecordVisit& v : visits) {
        // Rows keep the list's order, so a table row index is also an index into the list it came
        // from. ShowCurrent, pickFromAll and print rely on this.
        rows.append({v.servNo, v.servDate, v.custName});
        if (withDoctor)
            rows.last().append(v.makerName);
    }
    FillReportGrid(table, rows);
}

void TreatmentHistoryWindow::search(const QString& name) {
    QString error;
    // On error the dialog is shown, and the table is still filled from whatever list was returned.
    m_visits = VisitsByAnimalName(context().db, name, &error);
    if (!error.isEmpty())
        context().dialogs.error(error);
    showVisits(foundTable(), m_visits, true);
    // The direct call makes the fields match wherever the cursor ended up, including clearing them
    // when nothing is found.
    showCurrent();
}

void TreatmentHistoryWindow::showCurrent() {
    const int row = foundTable()->currentRow();
    // An out-of-range row, such as -1 when the table is empty, clears both fields.
    const bool valid = row >= 0 && row < m_visits.size();
    m_symptomsEdit->setText(valid ? m_visits.at(row).rem2 : QString());
    m_remarksText->setPlainText(valid ? m_visits.at(row).rem : QString());
}

void TreatmentHistoryWindow::listAll() {
    QString error;
    m_all = AllVisits(context().db, &error);
    if (!error.isEmpty())
        context().dialogs.error(error);
    showVisits(allTable(), m_all, false);
}

void TreatmentHistoryWindow::pickFromAll(int row, bool) {
    // A row outside m_all leaves the edit unchanged, and the search then runs on its current text.
    if (row >= 0 && row < m_all.size())
        searchEdit()->setText(m_all.at(row).custName);
    search(searchEdit()->text());
}

void TreatmentHistoryWindow::print() {
    const int row = foundTable()->currentRow();
    // With no current row the name is empty, but the found visits are still printed.
    const QString name = row >= 0 && row < m_visits.size() ? m_visits.at(row).custName : QString();
    preview(TreatmentHistoryDocument(name, m_visits));
}

} // namespace velmora
