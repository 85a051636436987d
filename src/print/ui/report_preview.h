#pragma once

#include "common/dialogs.h"
#include "print/report_document.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QKeyEvent;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace velmora {

// Paints every page (or the printer's chosen range) to a printer. The printer is
// set to the document's paper, full page. False with a Thai message when the
// document is invalid or the printer fails.
bool PrintReport(const ReportDocument& document, QPrinter* printer, QString* error = nullptr);
// Prints to the named printer (the default printer when empty), without dialog.
bool PrintReportDirect(const ReportDocument& document, const QString& printerName = {},
                       QString* error = nullptr);

// The modal preview every print form opens: page navigation, zoom to width or to
// the whole page, print through the system dialog, save as PDF.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage };

    // Messages go through `dialogs` when given (tests), else plain message boxes.
    explicit ReportPreview(const ReportDocument& document, QWidget* parent = nullptr,
                           Dialogs* dialogs = nullptr);

    int currentPage() const { return m_page; } // 0-based
    void showPage(int page);
    Zoom zoom() const { return m_zoom; }
    void setZoom(Zoom zoom);
    // Writes the PDF; shows the failure to the user. Used by the save button
    // after the file dialog; tests call it directly.
    bool savePdf(const QString& path);
    // The page as shown, for tests.
    QImage pageImage() const { return m_image; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    void updateButtons();
    void printWithDialog();
    void chooseAndSavePdf();
    void showError(const QString& text);

    ReportDocument m_document;
    Dialogs* m_dialogs;
    int m_page = 0;
    Zoom m_zoom = Zoom::PageWidth;
    QImage m_image;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageView = nullptr;
    QLabel* m_pageLabel = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QToolButton* m_print = nullptr;
    QToolButton* m_save = nullptr;
};

// Shows the preview modally; returns when the user closes it.
void ShowReportPreview(const ReportDocument& document, QWidget* parent, Dialogs* dialogs = nullptr);

} // namespace velmora
