#pragma once

#include "labels/label_sheet_layout.h"

#include <QList>
#include <QWidget>

class QCheckBox;

namespace velmora {

// One sheet size's page: its caption, "กำหนดตำแหน่งที่พิมพ์" over a picture of
// the sheet with a check box on each sticker, laid out as the stickers lie,
// and the sheet's two print buttons (EAN-13 and Code 128).
class SheetPositionsPage : public QWidget {
    Q_OBJECT
public:
    SheetPositionsPage(LabelSheetSize size, const QString& caption, QWidget* parent = nullptr);

    LabelSheetSize size() const { return m_size; }
    // One flag a position, row by row from the top left.
    QList<bool> positions() const;
    void tickAll();

Q_SIGNALS:
    void printRequested(LabelSheetSize size, Symbology symbology);

private:
    LabelSheetSize m_size;
    QList<QCheckBox*> m_checks;
};

} // namespace velmora
