/*
 * Builds one page of the label sheet picker: a caption and hint, a scaled drawing of the sheet
 * whose stickers each carry a numbered check box, and one print button per symbology. The check
 * boxes go into m_checks in the order they are created, row by row from the top left, which is
 * also the order positions() reports and the 1-based numbers they show. A print button only emits
 * printRequested with the page's size and its own symbology; the button itself reads no positions.
 */
#include "labels/ui/sheet_positions_page.h"

#include "common/ui/widget_factory.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The picture's scale: the tallest sheet fits the window on a 900-pixel screen.
constexpr double kPixelsPerMm = 2.2;

} // namespace

SheetPositionsPage::SheetPositionsPage(LabelSheetSize size, const QString& caption, QWidget* parent)
    : QWidget(parent), m_size(size) {
    // Both symbologies share the sheet's grid.
    const LabelSheetLayout& layout = SheetLayout(size, Symbology::Ean13);
    auto* root = new QVBoxLayout(this);

    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("sheetTitleLabel"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    root->addWidget(title);
    auto* hint = new QLabel(QStringLiteral("กำหนดตำแหน่งที่พิมพ์"), this);
    hint->setObjectName(QStringLiteral("positionsTitleLabel"));
    root->addWidget(hint);

    // The sheet: white paper with one framed sticker a position.
    auto* sheet = new QFrame(this);
    sheet->setObjectName(QStringLiteral("sheetFrame"));
    sheet->setFrameShape(QFrame::Box);
    sheet->setAutoFillBackground(true);
    QPalette paper = sheet->palette();
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    sheet->setPalette(paper);
    auto* grid = new QGridLayout(sheet);
    grid->setSpacing(4);
    for (int p = 0; p < layout.positions(); ++p) {
        // A sticker is its pitch in pixels less the grid spacing, so a sticker plus its gap spans
        // one pitch: a 38.1 mm pitch gives round(83.82) - 4 = 80 pixels.
        auto* sticker = new QFrame(sheet);
        // Shaped as the sheet's stickers lie, so the picture reads as the sheet.
        sticker->setFixedSize(qRound(layout.columnPitchMm * kPixelsPerMm) - grid->spacing(),
                              qRound(layout.rowPitchMm * kPixelsPerMm) - grid->spacing());
        sticker->setFrameShape(QFrame::Box);
        sticker->setFrameShadow(QFrame::Plain);
        auto* inside = new QHBoxLayout(sticker);
        inside->setContentsMargins(6, 1, 6, 1);
        auto* check = new QCheckBox(QString::number(p + 1), sticker);
        check->setObjectName(QStringLiteral("position%1Check").arg(p + 1));
        inside->addWidget(check, 0, Qt::AlignCenter);
        // Position p sits at row p / columns and column p % columns: with 4 columns, p = 5 (box
        // "6") lands in row 1, column 1.
        grid->addWidget(sticker, p / layout.columns, p % layout.columns);
        // Appended in creation order, so index p here, index p of positions() and the label p + 1
        // all name the same sticker.
        m_checks << check;
    }
    // Left-aligned so the frame keeps the size of its fixed stickers instead of stretching with
    // the page.
    root->addWidget(sheet, 0, Qt::AlignLeft);
    root->addStretch(1);

    auto* buttons = new QHBoxLayout;
    // The symbology is captured by value for each button; the size comes from m_size, which is set
    // before any click can arrive.
    for (Symbology symbology : {Symbology::Ean13, Symbology::Code128}) {
        const LabelSheetLayout& sheetLayout = SheetLayout(size, symbology);
        // "A10 Code128" -> "printA10Code128Button"
        const QString name = QString(sheetLayout.name).remove(u' ');
        QPushButton* print = MakeButton(QStringLiteral("พิมพ์ ") + sheetLayout.name,
                                        QStringLiteral("print%1Button").arg(name), this, true);
        connect(print, &QPushButton::clicked, this,
                [this, symbology] { emit printRequested(m_size, symbology); });
        buttons->addWidget(print);
    }
    buttons->addStretch(1);
    root->addLayout(buttons);
}

// Read at call time, one flag per check box, so the list is as long as the layout has positions.
QList<bool> SheetPositionsPage::positions() const {
    QList<bool> flags;
    for (const QCheckBox* check : m_checks)
        flags << check->isChecked();
    return flags;
}

void SheetPositionsPage::tickAll() {
    for (QCheckBox* check : m_checks)
        check->setChecked(true);
}

} // namespace velmora
