/*
 * Holds the widgets the visit's side pages share. MakePageTitle enlarges and bolds a label.
 * AddCaptioned places a caption in one grid column and its box in the next. AddVisitCopy builds a
 * group of read-only boxes for the visit and returns them as a VisitCopyBoxes, whose fill() later
 * writes a ShownVisit into them. The caption set decides whether the animal name gets its own
 * captioned cell or sits beside the owner.
 */
#include "treatment/ui/side_page_widgets.h"

#include "common/ui/widget_factory.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace velmora {

QLabel* MakePageTitle(const QString& title, const char* objectName, QWidget* parent) {
    auto* label = new QLabel(title, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont font = label->font();
    // The font is scaled from the label's own point size. For example, 9 points becomes 12.6.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    label->setFont(font);
    return label;
}

void AddCaptioned(QGridLayout* grid, int row, int column, const QString& caption, QWidget* box,
                  int span) {
    // The caption is parented to the box's parent widget, so the box must already have a parent.
    // As the buddy, the caption passes focus to the box.
    auto* label = new QLabel(caption, box->parentWidget());
    label->setBuddy(box);
    grid->addWidget(label, row, column);
    // The box always goes one column right of its caption. A caption at column 2 puts its box at
    // column 3, spanning `span` columns from there.
    grid->addWidget(box, row, column + 1, 1, span);
}

void VisitCopyBoxes::fill(const ShownVisit& visit) const {
    date->setText(visit.date);
    doctor->setText(visit.doctor);
    animalCode->setText(visit.animalCode);
    animalName->setText(visit.animalName);
    owner->setText(visit.owner);
}

VisitCopyBoxes AddVisitCopy(QBoxLayout* layout, const QString& prefix,
                            const VisitCopyCaptions& captions, QWidget* parent) {
    auto* group = new QGroupBox(parent);
    group->setObjectName(prefix + QStringLiteral("VisitGroup"));
    auto* grid = new QGridLayout(group);
    // The copy boxes are read-only and take focus only by click, so Tab and Enter skip them.
    auto box = [&](const char* name) {
        QLineEdit* edit = MakeLineEdit(prefix + QString::fromLatin1(name), group);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
        return edit;
    };
    VisitCopyBoxes b;
    b.date = box("VisitDateEdit");
    b.doctor = box("DoctorEdit");
    b.animalCode = box("AnimalCodeEdit");
    b.animalName = box("AnimalNameEdit");
    b.owner = box("OwnerEdit");
    AddCaptioned(grid, 0, 0, QStringLiteral("วันที่รักษา"), b.date);
    AddCaptioned(grid, 0, 2, QStringLiteral("แพทย์"), b.doctor);
    AddCaptioned(grid, 1, 0, captions.animalCode, b.animalCode);
    // With no name caption, the name fills columns 2 and 3 on the owner's row, with no caption of
    // its own.
    if (captions.animalName.isEmpty()) {
        AddCaptioned(grid, 2, 0, captions.owner, b.owner);
        grid->addWidget(b.animalName, 2, 2, 1, 2);
    } else {
        AddCaptioned(grid, 1, 2, captions.animalName, b.animalName);
        AddCaptioned(grid, 2, 0, captions.owner, b.owner);
    }
    // The two box columns, 1 and 3, share the spare width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(group);
    return b;
}

} // namespace velmora
