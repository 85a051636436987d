#include "common/private_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace velmora {

bool MakePrivate(const QString& path) {
#ifdef Q_OS_UNIX
    // chmod directly: a folder's set-group-id bit, which keeps new files in
    // the clinic's group, must survive (Qt's permissions would drop it).
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return false;
    const mode_t mode = S_ISDIR(info.st_mode) ? (info.st_mode & S_ISGID) | S_IRWXU | S_IRWXG
                                              : S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;
    return ::chmod(name.constData(), mode) == 0;
#else
    return QFile::setPermissions(path, QFileInfo(path).isDir() ? kPrivateFolderPermissions
                                                               : kPrivateFilePermissions);
#endif
}

QString PartFileEnding() {
    // The computer's name as a file name may carry it.
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return QLatin1Char('.') + host + QStringLiteral(".part");
}

} // namespace velmora
