// Fills a database made by `velmora --create-database DIR` with ten years of a
// busy clinic, the data every later benchmark runs on, and says what it wrote
// and how long it took. The same scale always gives the same data.
//   make_clinic_data DATA_FOLDER [--scale F]

#include "clinic_data_generator.h"

#include "data/data_folder.h"
#include "data/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>

using namespace velmora;

namespace {

// Exit code 2 marks bad arguments, apart from the code 1 used when opening or generating fails.
int usage() {
    std::fprintf(stderr, "usage: make_clinic_data DATA_FOLDER [--scale F]\n"
                         "  DATA_FOLDER holds a new database made by velmora --create-database;\n"
                         "  --scale 1 (the default) writes 200,000 visits and sales.\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // mid(1) drops the program's own name, leaving only the user's arguments.
    const QStringList args = app.arguments().mid(1);
    QString folder;
    double scale = 1.0;
    for (int i = 0; i < args.size(); ++i) {
        // A "--scale" with no value after it fails this test and then falls through to usage,
        // since it starts with '-'.
        if (args[i] == QStringLiteral("--scale") && i + 1 < args.size()) {
            bool ok = false;
            scale = args[++i].toDouble(&ok);
            // Only a number above 0 and at most 100 is accepted; "--scale 0.5" runs at half size,
            // while "0" or "abc" print the usage.
            if (!ok || scale <= 0 || scale > 100)
                return usage();
        } else if (folder.isEmpty() && !args[i].startsWith(QLatin1Char('-'))) {
            folder = args[i];
        } else {
            // A second folder name or an unknown option ends the program here.
            return usage();
        }
    }
    if (folder.isEmpty())
        return usage();

    // The database file is looked up inside the given folder, so a relative folder name is
    // resolved against the current directory.
    const QString path = QDir(folder).absoluteFilePath(DatabaseFileName());
    Database db(QStringLiteral("make_clinic_data"));
    QString error;
    if (!db.openFile(path, &error)) {
        std::fprintf(stderr, "make_clinic_data: %s\n", qUtf8Printable(error));
        return 1;
    }
    ClinicDataGenerator generator(scale);
    QElapsedTimer timer;
    // The timer covers only generation, not opening or closing the database.
    timer.start();
    if (!generator.run(db, &error)) {
        std::fprintf(stderr, "make_clinic_data: %s\n", qUtf8Printable(error));
        return 1;
    }
    const double seconds = timer.elapsed() / 1000.0;
    db.close();

    // The C locale keeps the printed counts the same whatever the system locale is.
    const QLocale c = QLocale::c();
    std::printf("%s\n", qUtf8Printable(QDir::toNativeSeparators(path)));
    for (const auto& [table, rows] : generator.written())
        std::printf("  %-36s %12s\n", qUtf8Printable(table), qUtf8Printable(c.toString(rows)));
    for (const QString& note : generator.notes())
        std::printf("%s\n", qUtf8Printable(note));
    std::printf("scale %g: written in %.1f s, file %.1f MB\n", scale, seconds,
                QFileInfo(path).size() / 1048576.0);
    return 0;
}
