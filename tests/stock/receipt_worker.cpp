// One computer of a busy clinic, for the concurrency test: saves receipts, or
// receives lots that other processes try to receive too, on a shared database
// file, and prints what happened as "saved N refused N locked N".
//   receipt_worker DATABASE receipts COUNT
//   receipt_worker DATABASE lots COUNT RECEIPT PRODUCT
// The worker prints "ready" once the database is open and waits for a line
// on its input before it starts.
// DATABASE is a file, or "postgresql:" and a server's address (TempClinic::target).

#include "data/database.h"
#include "stock/receipt_line_posting.h"
#include "support/worker_race.h"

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
    if (!test::OpenWorkerDatabase(db, args.at(1)))
        return 2;
    QString error;
    PurchaseSettings settings;
    if (!LoadPurchaseSettings(db, &settings, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    ReceiptPosting posting(db, settings);
    ReceiptLinePosting lines(db, settings.mode);
    const LineEditAuthority authority(1);
    const bool receipts = args.at(2) == QLatin1String("receipts");
    if (!receipts && args.size() < 6)
        return 2;
    const int count = args.at(3).toInt();
    if (!test::ReadyThenWaitForGo())
        return 2;
    int saved = 0, refused = 0, locked = 0;
    for (int i = 0; i < count; ++i) {
        ReceiptResult r;
        if (receipts) {
            ReceiptHeader h;
            h.date = QStringLiteral("15/06/2567");
            h.custNo = QStringLiteral("S%1").arg(QCoreApplication::applicationPid());
            h.term = QStringLiteral("สด");
            h.employee = QStringLiteral("E");
            r = posting.saveHeader(true, h);
        } else {
            const ReceiptLineEntry entry{args.at(5),          QStringLiteral("L%1").arg(i),
                                         QString(),           QString(),
                                         QStringLiteral("1"), QStringLiteral("10"),
                                         QStringLiteral("0"), QStringLiteral("0")};
            r = lines.saveLine(args.at(4), entry, std::nullopt, false, authority);
        }
        test::PauseBetweenSaves();
        if (r.ok)
            ++saved;
        else if (r.message() == receipt_text::kDuplicateLot)
            ++refused;
        else if (r.message() == ticket_text::kLineLocked)
            ++locked;
        else {
            std::fprintf(stderr, "unexpected: %s %s\n", qPrintable(r.message()),
                         qPrintable(r.error));
            return 1;
        }
    }
    std::printf("saved %d refused %d locked %d\n", saved, refused, locked);
    return 0;
}
