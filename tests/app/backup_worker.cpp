// A computer backing up at exit, for the kill test: copies DATABASE into
// TARGET again and again, printing a line after each finished copy, until it
// is killed.
//   backup_worker DATABASE TARGET

#include "data/database.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace velmora;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: backup_worker DATABASE TARGET\n");
        return 2;
    }
    Database db(QStringLiteral("backup-worker"));
    QString error;
    if (!db.openFile(args[1], &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    for (;;) {
        if (!db.backupTo(args[2], &error)) {
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            return 1;
        }
        std::printf("copied\n");
        std::fflush(stdout);
    }
}
