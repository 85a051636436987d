#include "temp_clinic.h"

#include "data/data_folder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace velmora::test {

QString UniqueConnectionName() {
    static int counter = 0;
    return QStringLiteral("test-%1").arg(++counter);
}

TempClinic::TempClinic(bool open)
    : db(UniqueConnectionName()), ctx{db, session, dialogs, QString(), LocalSettings(), {}} {
    ctx.workingFolder = m_dir.path();
    m_dataFolder = QDir(m_dir.path()).filePath(QStringLiteral("data")) + QDir::separator();
    if (!CreateDataFolder(m_dataFolder, QStringLiteral("1234"), &m_error))
        return;
    QFile appPath(QDir(m_dir.path()).filePath(QStringLiteral("app_path.txt")));
    if (!appPath.open(QIODevice::WriteOnly)) {
        m_error = appPath.errorString();
        return;
    }
    appPath.write(m_dataFolder.toUtf8());
    appPath.close();
    session.data_folder = m_dataFolder;
    session.database_file = databaseFile();
    session.max_connections = 5;
    session.multi_user = true;
    db.setBusyTimeout(300);
    if (open && !db.openFile(databaseFile(), &m_error))
        return;
    m_valid = true;
}

TempClinic::~TempClinic() {
    db.close();
}

QString TempClinic::databaseFile() const {
    return m_dataFolder + DatabaseFileName();
}

bool TempClinic::exec(const QString& sql, const QVariantMap& binds) {
    Query q(db, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec()) {
        qWarning("%s", qPrintable(q.errorWithSql()));
        return false;
    }
    return true;
}

QVariant TempClinic::scalar(const QString& sql, const QVariantMap& binds) {
    Query q(db, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.exec() || !q.next()) {
        if (!q.error().isEmpty())
            qWarning("%s", qPrintable(q.errorWithSql()));
        return QVariant();
    }
    return q.value(0);
}

} // namespace velmora::test
