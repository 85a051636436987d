/*
 * Builds a band's item list. Each add method constructs the matching item type, appends it to the
 * band, which owns it, and returns a reference so setters can be chained. The text and barcode
 * adders differ only in the ValueSource they build. height() returns either the explicit height or
 * the lowest item bottom.
 */
#include "print/report_band.h"

#include <algorithm>

namespace velmora {

// The item is built on the heap and owned through m_items. The returned reference stays valid for
// the band's life, because growing the vector moves the unique_ptr, not the item it points to.
template <class T, class... Args> T& Band::add(Args&&... args) {
    auto item = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *item;
    m_items.push_back(std::move(item));
    return ref;
}

TextItem& Band::addText(const QRectF& mm, const QString& text) {
    // Only Sum sources read the scope. Group here just fills the field.
    return add<TextItem>(mm, ValueSource{ValueSource::Fixed, text, SumScope::Group, {}});
}

TextItem& Band::addField(const QRectF& mm, const QString& field) {
    return add<TextItem>(mm, ValueSource{ValueSource::Field, field, SumScope::Group, {}});
}

TextItem& Band::addSum(const QRectF& mm, const QString& sumName, SumScope scope) {
    return add<TextItem>(mm, ValueSource{ValueSource::Sum, sumName, scope, {}});
}

// The source text stays empty; the value comes from calling compute at print time.
TextItem& Band::addComputed(const QRectF& mm, ComputeFn compute) {
    return add<TextItem>(
        mm, ValueSource{ValueSource::Computed, {}, SumScope::Group, std::move(compute)});
}

// The format travels as the source text, and layout substitutes the page number and count into it
// once the pages are known.
TextItem& Band::addPageNumber(const QRectF& mm, const QString& format) {
    return add<TextItem>(mm, ValueSource{ValueSource::PageNumber, format, SumScope::Group, {}});
}

LineItem& Band::addLine(const QLineF& mm) {
    return add<LineItem>(mm);
}

BoxItem& Band::addBox(const QRectF& mm) {
    return add<BoxItem>(mm);
}

PictureItem& Band::addPicture(const QRectF& mm, const QString& path) {
    return add<PictureItem>(mm, path);
}

// The code is a Fixed source. addBarcodeField differs only by reading it from a row field.
BarcodeItem& Band::addBarcode(const QRectF& mm, Symbology symbology, const QString& code) {
    return add<BarcodeItem>(mm, symbology,
                            ValueSource{ValueSource::Fixed, code, SumScope::Group, {}});
}

BarcodeItem& Band::addBarcodeField(const QRectF& mm, Symbology symbology, const QString& field) {
    return add<BarcodeItem>(mm, symbology,
                            ValueSource{ValueSource::Field, field, SumScope::Group, {}});
}

// A negative m_height (the default -1) means unset. Otherwise the band reaches from 0 to the
// deepest item bottom: items spanning 5–12 mm and 20–26 mm give 26 mm. With no items it is 0, and
// an explicit 0 stays 0.
double Band::height() const {
    if (m_height >= 0)
        return m_height;
    double bottom = 0;
    for (const auto& item : m_items)
        bottom = std::max(bottom, item->boundsMm().bottom());
    return bottom;
}

} // namespace velmora
