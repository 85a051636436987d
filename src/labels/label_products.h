#pragma once

#include "registers/lookup_list.h"

#include <QString>

namespace velmora {

// The products the label window picks from: code and name in the grid, the
// selling price read along. " ค้นหาโดย " code or name (the default), each
// beginning with the typed text and ordering the list by its own column.
LookupListConfig LabelProductsConfig();

// The most of a product's name the name box holds and a sticker prints.
inline constexpr int kLabelNameChars = 25;
// The longest product code.
inline constexpr int kLabelCodeChars = 15;

// A product as the label window takes it from its list.
struct LabelProduct {
    QString code;
    QString name;
    QString price;
};

// The row's product: its code (with the EAN-13 check digit completed or put
// right when `autoCheckDigit` and the code is 12 or 13 digits), its name cut
// to what the name box holds, and its selling price as the sticker prints it.
// An empty product for a row outside the list.
LabelProduct LabelProductAt(const LookupList& products, int row, bool autoCheckDigit);

} // namespace velmora
