/*
 * Shows one Barcode on a white widget. setCode re-encodes on each change and schedules a repaint.
 * paintEvent draws the bars 4 px inside the edges or, when encoding failed, the Barcode's error
 * text in dark red.
 */
#include "print/ui/barcode_view.h"

#include <QPainter>

namespace velmora {

BarcodeView::BarcodeView(Symbology symbology, QWidget* parent)
    : QWidget(parent), m_symbology(symbology) {
    setObjectName(symbology == Symbology::Ean13 ? QStringLiteral("ean13View")
                                                : QStringLiteral("code128View"));
    setMinimumSize(120, 60);
}

void BarcodeView::setCode(const QString& code) {
    m_text = code;
    // An empty code is not encoded, so the view falls back to a default Barcode.
    m_barcode = code.isEmpty() ? Barcode() : Barcode::encode(m_symbology, code);
    update();
}

void BarcodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect inner = rect().adjusted(4, 4, -4, -4);
    if (m_barcode.isValid()) {
        m_barcode.paint(&painter, inner);
    } else if (!m_barcode.error().isEmpty()) {
        painter.setPen(Qt::darkRed);
        painter.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, m_barcode.error());
    }
}

} // namespace velmora
