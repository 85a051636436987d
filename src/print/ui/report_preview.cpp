/*
 * Prints, previews and saves a ReportDocument. PrintReport gives the printer the document's exact
 * paper with no margins and paints the chosen pages through one ReportPainter. PrintReportDirect
 * first picks a named or the default printer. ReportPreview is a modal dialog that paints one page
 * into a QImage sized to the viewport and zoom. It paints again on page change, zoom change and
 * viewport resize, and it sends print and PDF failures to Dialogs when given, else to a message
 * box.
 */
#include "print/ui/report_preview.h"

#include "print/pdf_writer.h"
#include "print/report_painter.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Writes the message only when the caller gave a place for it, and returns false, so callers can
// write return Fail(...).
bool Fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

// QPageSize takes the portrait size, so a landscape document's oriented size is turned back: 297 ×
// 210 mm landscape becomes a 210 × 297 size with Landscape orientation. ExactMatch keeps the size
// from snapping to a nearby standard one, and the margins are zero because the document lays out
// its own.
QPageLayout LayoutOf(const ReportDocument& document) {
    const QSizeF oriented = document.pageSizeMm();
    const QSizeF portrait =
        document.orientation() == QPageLayout::Landscape ? oriented.transposed() : oriented;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       document.orientation(), QMarginsF());
}

constexpr int kPageGap = 12; // grey border around the page, pixels

} // namespace

bool PrintReport(const ReportDocument& document, QPrinter* printer, QString* error) {
    // An invalid document is refused before the printer is touched, with its errors listed one per
    // line.
    if (!document.isValid())
        return Fail(
            error,
            QStringLiteral("เอกสารมีข้อผิดพลาด พิมพ์ไม่ได้:\n%1").arg(document.errors().join(u'\n')));
    if (document.pageCount() == 0)
        return Fail(error, QStringLiteral("เอกสารไม่มีหน้าที่จะพิมพ์"));
    // Our margins are in the document: paint from the paper's corner.
    printer->setFullPage(true);
    printer->setPageLayout(LayoutOf(document));
    if (printer->docName().isEmpty())
        printer->setDocName(document.title());

    int first = 0;
    int last = document.pageCount() - 1;
    // Printer pages count from 1 and document pages from 0, and fromPage is 0 when no range was
    // chosen. Clamping keeps the range inside the document: with 5 pages, 4 to 9 prints indices 3
    // to 4, and a to-page below the from-page prints just the from-page.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        first = std::clamp(printer->fromPage() - 1, 0, last);
        last = std::clamp(printer->toPage() - 1, first, last);
    }
    QPainter painter;
    if (!painter.begin(printer))
        return Fail(
            error, QStringLiteral("เริ่มพิมพ์ไม่ได้ เครื่องพิมพ์ \"%1\" ไม่พร้อม").arg(printer->printerName()));
    // One painter for every page keeps the lines it has shaped for the next.
    ReportPainter pages(&painter, document);
    for (int page = first; page <= last; ++page) {
        // The first page is opened by begin, so newPage is called only between pages. On failure
        // the painter is ended before returning.
        if (page > first && !printer->newPage()) {
            painter.end();
            return Fail(error, QStringLiteral("พิมพ์ไม่สำเร็จ ที่หน้า %1").arg(page + 1));
        }
        pages.paintPage(page);
    }
    // A failure while finishing the job also counts as a failed print.
    if (!painter.end())
        return Fail(error, QStringLiteral("พิมพ์ไม่สำเร็จ"));
    return true;
}

bool PrintReportDirect(const ReportDocument& document, const QString& printerName, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    // With no name given, the printer stays on its default. An empty name at this point means no
    // printer could be found.
    if (!printer.isValid() || printer.printerName().isEmpty())
        return Fail(error, printerName.isEmpty()
                               ? QStringLiteral("ไม่พบเครื่องพิมพ์หลักของเครื่องนี้")
                               : QStringLiteral("ไม่พบเครื่องพิมพ์ \"%1\"").arg(printerName));
    return PrintReport(document, &printer, error);
}

ReportPreview::ReportPreview(const ReportDocument& document, QWidget* parent, Dialogs* dialogs)
    : QDialog(parent), m_document(document), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(document.title().isEmpty()
                       ? QStringLiteral("ตัวอย่างก่อนพิมพ์")
                       : QStringLiteral("ตัวอย่างก่อนพิมพ์ - %1").arg(document.title()));
    setModal(true);
    resize(900, 700);

    // Buttons are parented to the dialog, which deletes them with itself.
    auto button = [this](const QString& name, const QString& text, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus); // keys page the preview, not the buttons
        return b;
    };
    m_first =
        button(QStringLiteral("firstPageButton"), QStringLiteral("|<"), QStringLiteral("หน้าแรก"));
    m_previous =
        button(QStringLiteral("previousPageButton"), QStringLiteral("<"), QStringLiteral("หน้าก่อน"));
    m_next =
        button(QStringLiteral("nextPageButton"), QStringLiteral(">"), QStringLiteral("หน้าถัดไป"));
    m_last =
        button(QStringLiteral("lastPageButton"), QStringLiteral(">|"), QStringLiteral("หน้าสุดท้าย"));
    auto* zoomWidth = button(QStringLiteral("zoomWidthButton"), QStringLiteral("พอดีความกว้าง"),
                             QStringLiteral("ขยายให้พอดีความกว้างหน้าต่าง"));
    auto* zoomPage = button(QStringLiteral("zoomPageButton"), QStringLiteral("ทั้งหน้า"),
                            QStringLiteral("แสดงทั้งหน้า"));
    m_print =
        button(QStringLiteral("printButton"), QStringLiteral("พิมพ์..."), QStringLiteral("พิมพ์"));
    m_save = button(QStringLiteral("savePdfButton"), QStringLiteral("บันทึก PDF..."),
                    QStringLiteral("บันทึกเป็นไฟล์ PDF"));
    auto* close =
        button(QStringLiteral("closeButton"), QStringLiteral("ปิด"), QStringLiteral("ปิดหน้าต่าง"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);

    auto* bar = new QHBoxLayout;
    // The casts give the braced list one element type, as the range-for needs.
    for (QWidget* w : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous),
                       static_cast<QWidget*>(m_pageLabel), static_cast<QWidget*>(m_next),
                       static_cast<QWidget*>(m_last), static_cast<QWidget*>(zoomWidth),
                       static_cast<QWidget*>(zoomPage), static_cast<QWidget*>(m_print),
                       static_cast<QWidget*>(m_save)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(close);

    // Created without a parent; setWidget makes the scroll area its owner.
    m_pageView = new QLabel;
    m_pageView->setObjectName(QStringLiteral("pageView"));
    m_pageView->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_pageView);
    // Resizes of the viewport reach eventFilter, which paints the page again at the new width.
    m_scroll->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(0); });
    // Out-of-range pages are clamped by showPage, so the handlers need no checks.
    connect(m_previous, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(m_document.pageCount() - 1); });
    connect(zoomWidth, &QToolButton::clicked, this, [this] { setZoom(Zoom::PageWidth); });
    connect(zoomPage, &QToolButton::clicked, this, [this] { setZoom(Zoom::WholePage); });
    connect(m_print, &QToolButton::clicked, this, &ReportPreview::printWithDialog);
    connect(m_save, &QToolButton::clicked, this, &ReportPreview::chooseAndSavePdf);
    connect(close, &QToolButton::clicked, this, &QDialog::accept);

    if (!m_document.isValid()) {
        // A print form with a mistake: say what it is instead of showing blanks.
        m_pageView->setWordWrap(true);
        m_pageView->setObjectName(QStringLiteral("pageView"));
        m_pageView->setText(QStringLiteral("พิมพ์เอกสารนี้ไม่ได้ เพราะแบบพิมพ์ผิดพลาด:\n\n%1")
                                .arg(m_document.errors().join(u'\n')));
        m_pageView->setAutoFillBackground(true);
        // The scroll area does not resize its widget, so the label is given room to wrap the error
        // text.
        m_pageView->resize(600, 300);
    }
    updateButtons();
    render();
}

void ReportPreview::showPage(int page) {
    // With no pages the clamp gives 0. A null m_image means nothing has been painted yet, so the
    // first call still paints.
    const int clamped = std::clamp(page, 0, std::max(0, m_document.pageCount() - 1));
    if (clamped == m_page && !m_image.isNull())
        return;
    m_page = clamped;
    updateButtons();
    render();
    // A new page is shown from its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(Zoom zoom) {
    m_zoom = zoom;
    render();
}

void ReportPreview::updateButtons() {
    const int count = m_document.pageCount();
    m_pageLabel->setText(count > 0 ? QStringLiteral("หน้า %1 / %2").arg(m_page + 1).arg(count)
                                   : QStringLiteral("ไม่มีหน้า"));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    // With no pages, m_page is 0 and count - 1 is -1, so next and last stay disabled.
    m_next->setEnabled(m_page < count - 1);
    m_last->setEnabled(m_page < count - 1);
    m_print->setEnabled(count > 0);
    m_save->setEnabled(count > 0);
}

void ReportPreview::render() {
    if (m_document.pageCount() == 0)
        return;
    const QSizeF pageMm = m_document.pageSizeMm();
    const QSize area = m_scroll->viewport()->size() - QSize(2 * kPageGap, 2 * kPageGap);
    // Example: a 210 × 297 mm page in an 824 × 624 viewport leaves an 800 × 600 area. WholePage
    // takes min(800, 600 × 210 / 297 ≈ 424.2) px, so dpi ≈ 424.2 / 8.27 ≈ 51.3 and the image is
    // 424 × 600. PageWidth would take the full 800 px. The floor of 100 px keeps a tiny viewport
    // from giving a zero or negative size.
    double widthPx = std::max(area.width(), 100);
    if (m_zoom == Zoom::WholePage)
        widthPx =
            std::min(widthPx, std::max(area.height(), 100) * pageMm.width() / pageMm.height());
    const double dpi = widthPx / (pageMm.width() / 25.4);
    const QSize size(qRound(widthPx), qRound(pageMm.height() / 25.4 * dpi));

    // Painted at the zoom's resolution, so fonts and bars are drawn for the
    // screen rather than scaled from another size.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image's resolution is the zoom's dpi, and ReportPainter scales by its device's
    // resolution, so the page fills the image exactly.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        // The painter lives in its own block so it ends before the image is copied and shown.
        QPainter painter(&image);
        PaintReportPage(&painter, m_document, m_page);
    }
    m_image = image;
    m_pageView->setPixmap(QPixmap::fromImage(image));
    // The label is the page plus the grey gap on every side.
    m_pageView->resize(size + QSize(2 * kPageGap, 2 * kPageGap));
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    // The zoom follows the viewport, which the layout sizes after the dialog.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        render();
    // Resize events are passed on, not consumed.
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_page - 1);
        return;
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        showPage(m_document.pageCount() - 1);
        return;
    default:
        // Other keys, such as Escape, keep the dialog's usual handling.
        QDialog::keyPressEvent(event);
    }
}

void ReportPreview::showError(const QString& text) {
    if (m_dialogs)
        m_dialogs->error(text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}

void ReportPreview::printWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    // The printer gets the document's paper before the dialog opens, so the dialog starts from it.
    // setMinMax bounds the page range the user can enter.
    printer.setFullPage(true);
    printer.setPageLayout(LayoutOf(m_document));
    printer.setDocName(m_document.title());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setMinMax(1, m_document.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!PrintReport(m_document, &printer, &error))
        showError(error);
}

bool ReportPreview::savePdf(const QString& path) {
    QString error;
    if (WriteReportPdf(m_document, path, &error))
        return true;
    showError(error);
    return false;
}

void ReportPreview::chooseAndSavePdf() {
    QString name = m_document.title().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("report");
    // Characters that Windows does not allow in file names become underscores: "Q3: Sales/East"
    // gives "Q3_ Sales_East.pdf".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("บันทึกเป็นไฟล์ PDF"),
        QDir(folder).filePath(name + QStringLiteral(".pdf")), QStringLiteral("PDF (*.pdf)"));
    // A cancelled dialog returns an empty path, and nothing is saved.
    if (!path.isEmpty())
        savePdf(path);
}

void ShowReportPreview(const ReportDocument& document, QWidget* parent, Dialogs* dialogs) {
    ReportPreview preview(document, parent, dialogs);
    // exec blocks until the dialog closes, so the preview can live on the stack.
    preview.exec();
}

} // namespace velmora
