#pragma once

#include <QList>
#include <QString>
#include <Qt>

namespace velmora {

class Band;

// One column of a printed list: its caption over the field it prints, where
// (millimetres from the left margin) and how wide. A mask prints an amount.
struct ReportColumn {
    QString caption;
    QString field;
    double x = 0;
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString mask{}; // none: the value as it is; may be left out
};

// A row of the reports' 14 pt Thai: the font's whole ascent and descent, so a
// lower vowel under a word with stacked marks stays in its row.
inline constexpr double kReportRowMm = 8.2;
// The title's row: an 18 pt bold line with its marks.
inline constexpr double kReportTitleMm = 10.6;

// The title centred across the page, and "หน้า" with the page number below it
// on the right.
void AddTitleAndPage(Band& header, const QString& title, double width);
// The columns' captions between two rules, the first rule at `top`.
void AddCaptions(Band& band, const QList<ReportColumn>& columns, double top, double width,
                 double row = kReportRowMm);
// The columns' fields, one row high.
void AddFields(Band& detail, const QList<ReportColumn>& columns, double row = kReportRowMm);

} // namespace velmora
