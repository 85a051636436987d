#pragma once

// Our banded report engine. A print form builds a Report in code, lays it out
// over its rows into a ReportDocument, and hands that to the preview, the
// printer or the PDF writer, which all paint the same document.
//
//   Report report(PageSetup::halfLetter());
//   report.page().marginsMm = QMarginsF(prnLeft, prnTop, 10, 22 - prnTop);
//   report.addSum("sum", "sum");
//   report.pageHeader().addText({0, 0, 120, 8}, title).setPointSize(18).setBold(true);
//   report.pageHeader().addPageNumber({150, 0, 45, 8}, "หน้า %1 / %2").setAlignment(Qt::AlignRight);
//   Band& detail = report.detail();
//   detail.addComputed({0, 0, 10, 6}, [](const PrintContext& c) { return c.lineNumber(); });
//   detail.addField({12, 0, 100, 6}, "descrip");
//   detail.addField({160, 0, 35, 6}, "sum").setMask("###,###,##0.00").setAlignment(Qt::AlignRight);
//   report.summary().addSum({160, 0, 35, 6}, "sum", SumScope::Report).setMask("##,###,##0.00");
//   ReportRows rows({"descrip", "sum"}); rows.append({"ค่ายา", 120.5});
//   ShowReportPreview(report.layout(rows), this);   // print/ui/report_preview.h
//
// Positions and sizes are millimetres; a band's items are placed from the band's
// top-left corner on the left margin, so changing the margins moves everything.
// Margins are kept on the paper: a negative one counts as 0, and margins that
// leave no paper between them stop the document with a Thai message.
// Every text keeps to its box: a wrapping text that may grow pushes the items
// below it down and its band grows, continuing on the next page when the band
// is taller than the page; any other text shrinks, then is cut with "…"
// (TextItem::setFit). A text that still does not fit is a layout error.
// A field name the rows lack is a programming error: layout records it in
// ReportDocument::errors(), says so with qWarning (QTest::failOnWarning catches
// it), and the document has no pages, so nothing prints blank by mistake.
// Layout measures fonts, so it needs a QGuiApplication (offscreen will do).

#include "print/page_setup.h"
#include "print/report_band.h"
#include "print/report_document.h"
#include "print/report_rows.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velmora {

using SumValueFn = std::function<double(const PrintContext&)>;

class Report {
public:
    explicit Report(const PageSetup& page = PageSetup::letter());
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup& page() { return m_page; }
    const PageSetup& page() const { return m_page; }
    void setPage(const PageSetup& page) { m_page = page; }

    // Shown by the preview and stored in the PDF.
    void setTitle(const QString& title) { m_title = title; }
    const QString& title() const { return m_title; }
    // The font of text items that set none; DocumentFont() by default.
    void setFont(const QFont& font) { m_font = font; }
    const QFont& font() const { return m_font; }

    Band& pageHeader() { return m_pageHeader; }
    Band& columnHeader() { return m_columnHeader; }
    Band& detail() { return m_detail; }
    Band& summary() { return m_summary; }
    Band& pageFooter() { return m_pageFooter; }
    const Band& pageHeader() const { return m_pageHeader; }
    const Band& columnHeader() const { return m_columnHeader; }
    const Band& detail() const { return m_detail; }
    const Band& summary() const { return m_summary; }
    const Band& pageFooter() const { return m_pageFooter; }

    // A group keyed by a field; the first group added is the outermost.
    Group& addGroup(const QString& keyField);
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }

    // A sum kept in Money4 per group, per page and per report: of a numeric
    // field, or of a value computed from the row.
    void addSum(const QString& name, const QString& field);
    void addSum(const QString& name, SumValueFn value);

    // Lays the report out over the rows. Needs no printer and no screen.
    ReportDocument layout(const RowSource& rows) const;
    // A report that prints no rows (a form or a label sheet): headers, summary, footer.
    ReportDocument layout() const;

    struct SumDef {
        QString name;
        QString field;
        SumValueFn value;
    };
    const std::vector<SumDef>& sums() const { return m_sums; }

private:
    PageSetup m_page;
    QString m_title;
    QFont m_font;
    Band m_pageHeader{BandKind::PageHeader};
    Band m_columnHeader{BandKind::ColumnHeader};
    Band m_detail{BandKind::Detail};
    Band m_summary{BandKind::Summary};
    Band m_pageFooter{BandKind::PageFooter};
    std::vector<std::unique_ptr<Group>> m_groups;
    std::vector<SumDef> m_sums;
};

} // namespace velmora
