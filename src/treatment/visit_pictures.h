#pragma once

#include <QImage>
#include <QString>

namespace velmora {

struct Session;

// The pictures of the visit window, all in the data folder: an animal's
// picture is pict_member/<code>.jpg with pict_member/temp.jpg standing in;
// clinic.jpg fills the box before any visit is shown.
QString AnimalPictureFile(const Session& session, const QString& code);
QString PlaceholderPictureFile(const Session& session);
QString ClinicPictureFile(const Session& session);

// The animal's picture, else the placeholder; a null image when neither
// loads. A code that would name a file outside the folder gets the placeholder.
QImage LoadVisitPicture(const Session& session, const QString& code);
// clinic.jpg, or a null image.
QImage LoadClinicPicture(const Session& session);

} // namespace velmora
