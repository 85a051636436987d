/*
 * Helpers behind the animal window: an age line from a Thai date of birth, the picture for an
 * animal code, and two reads from the database. Pictures come from the session's pict_member
 * folder through loadInside, which takes a file only when it lies directly in that folder and
 * decodes as an image. LoadAnimalPicture tries the animal's own file first and falls back to the
 * placeholder file. Both readers put a failed query's text with its SQL into *error.
 */
#include "registers/animal_details.h"

#include "common/thai_text.h"
#include "data/database.h"
#include "data/session.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace velmora {

namespace {

// The file tried when the code is empty, unsafe or its own picture cannot be loaded.
const QString kPlaceholder = QStringLiteral("temp.jpg");

// The outputs are written only on success, so a failed call leaves *image and *path as they were.
bool loadInside(const QString& folder, const QString& name, QImage* image, QString* path) {
    const QString file = QDir(folder).filePath(name);
    // A symbolic link or any other trick must not lead outside the folder.
    const QFileInfo info(file);
    // The exists test comes first because a missing file and a missing folder would both give
    // empty canonical paths, which compare equal. For name "A01.jpg" the file's canonical
    // directory must equal the folder's own resolved path; a link that resolves elsewhere gives a
    // different path and is refused.
    if (!info.exists() || info.canonicalPath() != QFileInfo(folder).canonicalFilePath())
        return false;
    QImageReader reader(file);
    QImage loaded = reader.read();
    // A null image covers a file that cannot be read and one that is not an image.
    if (loaded.isNull())
        return false;
    *image = loaded;
    *path = file;
    return true;
}

} // namespace

QString AnimalAgeLine(const QDate& today, const QString& birthText) {
    if (birthText.trimmed().isEmpty() || !IsValidThaiDate(birthText))
        return QString();
    // Day 00 passes IsValidThaiDate but converts to the zero date.
    const QDate birth = ThaiTextToDate(birthText);
    // Both guards are needed: an empty or invalid text returns early, and the zero date stands for
    // a date that passed the check but is no real day.
    if (birth == ZeroDate())
        return QString();
    return QStringLiteral("อายุ ") + AgeYearsMonths(today, birth);
}

QString AnimalPictureFolder(const Session& session) {
    return session.dataFile(QStringLiteral("pict_member"));
}

bool IsSafePictureCode(const QString& code) {
    if (code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\')) ||
        code.contains(QLatin1Char(':')) || code.contains(QStringLiteral("..")))
        return false;
    // Control characters such as tab, newline or NUL are refused as well as the separators above.
    for (const QChar ch : code)
        if (ch.category() == QChar::Other_Control)
            return false;
    return true;
}

AnimalPicture LoadAnimalPicture(const Session& session, const QString& code) {
    const QString folder = AnimalPictureFolder(session);
    AnimalPicture picture;
    // Code "A01" gives "A01.jpg". An empty code passes IsSafePictureCode and loads the placeholder
    // itself, so its name stays "temp.jpg" rather than the not-found text.
    picture.name = code.isEmpty() ? kPlaceholder : code + QStringLiteral(".jpg");
    if (IsSafePictureCode(code) && loadInside(folder, picture.name, &picture.image, &picture.path))
        return picture;
    // The not-found text is set even when the placeholder then loads; when that fails too, path
    // stays empty and image null.
    picture.name = QStringLiteral("ไม่พบรูป ...");
    loadInside(folder, kPlaceholder, &picture.image, &picture.path);
    return picture;
}

QString ReadCardType(Database& db, QString* error) {
    Query q(db, QStringLiteral(R"(select card_type from sevrsys)"));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return QString();
    }
    // Only the first row is read; an empty table returns an empty string with no error set.
    return q.next() ? q.value(0).toString() : QString();
}

bool ReadAnimalKinds(Database& db, QStringList* kinds, QString* error) {
    Query q(db, QStringLiteral(R"(select type from type_animal order by type collate thai)"));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    // The list is cleared only after the query has run, so a failed read keeps the caller's
    // previous list.
    kinds->clear();
    while (q.next())
        kinds->append(q.value(0).toString());
    return true;
}

} // namespace velmora
