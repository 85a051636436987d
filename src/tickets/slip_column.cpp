/*
 * Lays out slip items in one column of a band, top to bottom, keeping a running y that each call
 * moves down by the height it used. line hands back the placed item so the caller can style it
 * further. pair and amount split a row at captionWidth, with the caption on the left and the value
 * or amount filling the rest of the width.
 */
#include "tickets/slip_column.h"

#include "tickets/receipt_form.h"

namespace velmora {

TextItem& SlipColumn::line(const QString& text, double pointSize, double height) {
    // m_y moves down by the nominal height only. Any extra height from wrapping depends on the
    // item's can-grow setting when the band is printed.
    TextItem& item = m_form.value(m_band, {0, m_y, m_width, height}, text, pointSize)
                         .setWordWrap(true)
                         .setCanGrow(true);
    m_y += height;
    return item;
}

void SlipColumn::pair(const QString& caption, const QString& value, double captionWidth) {
    m_form.caption(m_band, {0, m_y, captionWidth, m_row}, caption, m_point);
    m_form.value(m_band, {captionWidth, m_y, m_width - captionWidth, m_row}, value, m_point)
        .setWordWrap(true)
        .setCanGrow(true);
    m_y += m_row;
}

void SlipColumn::amount(const QString& caption, double amount, double captionWidth, bool bold) {
    m_form.caption(m_band, {0, m_y, captionWidth, m_row}, caption, m_point).setBold(bold);
    m_form.amount(m_band, {captionWidth, m_y, m_width - captionWidth, m_row}, amount, m_point)
        .setBold(bold);
    m_y += m_row;
}

void SlipColumn::picture(const QString& path, double size) {
    // The picture is centred across the column. For example, width 66 and size 20 give x = 23. The
    // next row starts 1 mm below the picture.
    m_band.addPicture({(m_width - size) / 2, m_y, size, size}, path);
    m_y += size + 1;
}

} // namespace velmora
