#include "labels/barcode_sheet.h"

#include <algorithm>

namespace velmora {

namespace {

// How a line of the document font stands, in millimetres a point: the line
// the report engine fits a box to, and where the ink of a name and of a
// price reaches, as the engine itself measures them.
struct LineShape {
    double ascent = 0;
    double descent = 0;
    double thaiAbove = 0;   // Thai with marks stacked above its letters
    double digitsAbove = 0; // a price
    double digitsBelow = 0; // its comma

    double line(double points) const { return (ascent + descent) * points; }
};

const LineShape& DocumentLineShape() {
    static const LineShape shape = [] {
        constexpr double kPoints = 10;
        Report probe(PageSetup::custom(300, 300));
        probe.pageHeader()
            .addText({0, 0, 250, 20}, QStringLiteral("ปั้นฟื้นนี้ฎุญู"))
            .setPointSize(kPoints);
        probe.pageHeader()
            .addText({0, 20, 250, 20}, QStringLiteral("0123456789,."))
            .setPointSize(kPoints);
        const ReportDocument doc = probe.layout();
        const PlacedItem& thai = doc.items(0).at(0);
        const PlacedItem& digits = doc.items(0).at(1);
        const TextStyle& style = doc.textStyle(thai.index);
        LineShape s;
        s.ascent = style.ascentMm / kPoints;
        s.descent = style.descentMm / kPoints;
        s.thaiAbove = thai.inkAscentMm / kPoints;
        s.digitsAbove = digits.inkAscentMm / kPoints;
        s.digitsBelow = digits.inkDescentMm / kPoints;
        return s;
    }();
    return shape;
}

// From the bars' box to the top of the price's digits under them.
constexpr double kPriceGapMm = 0.3;
// Near the paper's edge a line may print this much smaller; below it, it is left out.
constexpr double kMinTextShare = 0.6;
// What the engine's measure of a line may differ from ours.
constexpr double kRoomSlackMm = 0.05;
constexpr double kRuleWidthMm = 0.2;

// "3, 5, 28": the positions a message names.
QString PositionList(const QList<int>& positions) {
    QStringList numbers;
    for (int p : positions)
        numbers << QString::number(p);
    return numbers.join(QStringLiteral(", "));
}

// The margins as the engine keeps them: a negative one counts as none.
QMarginsF SheetMargins(const LabelSheetLayout& layout, const LabelJob& job) {
    return layout.marginsMm(std::max(job.topMm, 0.0), std::max(job.leftMm, 0.0));
}

PageSetup SheetPage(const LabelSheetLayout& layout, const LabelJob& job) {
    PageSetup page = PageSetup::custom(layout.paperMm.width(), layout.paperMm.height());
    page.marginsMm = SheetMargins(layout, job);
    return page;
}

// The lines of one sticker, in the band: above the bars and below them.
QRectF UpperBox(const LabelSheetLayout& layout, const QRectF& bars) {
    const double height = DocumentLineShape().line(layout.upperPointSize);
    return QRectF(bars.left(), bars.top() - height, bars.width(), height);
}

QRectF LowerBox(const LabelSheetLayout& layout, const QRectF& bars) {
    const LineShape& s = DocumentLineShape();
    const double points = layout.lowerPointSize;
    // The font's line holds room above the digits for Thai marks a price
    // never has: the box rises into the bars' box by as much.
    const double top = bars.bottom() + kPriceGapMm - (s.ascent - s.digitsAbove) * points;
    return QRectF(bars.left(), top, bars.width(), s.line(points));
}

// The box cut to what lies between `top` and `bottom`; empty when a line of
// the smallest size allowed does not fit there.
QRectF OnPaper(QRectF box, double points, double top, double bottom) {
    box.setTop(std::max(box.top(), top));
    box.setBottom(std::min(box.bottom(), bottom));
    if (box.height() < DocumentLineShape().line(points * kMinTextShare) + kRoomSlackMm)
        return {};
    return box;
}

void AddLine(Band& band, const QRectF& box, const QString& text, double points,
             Qt::Alignment alignment) {
    band.addText(box, text)
        .setPointSize(points)
        .setMinPointSize(points * kMinTextShare)
        .setAlignment(alignment);
}

} // namespace

QList<int> BarcodesOffPaper(const LabelSheetLayout& layout, const LabelJob& job) {
    const QRectF printable = SheetPage(layout, job).printableRectMm();
    const QPointF origin = printable.topLeft();
    QList<int> off;
    for (int p = 0; p < layout.positions(); ++p) {
        if (!job.prints(p))
            continue;
        const QRectF bars = layout.barcodeRectMm(p).translated(origin);
        if (printable.width() <= 0 || printable.height() <= 0 || bars.right() > printable.right() ||
            bars.bottom() > printable.bottom())
            off << p + 1;
    }
    return off;
}

QString BarcodesOffPaperMessage(const QList<int>& positions) {
    return QStringLiteral("บาร์โค๊ดดวงที่ %1 เลยขอบกระดาษ ไม่ได้พิมพ์ "
                          "ลดระยะกั้นบน (Top) หรือระยะกั้นซ้าย (Left) ถ้าต้องการพิมพ์ด้วย ...")
        .arg(PositionList(positions));
}

QList<int> BuildBarcodeSheet(Report& report, const LabelSheetLayout& layout, const LabelJob& job) {
    report.setPage(SheetPage(layout, job));
    report.setTitle(QStringLiteral("สติกเกอร์บาร์โค๊ด ") + layout.name);
    const QRectF printable = report.page().printableRectMm();
    // The band starts on the top margin: the paper's top edge lies above it.
    const double paperTop = -printable.top();
    const double bottom = printable.height();
    const QList<int> off = BarcodesOffPaper(layout, job);

    Band& band = report.pageHeader();
    if (job.rules) {
        // Each rule halfway between the ink of one row and that of the next,
        // the room a name and a price would take, whether they print or not.
        const LineShape& s = DocumentLineShape();
        const double inkAbove = (s.descent + s.thaiAbove) * layout.upperPointSize;
        const double inkBelow = layout.barcodeMm.height() + kPriceGapMm +
                                (s.digitsAbove + s.digitsBelow) * layout.lowerPointSize;
        const double offset = (inkBelow - layout.rowPitchMm - inkAbove) / 2;
        for (int k = layout.firstRule; k < layout.firstRule + layout.ruleCount; ++k) {
            const double y = layout.firstBarcodeMm.y() + k * layout.rowPitchMm + offset;
            band.addLine(QLineF(0, y, printable.width(), y)).setWidth(kRuleWidthMm);
        }
    }

    const bool name = job.text == LabelText::Name || job.text == LabelText::NameAndPrice;
    const QString upper = name ? job.name : job.text == LabelText::Price ? job.price : QString();
    const QString lower = job.text == LabelText::NameAndPrice ? job.price : QString();
    const Qt::Alignment upperSide = name ? Qt::AlignLeft : Qt::AlignRight;
    QList<int> leftOut;
    for (int p = 0; p < layout.positions(); ++p) {
        if (!job.prints(p) || off.contains(p + 1))
            continue;
        const QRectF bars = layout.barcodeRectMm(p);
        band.addBarcode(bars, layout.symbology, job.code);
        bool missing = false;
        if (!upper.isEmpty()) {
            const QRectF box =
                OnPaper(UpperBox(layout, bars), layout.upperPointSize, paperTop, bottom);
            if (box.isEmpty())
                missing = true;
            else
                AddLine(band, box, upper, layout.upperPointSize, upperSide | Qt::AlignBottom);
        }
        if (!lower.isEmpty()) {
            const QRectF box =
                OnPaper(LowerBox(layout, bars), layout.lowerPointSize, paperTop, bottom);
            if (box.isEmpty())
                missing = true;
            else
                AddLine(band, box, lower, layout.lowerPointSize, Qt::AlignRight | Qt::AlignTop);
        }
        if (missing)
            leftOut << p + 1;
    }
    return leftOut;
}

ReportDocument BarcodeSheetDocument(const LabelSheetLayout& layout, const LabelJob& job,
                                    QList<int>* textLeftOut) {
    Report report;
    const QList<int> leftOut = BuildBarcodeSheet(report, layout, job);
    if (textLeftOut)
        *textLeftOut = leftOut;
    return report.layout();
}

QString LabelTextLeftOutMessage(const QList<int>& positions) {
    return QStringLiteral("ดวงที่ %1 ไม่มีที่บนกระดาษพอสำหรับชื่อ / ราคา จึงพิมพ์เพียงบาร์โค๊ด "
                          "ปรับระยะกั้นบน (Top) ถ้าต้องการพิมพ์ด้วย ...")
        .arg(PositionList(positions));
}

} // namespace velmora
