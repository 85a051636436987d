/*
 * Builds data-folder paths for the visit window's pictures and loads them. Animal codes that could
 * name a file outside pict_member are refused, and the placeholder is used when the animal's own
 * picture is missing or unreadable.
 */
#include "treatment/visit_pictures.h"

#include "data/session.h"

#include <QImageReader>

namespace velmora {

namespace {

// Codes are typed by users: a separator, ".." or a drive colon in one would
// reach outside the picture folder.
bool IsPlainFileName(const QString& code) {
    if (code.isEmpty() || code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\')) ||
        code.contains(QLatin1Char(':')) || code.contains(QStringLiteral("..")))
        return false;
    for (const QChar ch : code)
        if (ch.category() == QChar::Other_Control)
            return false;
    return true;
}

// QImageReader::read gives a null image when the file is missing or cannot be decoded, which is
// what the callers test before falling back.
QImage Read(const QString& file) {
    QImageReader reader(file);
    return reader.read();
}

} // namespace

QString AnimalPictureFile(const Session& session, const QString& code) {
    if (!IsPlainFileName(code))
        return QString();
    return session.dataFile(QStringLiteral("pict_member\\") + code + QStringLiteral(".jpg"));
}

QString PlaceholderPictureFile(const Session& session) {
    return session.dataFile(QStringLiteral("pict_member\\temp.jpg"));
}

QString ClinicPictureFile(const Session& session) {
    return session.dataFile(QStringLiteral("clinic.jpg"));
}

QImage LoadVisitPicture(const Session& session, const QString& code) {
    const QString own = AnimalPictureFile(session, code);
    // An empty path means the code was refused, so it goes straight to the placeholder; a file
    // that exists but fails to decode also falls through to it.
    if (!own.isEmpty()) {
        QImage image = Read(own);
        if (!image.isNull())
            return image;
    }
    return Read(PlaceholderPictureFile(session));
}

QImage LoadClinicPicture(const Session& session) {
    return Read(ClinicPictureFile(session));
}

} // namespace velmora
