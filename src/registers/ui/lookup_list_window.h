#pragma once

#include "print/report_document.h"
#include "registers/lookup_list.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

namespace velmora {

struct AppContext;
class LookupListModel;

// The window every read-only lookup list shares: the choice " ค้นหาโดย ", the
// sort order, a text box titled by the choice, the grid of the selection and a
// row of buttons that act on the selection. Enter in the box, another choice or
// another order runs the selection; a click puts the row's value of the chosen
// column in the box; a double-click searches by the list's row choice.
class LookupListWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    LookupListWindow(AppContext& ctx, LookupListConfig config, QWidget* parent = nullptr);
    ~LookupListWindow() override;

    LookupList& list() { return m_list; }
    // Runs the selection for the box's text, as Enter does.
    void runSelection();
    // The row the grid's cursor stands on; -1 when the selection is empty.
    int currentRow() const;
    // Where print forms go: the modal preview by default; tests catch the document.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

Q_SIGNALS:
    // The grid's cursor moved to another row (a new selection, a click, the
    // keys); -1 when the selection is empty.
    void currentRowChanged(int row);

protected:
    AppContext& ctx() { return m_ctx; }
    // A button acting on the selection, at the end of the button row; it is
    // disabled while the selection is empty.
    QPushButton* addSelectionButton(const QString& caption, const QString& objectName);
    void preview(const ReportDocument& document);
    void showEvent(QShowEvent* event) override;

private:
    void sizeColumns();
    void choose(int choice);
    void onClicked(const QModelIndex& index);
    void onDoubleClicked(const QModelIndex& index);
    void showChoice();
    void applyButtons();

    AppContext& m_ctx;
    LookupList m_list;
    PreviewFn m_preview;
    QButtonGroup* m_choices = nullptr;
    QButtonGroup* m_orders = nullptr;
    QLabel* m_title = nullptr;
    QLineEdit* m_text = nullptr;
    QTableView* m_grid = nullptr;
    LookupListModel* m_model = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QList<QPushButton*> m_selectionButtons;
    bool m_shown = false;
};

} // namespace velmora
