#pragma once

#include <QString>

namespace velmora {

// The visit on the main page as the side pages copy it: read-only there.
struct ShownVisit {
    QString servNo;
    QString date; // serv_date
    QString doctor;
    QString animalCode;
    QString animalName;
    QString owner;
};

} // namespace velmora
