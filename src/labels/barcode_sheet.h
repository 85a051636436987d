#pragma once

#include "labels/label_job.h"
#include "labels/label_sheet_layout.h"
#include "print/report.h"

#include <QList>

namespace velmora {

// A sheet of identical stickers: on each position whose flag is set, the
// code's barcode with its digits under the bars, the name or price above the
// bars and the price below them as the job's text choice says, and, when the
// job asks, rules across the sheet between the rows. One page; a cleared
// position prints nothing.

// The positions (1-based) whose barcode the job's margins push off the
// paper. They print nothing: a sticker with half its bars is waste.
QList<int> BarcodesOffPaper(const LabelSheetLayout& layout, const LabelJob& job);
QString BarcodesOffPaperMessage(const QList<int>& positions);

// Builds the sheet. Near the paper's edge a name or price line prints
// smaller; one that has no room left even so is left out, and its position
// (1-based) is returned. Positions off the paper are left out altogether.
QList<int> BuildBarcodeSheet(Report& report, const LabelSheetLayout& layout, const LabelJob& job);
ReportDocument BarcodeSheetDocument(const LabelSheetLayout& layout, const LabelJob& job,
                                    QList<int>* textLeftOut = nullptr);
QString LabelTextLeftOutMessage(const QList<int>& positions);

} // namespace velmora
