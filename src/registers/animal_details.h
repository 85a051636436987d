#pragma once

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;
struct Session;

// "อายุ " + years and months from the date of birth to `today`; empty when the
// date of birth is empty or is not a real date, so browsing never shows a
// message or an age counted from the zero date.
QString AnimalAgeLine(const QDate& today, const QString& birthText);

// The folder of the animal pictures in the data folder.
QString AnimalPictureFolder(const Session& session);
// True when code + ".jpg" names a file inside the picture folder: no path
// separator, no "..", no drive colon.
bool IsSafePictureCode(const QString& code);

// What the window shows for an animal: its picture, or the placeholder.
struct AnimalPicture {
    QString name; // the file name, or "ไม่พบรูป ..." when the animal's own picture failed
    QString path; // the file shown; empty when not even the placeholder loads
    QImage image;
};
AnimalPicture LoadAnimalPicture(const Session& session, const QString& code);

// `sevrsys`.`CARD_TYPE`, the record-card layout ("0".."3").
QString ReadCardType(Database& db, QString* error);
// The kinds of animal for the kind list, ordered by kind; empty is no error.
bool ReadAnimalKinds(Database& db, QStringList* kinds, QString* error);

} // namespace velmora
