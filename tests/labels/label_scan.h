#pragma once

// What the sheet tests read from a laid-out sheet: its items, and its
// barcodes read back the way the counter's scanner would.

#include "print/report_document.h"

#include "support/missing_tool.h"
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTest>

namespace velmora::test {

// Whether zbarimg can be run; the reason in *why when not.
bool ScannerAvailable(QString* why);

// Skips the test when zbarimg is missing, except under CI (CI=true), where
// a missing scanner fails it: the labels' scanning must not go unchecked there.
#define VELMORA_REQUIRE_SCANNER()                                                                  \
    do {                                                                                           \
        QString scanner_;                                                                          \
        if (!velmora::test::ScannerAvailable(&scanner_))                                           \
            VELMORA_MISSING_TOOL(scanner_);                                                        \
    } while (false)

// Paints the page at 300 dpi, cuts out each barcode item's box (with white
// room around it) and reads every picture with zbarimg: one text a barcode,
// in page order, as "EAN-13:8857106460458", or "" for one that did not scan.
QStringList ScanBarcodes(const ReportDocument& document, int page = 0);

// The items of one kind on the first page, in layout order.
QList<PlacedItem> ItemsOf(const ReportDocument& document, PlacedItem::Kind kind);

} // namespace velmora::test
