// One computer of a busy clinic, for the concurrency test: saves visits or
// counter sales, or dispenses one unit at a time, on a shared database file
// and prints what happened as "saved N refused N locked N".
//   ticket_worker DATABASE visits COUNT
//   ticket_worker DATABASE sales COUNT
//   ticket_worker DATABASE dispense COUNT VISIT PRODUCT LOT
//   ticket_worker DATABASE tickets COUNT PRODUCT LOT
// "tickets" is the kill test's: visits and sales in turn, each with lines of
// PRODUCT's LOT, one save after another; it prints a line after each save so
// the test can kill it at a chosen point of the run.
// Except for "tickets", the worker prints "ready" once the database is open
// and waits for a line on its input before it starts.
// DATABASE is a file, or "postgresql:" and a server's address (TempClinic::target).

#include "data/database.h"
#include "support/worker_race.h"
#include "tickets/ticket_posting.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace velmora;

namespace {

// COUNT saves, visits and counter sales in turn: a header, lines whose
// amounts need the four-decimal rounding, each line its own save, then the
// header again with a bill discount, which needs the lines' sum.
int SaveTickets(Database& db, const TicketSettings& settings, int count, const QString& product,
                const QString& lot) {
    TicketPosting visits(db, VisitTicketKind(), settings);
    TicketPosting sales(db, CounterSaleTicketKind(), settings);
    int saved = 0, locked = 0;
    QString servNo;
    for (int i = 0, ticket = 0, lines = 0; i < count; ++i) {
        TicketPosting& posting = ticket % 2 == 0 ? visits : sales;
        const bool header = servNo.isEmpty();
        // One to three lines a ticket, then its discount.
        const bool discount = !header && lines == 1 + ticket % 3;
        PostingResult r;
        if (header || discount) {
            TicketHeader h;
            h.date = QStringLiteral("15/06/2567");
            h.custNo = QStringLiteral("K%1").arg(ticket);
            h.seller = ticket % 2 == 0 ? QStringLiteral("D") : QStringLiteral("E");
            if (discount) {
                h.servNo = servNo;
                h.discount = ticket % 3;
            }
            r = posting.saveHeader(header, h);
            if (header)
                lines = 0;
        } else {
            TicketLine line;
            line.code = product;
            line.lot = lot;
            line.qty = 1 + lines;
            line.price = 10.0 / 3 + ticket;
            line.discPercent = 12.5 * lines;
            r = posting.saveLine(servNo, line, {});
        }
        std::printf("%d\n", i + 1);
        std::fflush(stdout);
        if (!r.ok) {
            if (r.message != ticket_text::kCannotSave && r.message != ticket_text::kLineLocked) {
                std::fprintf(stderr, "unexpected: %s %s\n", qPrintable(r.message),
                             qPrintable(r.error));
                return 1;
            }
            ++locked;
            continue;
        }
        ++saved;
        servNo = r.servNo;
        if (discount) {
            servNo.clear();
            ++ticket;
        } else if (!header) {
            ++lines;
        }
    }
    std::printf("saved %d refused 0 locked %d\n", saved, locked);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    Database db(QStringLiteral("worker"));
    if (!test::OpenWorkerDatabase(db, args.at(1)))
        return 2;
    QString error;
    TicketSettings settings;
    if (!LoadTicketSettings(db, &settings, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    const QString mode = args.at(2);
    if (mode == QLatin1String("tickets")) {
        if (args.size() < 6)
            return 2;
        return SaveTickets(db, settings, args.at(3).toInt(), args.at(4), args.at(5));
    }
    if (!test::ReadyThenWaitForGo())
        return 2;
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
        test::PauseBetweenSaves();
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
