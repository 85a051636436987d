#pragma once

#include "print/report_document.h"

#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;

namespace velmora {

struct AppContext;

// The shape the two histories share: a search page (a box searched on Enter,
// a navigator and the grid of what was found), a list page of everything to
// pick from with "กลับ", and the buttons "ดูทั้งหมด", "พิมพ์" and "เลิก". A
// window says how it searches, what the whole list holds, what a pick from it
// does and what prints.
class HistoryBrowserWindow : public QWidget {
    Q_OBJECT
public:
    using PreviewFn = std::function<void(const ReportDocument&)>;

    // Where the report goes: the modal preview by default; tests catch it.
    void setPreview(PreviewFn preview) { m_preview = std::move(preview); }

protected:
    struct Shape {
        QString formName;
        QString caption;
        QString searchCaption; // the box's label
        QString searchEdit;    // the box's objectName
        QString foundTable;    // the search grid's objectName
        QStringList foundCaptions;
        QStringList allCaptions;
        QSize size{680, 560}; // what the window asks for when it is first placed
    };

    HistoryBrowserWindow(AppContext& ctx, const Shape& shape, QWidget* parent);

    AppContext& context() const { return m_ctx; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    QTableWidget* foundTable() const { return m_found; }
    QTableWidget* allTable() const { return m_all; }
    // Where a window adds what it shows under the search grid.
    QVBoxLayout* searchPageLayout() const { return m_searchLayout; }
    void showSearchPage();
    // Shows the report in the preview, then the search page again.
    void preview(const ReportDocument& document);

    // Enter in the box: search for its text and fill the search grid.
    virtual void search(const QString& text) = 0;
    // "ดูทั้งหมด": fill the list page's grid.
    virtual void listAll() = 0;
    // A row of the list page picked by a double click or by "กลับ" (-1 when
    // the list is empty); the window is back on the search page.
    virtual void pickFromAll(int row, bool doubleClicked) = 0;
    virtual void print() = 0;

private:
    void moveTo(int row);

    AppContext& m_ctx;
    PreviewFn m_preview;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QTableWidget* m_found = nullptr;
    QTableWidget* m_all = nullptr;
    QVBoxLayout* m_searchLayout = nullptr;
};

} // namespace velmora
