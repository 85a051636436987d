#pragma once

#include "data/app_context.h"
#include "scripted_dialogs.h"

#include <QTemporaryDir>

#include <memory>

namespace velmora::test {

// A fresh working folder with app_path.txt, a data folder and a new clinic
// database (administrator password "1234"), opened, with an AppContext over it.
class TempClinic {
public:
    explicit TempClinic(bool open = true);
    ~TempClinic();

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    QString workingFolder() const { return m_dir.path(); }
    QString dataFolder() const { return m_dataFolder; }
    QString databaseFile() const;

    // Runs one statement (test set-up); fails the test on error.
    bool exec(const QString& sql, const QVariantMap& binds = {});
    // First column of the first row of a query.
    QVariant scalar(const QString& sql, const QVariantMap& binds = {});

    Database db;
    Session session;
    ScriptedDialogs dialogs;
    AppContext ctx;

private:
    QTemporaryDir m_dir;
    QString m_dataFolder;
    bool m_valid = false;
    QString m_error;
};

// A connection name no other Database in the process uses.
QString UniqueConnectionName();

} // namespace velmora::test
