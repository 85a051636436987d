#pragma once

#include "treatment/shown_visit.h"

#include <QString>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace velmora {

// Widgets the visit's side pages (appointment, lab result) share.

// The page's title, large and bold.
QLabel* MakePageTitle(const QString& title, const char* objectName, QWidget* parent);

// A caption and its box in a grid, the box spanning `span` columns.
void AddCaptioned(QGridLayout* grid, int row, int column, const QString& caption, QWidget* box,
                  int span = 1);

// The read-only copy of the visit at the top of a side page.
struct VisitCopyBoxes {
    QLineEdit* date = nullptr;
    QLineEdit* doctor = nullptr;
    QLineEdit* animalCode = nullptr;
    QLineEdit* animalName = nullptr;
    QLineEdit* owner = nullptr;

    void fill(const ShownVisit& visit) const;
};

// Captions of the animal's boxes; without a name caption the name stands
// beside the owner, under the owner's caption.
struct VisitCopyCaptions {
    QString animalCode;
    QString animalName;
    QString owner;
};

// Adds "วันที่รักษา" and "แพทย์" with the animal's boxes to the layout; the
// boxes are named `prefix` + "VisitDateEdit", "DoctorEdit", "AnimalCodeEdit",
// "AnimalNameEdit", "OwnerEdit".
VisitCopyBoxes AddVisitCopy(QBoxLayout* layout, const QString& prefix,
                            const VisitCopyCaptions& captions, QWidget* parent);

} // namespace velmora
