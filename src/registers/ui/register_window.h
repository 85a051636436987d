#pragma once

#include "print/report_document.h"
#include "registers/register_editor.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;

namespace velmora {

struct AppContext;
class ListSearchPanel;
class RecordPage;
class RegisterButtonBar;
class SearchPanel;

// The window every register shares: the buttons, the boxes of the current row
// (or, for a single-text list, a grid of the rows above its box), the search
// panel and the envelope. A register window is this window with its
// RegisterConfig, plus whatever it shows beside the boxes.
class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    RegisterWindow(AppContext& ctx, RegisterConfig config, QWidget* parent = nullptr);
    ~RegisterWindow() override;

    RegisterEditor& editor() { return m_editor; }
    // Where print forms go: the modal preview by default; tests catch the document.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

protected:
    // The first time the window is shown: reads the list and shows the
    // opening row. Subclasses read their own settings first, then call this.
    virtual void open();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The row (or the add defaults) has just been put into the boxes.
    virtual void rowShown(const RegisterRecord& record) { Q_UNUSED(record); }
    // Buttons of the subclass follow the mode here.
    virtual void applyOwnButtons(const RegisterButtonStates& states) { Q_UNUSED(states); }
    // A save has been written and the register shows its row again.
    virtual void rowSaved() {}

    AppContext& ctx() { return m_ctx; }
    RecordPage* page() const { return m_page; }
    RegisterButtonBar* bar() const { return m_bar; }
    QVBoxLayout* sideLayout() const { return m_side; }
    // The grid of a list register; null when the boxes follow the row.
    QTableWidget* rowsTable() const { return m_grid; }
    // Panels shown over the record (the kind list); at most one at a time.
    void addPanel(QWidget* panel);
    void showPanel(QWidget* panel);
    void showRecord();
    bool panelOpen() const;
    void showCurrent();
    void applyButtons();
    void preview(const ReportDocument& document);
    // Sizes the window's frame to contents filled after it was shown
    // (drop-downs read at opening, labels), inside the main window's work area.
    void fitToContent();

private:
    void onAdd();
    void onAddCopy();
    void onEdit();
    void onDelete();
    void onRefresh();
    void onCancel();
    void onSave();
    void onClose();
    void onEnvelope();
    void onSearch();
    void onSearchBack();
    void onSearchFind();
    void onEnter(const QString& column);
    void onBoxLeft(const QString& column);
    void rewrite(const RegisterRecord& boxes);
    // The duplicate-code check when the cursor leaves the code box; false
    // when the code was refused (the cursor is back in the box).
    bool checkCode();
    // The sort switch and the search button over a list register's grid.
    QHBoxLayout* makeListControls();
    void fillGrid();
    void showOutcome(const RegisterOutcome& outcome);

    AppContext& m_ctx;
    RegisterEditor m_editor;
    PreviewFn m_preview;
    RegisterButtonBar* m_bar = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_recordArea = nullptr;
    RecordPage* m_page = nullptr;
    QVBoxLayout* m_side = nullptr;
    QTableWidget* m_grid = nullptr;
    SearchPanel* m_search = nullptr;
    QPushButton* m_searchButton = nullptr;
    QButtonGroup* m_sortChoices = nullptr;
    QPushButton* m_listSearchButton = nullptr;
    ListSearchPanel* m_listSearch = nullptr;
    bool m_opened = false;
    bool m_closing = false;
};

} // namespace velmora
