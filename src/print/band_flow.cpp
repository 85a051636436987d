/*
 * Moves the items of an evaluated band in the report engine. FlowBand pushes items down when
 * something above them grew or carries a push, then recomputes the band's height. SplitBand cuts a
 * band at the room left on a page: it keeps what fits, splits wrapped texts between lines and
 * rules at the cut, and carries everything else into a band that starts at 0. SplitBand ends by
 * running FlowBand on the carried part, so a carried item's push and the moves it causes are
 * settled before the caller sees either piece.
 */
#include "print/band_flow.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace velmora::detail {

namespace {

// Tolerance for comparing millimetre positions, so rounding noise on an edge that sits exactly on
// a cut or on another item's bottom counts as neither crossing nor moving.
constexpr double kEpsilonMm = 1e-6;

// Normalised so a rule stored with its ends upside down still gives its lower end.
double BottomOf(const PlacedItem& item) {
    return item.rectMm.normalized().bottom();
}

// Whether the item is a wrapped text that can be cut between its lines.
bool HasLines(const PlacedItem& item) {
    return item.kind == PlacedItem::Kind::Text && !item.lineStarts.isEmpty();
}

} // namespace

void FlowBand(BandInstance& band, double designHeight) {
    QList<BandItem>& items = band.items;
    // The reflow runs only when some item has a push or ends below its design bottom; otherwise
    // positions stay and only the height is recomputed.
    const bool moved = std::any_of(items.cbegin(), items.cend(), [](const BandItem& item) {
        return item.push > kEpsilonMm || BottomOf(item.placed) > item.designBottom + kEpsilonMm;
    });
    if (moved) {
        std::vector<int> order(items.size());
        std::iota(order.begin(), order.end(), 0);
        // Sorted by design top, then design bottom, so items that end above another come earlier
        // and their shift is already final when that item reads it.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (items[a].designTop != items[b].designTop)
                return items[a].designTop < items[b].designTop;
            return items[a].designBottom < items[b].designBottom;
        });
        // An item moves as far as the furthest-moved bottom of the items above it.
        std::vector<double> shift(items.size(), 0.0);
        for (size_t a = 0; a < order.size(); ++a) {
            const BandItem& item = items[order[a]];
            // An item takes its own push or the largest move of any earlier item ending at or
            // above its top: if one designed at 0 to 10 now ends at 15, an item designed at 12
            // moves down 5, plus whatever that one was shifted itself.
            double down = item.push;
            for (size_t b = 0; b < a; ++b) {
                const BandItem& above = items[order[b]];
                if (above.designBottom <= item.designTop + kEpsilonMm)
                    down = std::max(down,
                                    shift[order[b]] + BottomOf(above.placed) - above.designBottom);
            }
            shift[order[a]] = down;
        }
        // Shifts are applied only after all are computed, because the loop above reads each item's
        // unshifted bottom; the push is spent once applied.
        for (qsizetype i = 0; i < items.size(); ++i) {
            items[i].placed.rectMm.translate(0, shift[i]);
            items[i].push = 0;
        }
    }
    // The band grows by the most any item's bottom moved past its design and also reaches the
    // lowest item that is not a rule; a rule adds only its move. A 20 mm design whose item now
    // ends at 25 instead of 20 gets height 25.
    double height = designHeight;
    for (const BandItem& item : items) {
        const double bottom = BottomOf(item.placed);
        height = std::max(height, designHeight + bottom - item.designBottom);
        if (item.placed.kind != PlacedItem::Kind::Line)
            height = std::max(height, bottom);
    }
    band.height = height;
}

BandInstance SplitBand(BandInstance& band, double roomMm, const QList<TextStyle>& styles,
                       const TopAlignedStyleFn& topAligned) {
    BandInstance above;
    above.visible = true;
    // The piece above the cut is exactly the room given, whatever its items need.
    above.height = roomMm;
    BandInstance rest;
    rest.visible = true;
    // A carried item is lifted by roomMm and its design span reset to where it now lies; a part
    // still above 0 gets a push to bring its top to 0, so a top at 8 mm with 10 mm of room lands
    // at -2 and is pushed 2.
    auto carry = [&](BandItem item) {
        item.placed.rectMm.translate(0, -roomMm);
        const QRectF r = item.placed.rectMm.normalized();
        item.designTop = r.top();
        item.designBottom = r.bottom();
        item.push = std::max(0.0, -r.top());
        rest.items.append(std::move(item));
    };

    for (const BandItem& item : std::as_const(band.items)) {
        const PlacedItem& placed = item.placed;
        const QRectF r = placed.rectMm.normalized();
        // Wholly above the cut within tolerance: kept as it is.
        if (r.bottom() <= roomMm + kEpsilonMm) {
            above.items.append(item);
            continue;
        }
        // Wholly at or below the cut: carried whole.
        if (r.top() >= roomMm - kEpsilonMm) {
            carry(item);
            continue;
        }
        if (HasLines(placed)) {
            // A copy: making the top-aligned style below may move the list.
            const TextStyle style = styles.at(placed.index);
            const int lines = placed.lineCount();
            const double first = style.firstBaselineMm(placed);
            const double step = style.lineStepMm;
            const double lineAbove = std::max(style.ascentMm, placed.inkAscentMm);
            // Counts lines whose baseline plus ink descent still fits: with the first baseline at
            // 5, a 4 mm step, 1 mm descent and 12 mm of room, the lines end at 6, 10 and 14, so
            // two fit.
            int fitting = 0;
            while (fitting < lines &&
                   first + fitting * step + placed.inkDescentMm <= roomMm + kEpsilonMm)
                ++fitting;
            // When not even the first line fits, the text falls through and is carried whole
            // below.
            if (fitting > 0) {
                // Both pieces keep their lines' baselines, so they align to the top.
                const int topStyle = topAligned(placed.index);
                // The head takes the text before this offset and the lineStarts entries before it;
                // the tail takes the rest, its entries rebased so they count from the cut.
                const qint32 cut = placed.lineStarts[fitting - 1];
                BandItem head = item;
                head.placed.index = topStyle;
                head.placed.text = placed.text.left(cut);
                head.placed.lineStarts = placed.lineStarts.mid(0, fitting - 1);
                // Each piece's box starts one ascent above its first baseline, so the lines keep
                // their baselines when drawn top-aligned.
                head.placed.rectMm =
                    QRectF(r.left(), first - lineAbove, r.width(),
                           style.blockHeightMm(fitting, placed.inkAscentMm, placed.inkDescentMm));
                above.items.append(std::move(head));
                BandItem tail = item;
                tail.placed.index = topStyle;
                tail.placed.text = placed.text.mid(cut);
                tail.placed.lineStarts.clear();
                for (qsizetype i = fitting; i < placed.lineStarts.size(); ++i)
                    tail.placed.lineStarts.append(placed.lineStarts[i] - cut);
                // The tail starts where its first line's box lay in the whole text; carry then
                // lifts it by roomMm.
                tail.placed.rectMm = QRectF(
                    r.left(), first + fitting * step - lineAbove, r.width(),
                    style.blockHeightMm(lines - fitting, placed.inkAscentMm, placed.inkDescentMm));
                carry(std::move(tail));
                continue;
            }
        }
        if (placed.kind == PlacedItem::Kind::Line) {
            // A vertical or slanted rule (a table's column) is cut where the page ends.
            const QPointF a = placed.rectMm.topLeft();
            const QPointF b = placed.rectMm.bottomRight();
            const QPointF upper = a.y() <= b.y() ? a : b;
            const QPointF lower = a.y() <= b.y() ? b : a;
            // The rule crosses the cut, so its ends differ in height by more than twice the
            // tolerance and the divisor is never zero; ends at y 5 and 15 with 10 mm of room give
            // t = 0.5, the midpoint.
            const double t = (roomMm - upper.y()) / (lower.y() - upper.y());
            const QPointF at(upper.x() + t * (lower.x() - upper.x()), roomMm);
            BandItem head = item;
            head.placed.rectMm = QRectF(upper, at);
            above.items.append(std::move(head));
            BandItem tail = item;
            tail.placed.rectMm = QRectF(at, lower);
            carry(std::move(tail));
            continue;
        }
        // Any other item that crosses the cut goes whole to the rest, where carry's push brings
        // its top to 0.
        carry(item);
    }
    // The rest's design height is what lay below the cut, never less than 0; reflowing applies the
    // pushes, so items under a carried item move down with it.
    FlowBand(rest, std::max(0.0, band.height - roomMm));
    // The caller's band becomes the rest, so calling again on it cuts what is left.
    band = std::move(rest);
    return above;
}

} // namespace velmora::detail
