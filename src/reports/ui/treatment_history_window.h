#pragma once

#include "reports/medical_record.h"
#include "reports/ui/history_browser_window.h"

#include <QList>

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace velmora {

// "ประวัติการรักษา ( โดยชื่อสัตว์)": every ticket recorded under one animal
// name, browsed row by row with its notes, the whole list to pick a name
// from, and the printed history of the name.
class TreatmentHistoryWindow : public HistoryBrowserWindow {
    Q_OBJECT
public:
    explicit TreatmentHistoryWindow(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void search(const QString& name) override;
    void listAll() override;
    void pickFromAll(int row, bool doubleClicked) override;
    void print() override;

private:
    void showCurrent();
    static void showVisits(QTableWidget* table, const QList<RecordVisit>& visits, bool withDoctor);

    QList<RecordVisit> m_visits;
    QList<RecordVisit> m_all;
    QLineEdit* m_symptomsEdit = nullptr;
    QPlainTextEdit* m_remarksText = nullptr;
};

} // namespace velmora
