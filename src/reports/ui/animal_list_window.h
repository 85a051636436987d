#pragma once

#include "print/report_document.h"
#include "reports/animal_list.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {

struct AppContext;

// "ทะเบียนสัตว์": the register's animals found by name, code or kind, or
// all, sorted by name or code, printed and written as a spreadsheet file.
class AnimalListWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    explicit AnimalListWindow(AppContext& ctx, const QDate& today = QDate::currentDate(),
                              QWidget* parent = nullptr);

    // Where the report goes: the modal preview by default; tests catch it.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void search();
    void searchChanged(int id);
    void print();
    void exportList();

    AppContext& m_ctx;
    QDate m_today;
    PreviewFn m_preview;
    bool m_shown = false;
    QList<ListedAnimal> m_animals;
    QButtonGroup* m_searchGroup = nullptr;
    QButtonGroup* m_sortGroup = nullptr;
    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QTableWidget* m_animalsTable = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
};

} // namespace velmora
