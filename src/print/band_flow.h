#pragma once

// Inside of the report engine: items of a laid-out band that move when a text
// grows, and a band cut where the page ends.

#include "print/report_document.h"
#include "print/report_items.h"

#include <QList>

#include <functional>

namespace velmora::detail {

// An item of an evaluated band, in millimetres from the band's top-left corner.
struct BandItem {
    PlacedItem placed;
    // Where it stood as designed; `placed` may be taller (a grown text).
    double designTop = 0;
    double designBottom = 0;
    // Pushed down at least this far (the part of a band carried to a new page).
    double push = 0;
    // A page number whose text waits for the page count; refitted then.
    const TextItem* pageNumber = nullptr;
};

// A band evaluated for one position: its height and items relative to its top.
struct BandInstance {
    bool visible = false;
    double height = 0;
    QList<BandItem> items;
};

// Moves every item below a grown or pushed one down as far as that one's
// bottom moved, so the gaps between them stay; the band grows with its lowest
// item. "Below" is by design position: an item beside the grown one stays.
void FlowBand(BandInstance& band, double designHeight);

// A style like the given one but aligned to the top, for the pieces of a
// text cut between pages.
using TopAlignedStyleFn = std::function<int(int style)>;

// Cuts the band where `roomMm` ends. Returns what prints above the cut; `band`
// keeps the rest, moved up to start at 0. A wrapped text is cut between its
// lines and a vertical rule where the cut falls; any other item that crosses
// the cut goes whole with the rest, and what was below it moves down with it.
BandInstance SplitBand(BandInstance& band, double roomMm, const QList<TextStyle>& styles,
                       const TopAlignedStyleFn& topAligned);

} // namespace velmora::detail
