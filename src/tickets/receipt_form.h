#pragma once

#include "tickets/voucher_number.h"

#include "print/report.h"
#include "tickets/receipt_settings.h"
#include "tickets/ticket_types.h"

#include <QList>
#include <QString>

namespace velmora {

// Number masks of receipts: line columns, and the amounts under them.
inline const QString kReceiptLineMask = QStringLiteral("###,###,##0.00");
inline const QString kReceiptAmountMask = QStringLiteral("##,###,##0.00");

// The amount-in-words line: "<" + the words of the total + ">".
QString AmountInWordsLine(double total);

// The next appointment as receipts print it: `prefix` + date + "  เวลา " +
// time + " เพื่อ" + purpose, or "." when the ticket has no appointment date.
QString AppointmentRemark(const QString& prefix, const TicketHeader& ticket);

// Fields of the rows TicketLineRows gives a receipt: spr_no, descrip, group
// (trimmed), qty, u_name, p_peru, disc, sum.
ReportRows TicketLineRows(const QList<TicketLine>& lines);

// A column of a receipt's lines: its head and the field under it.
struct ReceiptColumn {
    QString caption;
    QString field; // a field of TicketLineRows; empty for the running line number
    double x = 0;
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString mask;
    bool wraps = false; // a long text wraps and its row grows, rather than shrinking
};

// What every receipt and tax invoice draws alike. On plain paper every
// caption, rule and box prints; on pre-printed stationery (`Blank`) they are
// on the paper already, so they are laid out hidden and only the data print,
// in the very places the form leaves for them.
class ReceiptForm {
public:
    ReceiptForm(Report& report, const ReceiptSettings& settings)
        : m_report(report), m_settings(settings) {}

    // The paper with the settings' top and left margins and a bottom margin
    // of `bottomMm` less the top one (the engine holds a negative margin at
    // 0). Content is `contentWidthMm` wide; the left margin never pushes it
    // off the paper.
    void setPage(PageSetup page, double contentWidthMm, double bottomMm);

    bool preprinted() const { return m_settings.preprinted; }

    // A caption, rule, dotted blank or box of the form.
    TextItem& caption(Band& band, const QRectF& mm, const QString& text, double pointSize);
    LineItem& rule(Band& band, const QLineF& mm);
    LineItem& dots(Band& band, const QLineF& mm);
    BoxItem& box(Band& band, const QRectF& mm);
    // Data: prints on either paper.
    TextItem& value(Band& band, const QRectF& mm, const QString& text, double pointSize);
    TextItem& amount(Band& band, const QRectF& mm, double amount, double pointSize,
                     const QString& mask = kReceiptAmountMask);

    // Captions with their values beside them, one row each from `top`; the
    // values print on either paper. Returns the bottom of the last row.
    struct Row {
        QString caption;
        QString value;
    };
    double rows(Band& band, double x, double top, double captionWidth, double valueWidth,
                double rowHeight, double pointSize, const QList<Row>& rows);
    // The column heads (bold, from `headTop` in `heads`) and the detail row.
    void lineColumns(Band& heads, double headTop, Band& detail, const QList<ReceiptColumn>& columns,
                     double pointSize, double rowHeight);
    // The totals and the amount in words are of the whole receipt: the page
    // footer's items named kLastPageOnly print on the last page alone, and
    // every page before it says at `mm` that the receipt goes on.
    static const QString kLastPageOnly;
    TextItem& continuedOnNextPage(Band& foot, const QRectF& mm, double pointSize);

    // A dotted line to sign on with its caption centred under it.
    void signature(Band& band, double x, double top, double width, const QString& text,
                   double pointSize);

    // The clinic's heading from `top` down, `width` wide: the logo at the
    // left when the settings ask for it, then name, address line, contact
    // line and tax-id line. Returns the heading's bottom.
    struct Heading {
        double namePointSize = 14;
        double linePointSize = 10;
        double nameHeight = 8;
        double lineHeight = 5.5;
        double logoSize = 20;
        QString contactLine; // the clinic's contact line unless given
    };
    double clinicHeading(Band& band, double top, double width, const QString& logoPath,
                         const Heading& style);

private:
    Report& m_report;
    const ReceiptSettings& m_settings;
};

} // namespace velmora
