// A computer exporting when it is switched off, for the kill test: writes
// rows of an export of TARGET without end, printing a line once the first
// rows are written, until it is killed.
//   export_worker TARGET

#include "common/export_writer.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace velmora;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: export_worker TARGET\n");
        return 2;
    }
    ExportWriter writer(args[1]);
    for (long row = 0;; ++row) {
        writer.addRow({QString::number(row), QStringLiteral("ยาถ่ายสำหรับสุนัขและแมว")});
        if (row == 1000) {
            std::printf("writing\n");
            std::fflush(stdout);
        }
    }
}
