/*
 * Holds the drawing steps that receipts share, each placing items in millimetres on a band of the
 * report. Captions, rules, dotted lines and boxes are hidden on pre-printed stationery; values and
 * amounts print on either paper. The free functions build the amount-in-words line, the
 * appointment remark, and the rows whose field names the line columns bind to. The last-page-only
 * totals depend on the before-print handler that continuedOnNextPage puts on the footer band.
 */
#include "tickets/receipt_form.h"

#include "common/number_mask.h"
#include "common/thai_text.h"

#include <algorithm>

namespace velmora {

namespace {

// An appointment date box left empty holds its mask's blanks and slashes.
bool HasDate(const QString& text) {
    // An empty box such as "  /  /    " loses its slashes, trims to nothing and counts as no date.
    QString digits = text;
    digits.remove(u'/');
    return !digits.trimmed().isEmpty();
}

} // namespace

QString AmountInWordsLine(double total) {
    // The mask carries no thousands separators, so the words are made from plain digits with two
    // decimals.
    return u'<' + MoneyToThaiWords(FormatMask(total, QStringLiteral("########0.00"))) + u'>';
}

QString AppointmentRemark(const QString& prefix, const TicketHeader& ticket) {
    if (!HasDate(ticket.appDate))
        return QStringLiteral(".");
    return prefix + ticket.appDate + QStringLiteral("  เวลา ") + ticket.appTime +
           QStringLiteral(" เพื่อ") + ticket.appFor;
}

ReportRows TicketLineRows(const QList<TicketLine>& lines) {
    // These names must stay in the order of the values appended below; each row is matched to them
    // by position.
    ReportRows rows({QStringLiteral("spr_no"), QStringLiteral("descrip"), QStringLiteral("group"),
                     QStringLiteral("qty"), QStringLiteral("u_name"), QStringLiteral("p_peru"),
                     QStringLiteral("disc"), QStringLiteral("sum")});
    for (const TicketLine& l : lines)
        rows.append(
            {l.code, l.name, l.group.trimmed(), l.qty, l.unit, l.price, l.discPercent, l.sum});
    return rows;
}

const QString ReceiptForm::kLastPageOnly = QStringLiteral("lastPageOnly");

TextItem& ReceiptForm::continuedOnNextPage(Band& foot, const QRectF& mm, double pointSize) {
    static const QString continued = QStringLiteral("continued");
    // The continued note starts hidden, so on the last page it stays off and the last-page items
    // stay on.
    foot.setBeforePrint([](BandStep& step) {
        // Before the pages are counted every page is taken for the last.
        if (step.pageNumber() >= step.pageCount())
            return;
        step.setItemVisible(kLastPageOnly, false);
        step.setItemVisible(continued, true);
    });
    return value(foot, mm, QStringLiteral("มีต่อหน้าถัดไป"), pointSize)
        .setName(continued)
        .setVisible(false);
}

void ReceiptForm::setPage(PageSetup page, double contentWidthMm, double bottomMm) {
    const double paperWidth = page.orientedSizeMm().width();
    // The left margin is held between 0 and the paper's spare width. On a 215.9 mm paper with 195
    // mm of content, a setting of 30 gives 20.9 and a right margin of 0; a setting of 5 gives a
    // right margin of 15.9.
    const double left =
        std::clamp(m_settings.left, 0.0, std::max(paperWidth - contentWidthMm, 0.0));
    const double right = std::max(paperWidth - left - contentWidthMm, 0.0);
    // The top and bottom margins add up to bottomMm: with 22 and a top of 5, the bottom is 17.
    page.marginsMm = QMarginsF(left, m_settings.top, right, bottomMm - m_settings.top);
    m_report.setPage(page);
}

TextItem& ReceiptForm::caption(Band& band, const QRectF& mm, const QString& text,
                               double pointSize) {
    return band.addText(mm, text).setPointSize(pointSize).setVisible(!preprinted());
}

LineItem& ReceiptForm::rule(Band& band, const QLineF& mm) {
    return band.addLine(mm).setVisible(!preprinted());
}

LineItem& ReceiptForm::dots(Band& band, const QLineF& mm) {
    return band.addLine(mm).setDotted(true).setWidth(0.15).setVisible(!preprinted());
}

BoxItem& ReceiptForm::box(Band& band, const QRectF& mm) {
    return band.addBox(mm).setVisible(!preprinted());
}

TextItem& ReceiptForm::value(Band& band, const QRectF& mm, const QString& text, double pointSize) {
    return band.addText(mm, text).setPointSize(pointSize);
}

TextItem& ReceiptForm::amount(Band& band, const QRectF& mm, double amount, double pointSize,
                              const QString& mask) {
    // The amount is captured by value and returned as the item's value, so the mask formats it
    // when it prints.
    return band.addComputed(mm, [amount](const PrintContext&) { return QVariant(amount); })
        .setMask(mask)
        .setPointSize(pointSize)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double ReceiptForm::rows(Band& band, double x, double top, double captionWidth, double valueWidth,
                         double rowHeight, double pointSize, const QList<Row>& rows) {
    double y = top;
    for (const Row& row : rows) {
        caption(band, {x, y, captionWidth, rowHeight}, row.caption, pointSize);
        value(band, {x + captionWidth, y, valueWidth, rowHeight}, row.value, pointSize);
        y += rowHeight;
    }
    // An empty list returns `top` unchanged.
    return y;
}

void ReceiptForm::lineColumns(Band& heads, double headTop, Band& detail,
                              const QList<ReceiptColumn>& columns, double pointSize,
                              double rowHeight) {
    detail.setHeight(rowHeight);
    for (const ReceiptColumn& c : columns) {
        caption(heads, {c.x, headTop, c.width, rowHeight}, c.caption, pointSize)
            .setBold(true)
            .setAlignment(c.alignment);
        // Detail items start at the top of the detail band, one row high.
        const QRectF box(c.x, 0, c.width, rowHeight);
        TextItem& item =
            c.field.isEmpty()
                ? detail.addComputed(
                      box, [](const PrintContext& ctx) { return QVariant(ctx.lineNumber()); })
                : detail.addField(box, c.field);
        // A text column passes an empty mask.
        item.setPointSize(pointSize).setAlignment(c.alignment).setMask(c.mask);
        if (c.wraps)
            item.setWordWrap(true).setCanGrow(true);
    }
}

void ReceiptForm::signature(Band& band, double x, double top, double width, const QString& text,
                            double pointSize) {
    dots(band, {x, top, x + width, top});
    // The caption is pointSize × 0.6 mm high: 5.4 mm at 9 pt.
    caption(band, {x, top + 0.5, width, pointSize * 0.6}, text, pointSize)
        .setAlignment(Qt::AlignCenter);
}

double ReceiptForm::clinicHeading(Band& band, double top, double width, const QString& logoPath,
                                  const Heading& style) {
    double x = 0;
    if (m_settings.logo) {
        // A missing picture prints nothing; the heading keeps its place.
        band.addPicture({0, top, style.logoSize, style.logoSize}, logoPath);
        // The text starts 2 mm to the right of the logo.
        x = style.logoSize + 2;
    }
    const ReceiptClinic& c = m_settings.clinic;
    double y = top;
    // The name is never cut: a long one prints smaller, down to half its size.
    band.addText({x, y, width - x, style.nameHeight}, c.name)
        .setPointSize(style.namePointSize)
        .setMinPointSize(style.namePointSize / 2)
        .setBold(true);
    y += style.nameHeight;
    // Only a null string falls back to the clinic's line; an empty but non-null one prints an
    // empty line.
    const QString contact = style.contactLine.isNull() ? c.contactLine() : style.contactLine;
    for (const QString& line : {c.addressLine(), contact, c.taxIdLine()}) {
        band.addText({x, y, width - x, style.lineHeight}, line).setPointSize(style.linePointSize);
        y += style.lineHeight;
    }
    // With a logo the heading is at least as tall as the logo. From a top of 8 with a 7.2 mm name
    // and 5.4 mm lines, the text ends at 31.4, below the 20 mm logo's 28, so 31.4 is returned.
    return std::max(y, m_settings.logo ? top + style.logoSize : y);
}

} // namespace velmora
