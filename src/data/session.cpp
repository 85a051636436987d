/*
 * Builds paths of files beside the database from data_folder, with the name's separators made
 * native.
 */
#include "data/session.h"

#include <QDir>

namespace velmora {

QString Session::dataFile(const QString& name) const {
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return data_folder + QDir::toNativeSeparators(relative);
}

} // namespace velmora
