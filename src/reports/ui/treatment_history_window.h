#pragma once

#include "print/report_document.h"
#include "reports/medical_record.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTableWidget;

namespace velmora {

struct AppContext;

// "ประวัติการรักษา ( โดยชื่อสัตว์)": every ticket recorded under one animal
// name, browsed row by row with its notes, the whole list to pick a name
// from, and the printed history of the name.
class TreatmentHistoryWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    explicit TreatmentHistoryWindow(AppContext& ctx, QWidget* parent = nullptr);

    // Where the report goes: the modal preview by default; tests catch it.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

private:
    void search(const QString& name);
    void showAll();
    void backFromAll();
    void showCurrent();
    void moveTo(int row);
    void print();
    void showVisits(QTableWidget* table, const QList<RecordVisit>& visits, bool withDoctor);

    AppContext& m_ctx;
    PreviewFn m_preview;
    QList<RecordVisit> m_visits;
    QList<RecordVisit> m_all;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QTableWidget* m_visitsTable = nullptr;
    QLineEdit* m_symptomsEdit = nullptr;
    QPlainTextEdit* m_remarksText = nullptr;
    QTableWidget* m_allTable = nullptr;
};

} // namespace velmora
