/*
 * Writes a laid-out report document to a PDF file. It first turns away a document with errors or
 * with no pages, then opens a QSaveFile and sets the writer's page layout from the document's size
 * and orientation. It paints each page with ReportPainter and commits the file only after the
 * painter has ended. Every failure returns false through Fail.
 */
#include "print/pdf_writer.h"

#include "print/report_painter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace velmora {

namespace {

// Stores the message only when the caller passed somewhere to put it, and returns false so each
// failure can be a single return statement.
bool Fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

} // namespace

bool WriteReportPdf(const ReportDocument& document, const QString& path, QString* error) {
    if (!document.isValid())
        return Fail(
            error,
            QStringLiteral("เอกสารมีข้อผิดพลาด พิมพ์ไม่ได้:\n%1").arg(document.errors().join(u'\n')));
    if (document.pageCount() == 0)
        return Fail(error, QStringLiteral("เอกสารไม่มีหน้าที่จะพิมพ์"));

    // QSaveFile writes to a temporary file and leaves the target untouched until commit; any early
    // return below drops the temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error,
                    QStringLiteral("บันทึกไฟล์ PDF ไม่ได้: %1\n%2").arg(path, file.errorString()));

    {
        // Writer and painter live in this block, so both are gone before the file is committed.
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setTitle(document.title());
        writer.setCreator(QStringLiteral("Velmora 2.0"));
        // The page size is as the paper is fed; landscape turns it. Exact match
        // keeps custom sizes such as 215.9 x 139.7 from snapping to a standard one.
        const QSizeF oriented = document.pageSizeMm();
        // The document gives its size as it lies. For a landscape page of 279.4 x 215.9 mm this
        // gives 215.9 x 279.4, and the Landscape orientation turns it back.
        const QSizeF portrait =
            document.orientation() == QPageLayout::Landscape ? oriented.transposed() : oriented;
        writer.setPageLayout(QPageLayout(
            QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
            document.orientation(), QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            return Fail(error, QStringLiteral("บันทึกไฟล์ PDF ไม่ได้: %1").arg(path));
        ReportPainter pages(&painter, document);
        for (int page = 0; page < document.pageCount(); ++page) {
            // The writer starts with one page open, so a new page is needed only before the second
            // and later pages.
            if (page > 0)
                writer.newPage();
            pages.paintPage(page);
        }
        painter.end();
    }
    if (!file.commit())
        return Fail(error,
                    QStringLiteral("บันทึกไฟล์ PDF ไม่ได้: %1\n%2").arg(path, file.errorString()));
    return true;
}

} // namespace velmora
