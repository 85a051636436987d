/*
 * Lays out line listings and the receipt summary from a ListingResult on portrait or landscape
 * paper. frame sets the page, title, printing time, page footer and the named sums. textColumns
 * and amountColumns place the columns in millimetres, with the amounts filling the room right of
 * the text, and ListedLineRows hands the lines to the layout by field index. Portrait listings add
 * totals, one line per receipt for purchases and two-row report totals for sales. Every layout
 * ends with the figures that addFigures stacks in the summary.
 */
#include "reports/line_listing_report.h"

#include "common/thai_text.h"
#include "print/report.h"
#include "print/report_fonts.h"
#include "reports/report_columns.h"
#include "reports/report_total.h"

namespace velmora {

namespace {

const QString kLineMask = QStringLiteral("##,###,##0.00");
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr double kRow = 7.1; // a row of 12 pt Thai with its marks

// The enumerators follow the order of ListedLineRows::fields(), since value() receives a field's
// index in that list; a new field must take the same place in both.
enum Field : quint8 {
    Voucher,
    Date,
    Code,
    Name,
    Item,
    Kind,
    Qty,
    Gross,
    Discount,
    BeforeTax,
    Tax,
    Net
};

// The listed lines as the report reads them, without a copy: a year is about
// 100,000 lines. The discount is the line's own percent.
class ListedLineRows final : public RowSource {
public:
    // Holds a reference, so the list must outlive the layout; both document functions pass
    // result.lines, which lasts through report.layout.
    explicit ListedLineRows(const QList<ListedLine>& lines) : m_lines(lines) {}

    QStringList fields() const override {
        return {QStringLiteral("voucher"),    QStringLiteral("date"),  QStringLiteral("code"),
                QStringLiteral("name"),       QStringLiteral("item"),  QStringLiteral("kind"),
                QStringLiteral("qty"),        QStringLiteral("gross"), QStringLiteral("discount"),
                QStringLiteral("before_tax"), QStringLiteral("tax"),   QStringLiteral("net")};
    }
    int rowCount() const override { return int(m_lines.size()); }
    // Money4 amounts are handed over as doubles for the masks; an index outside the enumeration
    // gives an empty QVariant.
    QVariant value(int row, int field) const override {
        const ListedLine& l = m_lines.at(row);
        switch (Field(field)) {
        case Voucher:
            return l.voucher;
        case Date:
            return l.date;
        case Code:
            return l.code;
        case Name:
            return l.name;
        case Item:
            return l.item;
        case Kind:
            return l.kind;
        case Qty:
            return l.qty;
        case Gross:
            return l.gross.toDouble();
        case Discount:
            return l.lineDiscount;
        case BeforeTax:
            return l.beforeTax.toDouble();
        case Tax:
            return l.tax.toDouble();
        case Net:
            return l.net.toDouble();
        }
        return {};
    }

private:
    const QList<ListedLine>& m_lines;
};

// The amount columns every layout shares, from `x` to the right margin.
QList<ReportColumn> amountColumns(double x, double width, bool withGrossAndDiscount) {
    // The shares below add up to 103. With x = 92 and a width of 195 mm, left is 103 and each
    // share is 1 mm: quantity covers 92 to 106 and is drawn 13 mm wide, leaving a 1 mm gap before
    // the next column.
    const double left = width - x;
    // Quantity, gross, discount, before tax, tax and net, in proportion.
    const double unit = left / 103.0;
    QList<ReportColumn> c;
    double at = x;
    auto add = [&](const QString& caption, const QString& field, double share) {
        const double w = share * unit;
        // A skipped column still advances at, so quantity, before tax, tax and net keep the places
        // they have on the full listing.
        if (withGrossAndDiscount ||
            (field != QLatin1String("gross") && field != QLatin1String("discount")))
            c.append({caption, field, at, w - 1, kRight, kLineMask});
        at += w;
    };
    add(QStringLiteral("จำนวน"), QStringLiteral("qty"), 14);
    add(QStringLiteral("เป็นเงิน"), QStringLiteral("gross"), 20);
    add(QStringLiteral("ลด %"), QStringLiteral("discount"), 12);
    add(QStringLiteral("รวม"), QStringLiteral("before_tax"), 20);
    add(QStringLiteral("ภาษี"), QStringLiteral("tax"), 17);
    add(QStringLiteral("รวมสุทธิ"), QStringLiteral("net"), 20);
    // The net column is always added, so last() is always net.
    c.last().width += 1; // the last column reaches the margin
    return c;
}

ReportColumn textColumn(const QString& caption, const char* field, double x, double width,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    ReportColumn c;
    c.caption = caption;
    c.field = QString::fromLatin1(field);
    c.x = x;
    c.width = width;
    c.alignment = alignment;
    return c;
}

// The text columns of a layout, left of the amounts.
QList<ReportColumn> textColumns(ListingKind kind, ListingPaper paper) {
    const bool purchases = kind == ListingKind::Purchases;
    const QString voucher = QStringLiteral("เลขใบสำคัญ");
    const QString date = QStringLiteral("วันที่");
    const QString item = QStringLiteral("รายการ");
    // Portrait text columns end at 91 (49 + 42, 47 + 44), just before the amounts at 92, and
    // landscape ones end at 142, before 143. Portrait sales leave out the name and kind columns.
    if (paper == ListingPaper::Portrait) {
        if (purchases)
            return {textColumn(voucher, "voucher", 0, 24), textColumn(date, "date", 25, 23),
                    textColumn(item, "item", 49, 42)};
        const QString code =
            kind == ListingKind::ByName ? QStringLiteral("รหัสสัตว์/ลูกค้า") : QStringLiteral("รหัสสัตว์");
        return {textColumn(date, "date", 0, 23), textColumn(code, "code", 24, 22),
                textColumn(item, "item", 47, 44)};
    }
    if (purchases)
        return {textColumn(voucher, "voucher", 0, 24), textColumn(date, "date", 25, 23),
                textColumn(QStringLiteral("ผู้ขาย"), "code", 49, 24),
                textColumn(item, "item", 74, 68)};
    return {textColumn(date, "date", 0, 23), textColumn(QStringLiteral("รหัส"), "code", 24, 20),
            textColumn(QStringLiteral("ชื่อสัตว์ / ลูกค้า"), "name", 45, 39),
            textColumn(item, "item", 85, 51),
            textColumn(QStringLiteral("#"), "kind", 137, 5, Qt::AlignCenter)};
}

constexpr double kAmountsFrom = 92;
constexpr double kLandscapeAmountsFrom = 143;

// What every listing report shares: paper, font, title and printing time,
// the page number at the foot, and the sums a totals line reads.
double frame(Report& report, ListingKind kind, ListingPaper paper, const QDateTime& printedAt) {
    // The orientation must be set before printableRectMm is read, so that the width follows the
    // turned paper.
    if (paper == ListingPaper::Landscape)
        report.page().orientation = QPageLayout::Landscape;
    const double width = report.page().printableRectMm().width();
    const QString title = ListingTitle(kind);
    report.setTitle(title);
    report.setFont(DocumentFont(12));
    Band& header = report.pageHeader();
    header.addText({0, 0, width, kReportTitleMm}, title)
        .setPointSize(18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    header
        .addText({width - 60, 10, 60, kRow},
                 QStringLiteral("พิมพ์วันที่ ") + DateToThaiText(printedAt.date()) +
                     printedAt.time().toString(QStringLiteral("  HH:mm")))
        .setAlignment(kRight);
    // The header is 18 mm high, enough for the title row and the printing time at 10 mm.
    header.setHeight(18);

    Band& footer = report.pageFooter();
    footer.addLine({0, 0.5, width, 0.5});
    footer.addText({width - 45, 1, 20, kRow}, QStringLiteral("หน้า")).setAlignment(kRight);
    footer.addPageNumber({width - 23, 1, 23, kRow}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The discount, a percent, gets no sum, and addTotalsLine skips it as well.
    for (const char* field : {"qty", "gross", "before_tax", "tax", "net"})
        report.addSum(QString::fromLatin1(field), QString::fromLatin1(field));
    return width;
}

// The sums of the amount columns, under "รวม " ending at `labelRight`; each
// shrinks further than a line's amount, as a year's sums are long. On two
// rows (the report's totals), each sum also takes the room of its neighbour,
// which stands on the other row: a sum as long as 999,999,999.99 keeps the
// report's size, still ending under its column.
void addTotalsLine(Band& band, const QList<ReportColumn>& amounts, double labelRight,
                   SumScope scope, bool twoRows) {
    // The label's right edge is the end of the text columns, so it stands just left of the
    // quantity sum.
    band.addText({labelRight - 30, 0, 30, kRow}, QStringLiteral("รวม "))
        .setBold(true)
        .setAlignment(kRight);
    QList<ReportColumn> sums;
    for (const ReportColumn& c : amounts)
        if (c.field != QLatin1String("discount"))
            sums.append(c);
    for (qsizetype i = 0; i < sums.size(); ++i) {
        const ReportColumn& c = sums[i];
        double left = c.x;
        double top = 0;
        if (twoRows) {
            // The sums are quantity, gross, before tax, tax and net, indexed 0 to 4. Even ones go
            // on the first row and odd ones on the second. Before tax (2) starts 1 mm after
            // quantity's column, so it also spans gross's room, which gross leaves free by
            // standing on the second row.
            left = i < 2 ? sums[0].x : sums[i - 2].x + sums[i - 2].width + 1;
            top = (i % 2) * kRow;
        }
        // The width runs from left to the column's own right edge, so every sum ends under its
        // column; setMinPointSize(7) lets a long sum shrink to fit.
        band.addSum({left, top, c.x + c.width - left, kRow}, c.field, scope)
            .setMask(kLineMask)
            .setAlignment(kRight)
            .setMinPointSize(7);
    }
}

// The figures the tax system shows, stacked at the right between two rules.
void addFigures(Band& band, const ListingFigures& f, FigureChoice shown, double top, double width) {
    struct Figure {
        QString caption;
        Money4 amount;
        bool visible;
    };
    // total is N - V and afterDiscount is N - D. A flat-rate report shows total, discounts, after
    // discount and net total, four rows; value added tax shows total, tax and net total, three
    // rows.
    const QList<Figure> figures{{QStringLiteral("รวม"), f.total(), true},
                                {QStringLiteral("ส่วนลดรวม"), f.discounts, shown.discounts},
                                {QStringLiteral("หลังส่วนลดรวม"), f.afterDiscount(), shown.discounts},
                                {QStringLiteral("ภาษี"), f.tax, shown.tax},
                                {QStringLiteral("รวมสุทธิ"), f.netTotal(shown), true}};
    band.addLine({0, top + 0.5, width, top + 0.5});
    // Only visible figures advance y, so the closing rule sits right under the last figure shown.
    double y = top + 1;
    for (const Figure& figure : figures) {
        if (!figure.visible)
            continue;
        band.addText({width - 80, y, 45, kRow}, figure.caption).setBold(true).setAlignment(kRight);
        band.addText({width - 34, y, 34, kRow}, FigureText(figure.amount))
            .setBold(true)
            .setAlignment(kRight);
        y += kRow;
    }
    band.addLine({0, y + 0.5, width, y + 0.5});
}

} // namespace

QString ListingTitle(ListingKind kind) {
    return kind == ListingKind::Purchases ? kPurchaseListingTitle : kSalesListingTitle;
}

ReportDocument LineListingDocument(ListingKind kind, const ListingResult& result,
                                   FigureChoice shown, ListingPaper paper,
                                   const QDateTime& printedAt) {
    Report report;
    const double width = frame(report, kind, paper, printedAt);
    const bool purchases = kind == ListingKind::Purchases;
    const QList<ReportColumn> texts = textColumns(kind, paper);
    const QList<ReportColumn> amounts = amountColumns(
        paper == ListingPaper::Portrait ? kAmountsFrom : kLandscapeAmountsFrom, width, true);
    // Captions and fields share one column list, so each caption stands over its field at the same
    // x and width.
    AddCaptions(report.columnHeader(), texts + amounts, 0, width, kRow);
    AddFields(report.detail(), texts + amounts, kRow);

    double figuresTop = 0;
    // Portrait receipts get a totals line per receipt in a group footer keyed by voucher, which
    // relies on the lines coming ordered by voucher. Portrait sales get two-row report totals,
    // which push the figures down two rows. Landscape has no totals line.
    if (paper == ListingPaper::Portrait && purchases) {
        Group& receipt = report.addGroup(QStringLiteral("voucher"));
        addTotalsLine(receipt.footer(), amounts, texts.last().x + texts.last().width,
                      SumScope::Group, false);
    } else if (paper == ListingPaper::Portrait) {
        addTotalsLine(report.summary(), amounts, texts.last().x + texts.last().width,
                      SumScope::Report, true);
        figuresTop = 2 * kRow;
    }
    addFigures(report.summary(), result.figures, shown, figuresTop, width);
    return report.layout(ListedLineRows(result.lines));
}

ReportDocument PurchaseSummaryDocument(const ListingResult& result, FigureChoice shown,
                                       ListingPaper paper, const QDateTime& printedAt) {
    Report report;
    const double width = frame(report, ListingKind::Purchases, paper, printedAt);
    // Without gross and discount, the remaining amount columns keep the positions they have on the
    // listing.
    const QList<ReportColumn> amounts = amountColumns(
        paper == ListingPaper::Portrait ? kAmountsFrom : kLandscapeAmountsFrom, width, false);
    AddCaptions(report.columnHeader(), amounts, 0, width, kRow);
    // The detail band is hidden, so each receipt prints only as its group footer: voucher, date
    // and the group's sums.
    report.detail().setVisible(false);

    Band& line = report.addGroup(QStringLiteral("voucher")).footer();
    line.addText({0, 0, 20, kRow}, QStringLiteral("เลขใบสำคัญ")).setBold(true);
    line.addField({21, 0, 25, kRow}, QStringLiteral("voucher"));
    line.addText({47, 0, 10, kRow}, QStringLiteral("วันที่")).setBold(true);
    line.addField({58, 0, 22, kRow}, QStringLiteral("date"));
    // qty, before_tax, tax and net each have a sum registered by frame, so these group sums
    // resolve by name.
    for (const ReportColumn& c : amounts)
        line.addSum({c.x, 0, c.width, kRow}, c.field, SumScope::Group)
            .setMask(kLineMask)
            .setAlignment(kRight)
            .setMinPointSize(7);
    // The figures start at the top of the summary, as no report totals line comes before them
    // here.
    addFigures(report.summary(), result.figures, shown, 0, width);
    return report.layout(ListedLineRows(result.lines));
}

} // namespace velmora
