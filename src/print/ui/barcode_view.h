#pragma once

#include "print/barcode.h"

#include <QWidget>

namespace velmora {

// A barcode on screen (the label window's samples). Draws the same Barcode the
// reports print; a code the symbology cannot carry shows the error text instead.
class BarcodeView : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeView(Symbology symbology, QWidget* parent = nullptr);

    void setCode(const QString& code);
    // The code as encoded (an EAN-13 with its check digit); empty when invalid.
    QString code() const { return m_barcode.isValid() ? m_barcode.code() : QString(); }
    QString error() const { return m_barcode.error(); }
    Symbology symbology() const { return m_symbology; }

    QSize sizeHint() const override { return {240, 110}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Symbology m_symbology;
    QString m_text;
    Barcode m_barcode;
};

} // namespace velmora
