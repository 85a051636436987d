#pragma once

#include "print/report.h"
#include "tickets/drug_label_selection.h"

#include <QList>

#include <array>
#include <optional>

namespace velmora {

class Database;

// What one label prints under the clinic's name and the animal's (or
// customer's) name.
struct DrugLabelText {
    QString productName; // empty when the code names no product
    QString usage;       // how_to_1, _2 or _3 by the dose size
    QString usageMore;   // how_to_4
};

// The A12 drug-label sheet ready to lay out.
struct DrugLabelSheetData {
    QString clinicName;
    QString subjectName;
    double topMm = 0;
    double leftMm = 0;
    // Per position, row by row from the top left; nothing prints nothing.
    std::array<std::optional<DrugLabelText>, kDrugLabelPositions> labels;
};

// The job's products read from the register. False with the engine's text in
// *error when the read fails.
bool ReadDrugLabelSheet(Database& db, const QString& clinicName, const DrugLabelJob& job,
                        DrugLabelSheetData* data, QString* error);

// A 160 x 220 mm sheet of 2 x 6 labels at a pitch of 82.0 x 36.8 mm, from the
// job's top and left margins (right and bottom 1 mm). Each label prints five
// lines in a 61 mm column at 12 pt: the clinic's name, bold and centred, then
// the subject's name, the product's name and its two usage lines; empty lines
// are left out and the lines wrap, shrinking as one block when the label
// cannot hold them. Returns the positions (1..12) that margins this large
// push off the paper: those are not printed.
QList<int> BuildDrugLabelSheet(Report& report, const DrugLabelSheetData& data);
ReportDocument DrugLabelSheetDocument(const DrugLabelSheetData& data,
                                      QList<int>* offPaper = nullptr);

// Shown when a label does not fit the paper under the margins of the settings.
QString DrugLabelsOffPaperMessage(const QList<int>& positions);

} // namespace velmora
