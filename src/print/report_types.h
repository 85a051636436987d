#pragma once

#include <QString>

namespace velmora {

// Bands in the order they stand on a page.
enum class BandKind : quint8 {
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter,
};

// Which rows a sum covers.
enum class SumScope : quint8 {
    Group,  // the group of the band (innermost for the detail); the report outside groups
    Page,   // rows laid on the current page
    Report, // every row so far
};

// "PageHeader", "Detail", ...: the names used in document dumps.
QString BandKindName(BandKind kind);

} // namespace velmora
