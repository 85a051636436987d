#pragma once

#include "print/report.h"

#include <QString>

namespace velmora {

class ReceiptForm;

// The slip printer's column and the rows every slip prints in it.
inline constexpr double kSlipWidth = 66;
inline constexpr double kSlipPointSize = 10;
inline constexpr double kSlipRow = 5.8;    // a row of 10 pt Thai with its marks
inline constexpr double kSlipCaption = 13; // a caption beside its value

// The narrow column of a slip printer, filled from the top of a band one
// row under another. A long text wraps and pushes the rows under it down,
// on a roll and on a sheet alike.
class SlipColumn {
public:
    SlipColumn(ReceiptForm& form, Band& band, double width, double pointSize, double rowHeight,
               double top = 0)
        : m_form(form), m_band(band), m_width(width), m_point(pointSize), m_row(rowHeight),
          m_y(top) {}

    // Where the next row starts.
    double y() const { return m_y; }
    void skip(double mm) { m_y += mm; }

    // A text across the column, `height` high before it wraps.
    TextItem& line(const QString& text, double pointSize, double height);
    TextItem& line(const QString& text) { return line(text, m_point, m_row); }
    // A caption `captionWidth` wide with its value beside it.
    void pair(const QString& caption, const QString& value, double captionWidth);
    // A caption with an amount at the column's right edge.
    void amount(const QString& caption, double amount, double captionWidth, bool bold = false);
    // A picture `size` square in the middle of the column; a missing file
    // prints nothing and keeps its place.
    void picture(const QString& path, double size);

private:
    ReceiptForm& m_form;
    Band& m_band;
    double m_width;
    double m_point;
    double m_row;
    double m_y;
};

} // namespace velmora
