// One computer of a busy clinic, for the concurrency test: saves visits or
// counter sales, or dispenses one unit at a time, on a shared database file
// and prints what happened as "saved N refused N locked N".
//   ticket_worker DATABASE visits COUNT
//   ticket_worker DATABASE sales COUNT
//   ticket_worker DATABASE dispense COUNT VISIT PRODUCT LOT
// DATABASE is a file, or "postgresql:" and a server's address (TempClinic::target).

#include "data/database.h"
#include "support/temp_clinic.h"
#include "tickets/ticket_posting.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace velmora;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    Database db(QStringLiteral("worker"));
    QString error;
    if (!velmora::test::OpenTestDatabase(db, args.at(1), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    // Long enough that every save waits its turn rather than fails.
    db.setBusyTimeout(60000);
    TicketSettings settings;
    if (!LoadTicketSettings(db, &settings, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    const QString mode = args.at(2);
    const bool sales = mode == QLatin1String("sales");
    TicketPosting posting(db, sales ? CounterSaleTicketKind() : VisitTicketKind(), settings);
    const int count = args.at(3).toInt();
    int saved = 0, refused = 0, locked = 0;
    for (int i = 0; i < count; ++i) {
        PostingResult r;
        if (mode == QLatin1String("visits") || sales) {
            TicketHeader h;
            h.date = QStringLiteral("15/06/2567");
            h.custNo = QStringLiteral("W%1").arg(QCoreApplication::applicationPid());
            h.seller = sales ? QStringLiteral("E") : QStringLiteral("D");
            r = posting.saveHeader(true, h);
        } else if (args.size() >= 7) {
            TicketLine line;
            line.code = args.at(5);
            line.lot = args.at(6);
            line.qty = 1;
            line.price = 10;
            r = posting.saveLine(args.at(4), line, {});
        } else {
            return 2;
        }
        if (r.ok)
            ++saved;
        else if (r.message == ticket_text::kShort)
            ++refused;
        else if (r.message == ticket_text::kCannotSave || r.message == ticket_text::kLineLocked)
            ++locked;
        else {
            std::fprintf(stderr, "unexpected: %s %s\n", qPrintable(r.message), qPrintable(r.error));
            return 1;
        }
    }
    std::printf("saved %d refused %d locked %d\n", saved, refused, locked);
    return 0;
}
