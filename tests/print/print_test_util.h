#pragma once

#include "print/report.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velmora::test {

// The texts of one band kind on a page, in layout order.
QStringList BandTexts(const ReportDocument& document, int page, BandKind band);
// The band of each text item on a page, in layout order, as names ("Detail").
QStringList BandSequence(const ReportDocument& document, int page);
// A receipt-like report in Thai with groups, sums, masks and barcodes; the
// same one the golden file and the PDF test use.
void BuildReceipt(Report& report);
ReportRows ReceiptRows();
// Thai visit and lab notes of `chars` characters, in sentences and paragraphs.
QString ThaiNotes(int chars);
// Reads a whole file; empty when missing.
QByteArray ReadFile(const QString& path);

} // namespace velmora::test
