// The treatment visit's database work on ten years of a busy clinic, each
// figure beside the same statements run by the sqlite3 shell on the same file
// in the same run:
//   - opening: the settings, the browsing set's keys, the last visit with its
//     lines, the doctor list and the product list; and the visit window itself
//     from its creation until it shows the last visit;
//   - saving a line with its stock check and the header's totals rewritten;
//   - saving a new visit (number, insert, counter).
//   bench_ticket DATABASE [--saves N] [--runs N] [--work DIR] [--server CONNECTION]
// With --server the program's side runs on that PostgreSQL copy of the clinic.
// DATABASE is a dat_clinic.abs filled by make_clinic_data; the saves write to a
// copy of it (in DIR, e.g. /dev/shm to leave the disk's commit time out), so
// the file stays as the generator left it.

#include "common/dialogs.h"
#include "data/app_context.h"
#include "data/database.h"
#include "data/server_address.h"
#include "shell_timing.h"
#include "tickets/ticket_posting.h"
#include "tickets/ticket_store.h"
#include "treatment/ui/visit_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace velmora;
using velmora::bench::Literal;
using velmora::bench::Median;
using velmora::bench::ShellMs;

namespace {

// Discards every message: a benchmark has nobody to answer.
class SilentDialogs : public Dialogs {
public:
    void information(const QString&) override {}
    void warning(const QString&) override {}
    // Errors still reach stderr, so a failing run explains itself on the console.
    void error(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void failure(const QString& text, const QString& details) override {
        // Details are folded into the same stderr line as the message.
        error(text + QLatin1Char('\n') + details);
    }
    // Every question is answered no and every text prompt refused, so nothing the window asks can
    // block the run.
    bool question(const QString&, DefaultAnswer) override { return false; }
    bool textInput(const QString&, const QString&, QString*, bool) override { return false; }
};

// One printed row: the program's time, the shell's time for the same statements, and the target,
// all in milliseconds.
struct Figure {
    const char* what;
    double oursMs;
    double shellMs;
    double goalMs;
};

// The ratio is ours over the shell's; e.g. 3.0 ms against 1.5 ms prints 2.00. A shell time of zero
// prints ratio 0 instead of dividing by zero.
void Print(const Figure& f) {
    std::printf("  %-44s %8.2f ms   sqlite3 shell %8.2f ms   ratio %.2f   (goal %.0f ms)\n", f.what,
                f.oursMs, f.shellMs, f.shellMs > 0 ? f.oursMs / f.shellMs : 0.0, f.goalMs);
}

} // namespace

int main(int argc, char* argv[]) {
    // Offscreen unless the caller chose a platform, so the window can be created without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Database file;
    Database server(QStringLiteral("bench_server"));
    bench::BenchStart start;
    // Seven runs unless StartBench sets another count.
    start.runs = 7;
    // Exit code 2 marks bad arguments, apart from 1 for a failed run.
    if (!bench::StartBench(app.arguments().mid(1), "bench_ticket",
                           "DATABASE [--saves N] [--runs N] [--work DIR] [--server CONNECTION]",
                           &file, &start, false))
        return 2;
    const int runs = start.runs;
    const QString copy = start.copy;
    QTemporaryDir& work = *start.work;
    // 200 saves unless --saves gives another number.
    const int saves = start.options.value(QStringLiteral("saves"), QStringLiteral("200")).toInt();
    QString error;
    // On a PostgreSQL copy of the same clinic the program's side runs on the
    // server; the shell's side stays on the file.
    const bool onServer = start.options.contains(QStringLiteral("server"));
    if (onServer) {
        if (!server.openServer(
                ServerAddress::fromConnectionText(start.options.value(QStringLiteral("server"))),
                &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("the program's side on the PostgreSQL server\n");
    }
    // Settings, store, posting and the window all work through this one connection, file or
    // server.
    Database& db = onServer ? server : file;
    TicketSettings settings;
    if (!LoadTicketSettings(db, &settings, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const TicketKind kind = VisitTicketKind();
    TicketStore store(db, kind);

    // Opening.
    QList<double> opens;
    QStringList keys;
    // Each run repeats the whole opening chain; the || stops at the first failure, and an empty
    // browsing set leaves error empty, which prints as no visits.
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        TicketSettings s;
        TicketHeader header;
        bool found = false;
        QList<TicketLine> lines;
        QStringList doctors;
        QList<QPair<QString, QString>> products;
        if (!LoadTicketSettings(db, &s, &error) || !store.browseKeys(s.head(), &keys, &error) ||
            keys.isEmpty() || !store.loadHeader(keys.last(), &header, &found, &error) ||
            !store.loadLines(keys.last(), &lines, &error) || !store.sellerNames(&doctors, &error) ||
            !store.productList(false, &products, &error)) {
            std::fprintf(stderr, "opening: %s\n",
                         qPrintable(error.isEmpty() ? "no visits" : error));
            return 1;
        }
        // Nanoseconds over 1e6 gives milliseconds.
        opens.append(timer.nsecsElapsed() / 1e6);
    }
    const QString last = keys.last();
    // The same reads as the opening chain, as shell statements with the series head and last key
    // filled in.
    const QString openSql =
        QStringLiteral(
            "select prefix1, prefix2, line2, paper1, paper, com_port, label_top, label_left, "
            "f_per1 from sevrsys;\nselect of_no from kelsys;\n"
            "select serv_no from service where substr(serv_no, 1, 5) = %1 and type_business = '1' "
            "order by serv_no;\nselect * from service where serv_no = %2;\n"
            "select * from service1 where serv_no = %2 order by auto;\n"
            "select mak_name from maker order by mak_no;\n"
            "select pro_no, pro_name from product order by pro_no;\n")
            .arg(Literal(settings.head()), Literal(last));
    // The shell side runs as many times as ours, so both get a median.
    QList<double> shellOpens;
    for (int run = 0; run < runs; ++run)
        shellOpens.append(ShellMs(copy, openSql));

    // The window: created, shown, and positioned on the last visit.
    QList<double> windowOpens;
    {
        // The window's session points at the work folder and the copy; level 1 for the user.
        Session session;
        session.data_folder = work.path() + QLatin1Char('/');
        session.database_file = copy;
        session.user_level = 1;
        SilentDialogs dialogs;
        AppContext ctx{db, session, dialogs, QString(), LocalSettings(), {}};
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            // Timing covers construction, show and one pass of queued events; the run only counts
            // if the voucher field then shows the last key.
            auto* window = new VisitWindow(ctx);
            window->show();
            QCoreApplication::processEvents();
            const auto* voucher = window->findChild<QLineEdit*>(QStringLiteral("voucherEdit"));
            if (!voucher || voucher->text() != keys.last()) {
                std::fprintf(stderr, "the window did not show %s\n", qPrintable(keys.last()));
                return 1;
            }
            windowOpens.append(timer.nsecsElapsed() / 1e6);
            // Deleting and draining events here keeps this window's teardown out of the next run's
            // timing.
            delete window;
            QCoreApplication::processEvents();
        }
    }

    // Products that count stock and have plenty left in their default lot.
    QStringList stocked;
    {
        // Stock is received order1 lines (stk_post 2) minus dispensed service1 lines (stk_post 1)
        // in the product's default lot; only products with more than 50 left qualify, at most 50
        // of them.
        Query q(db, QStringLiteral(R"(
            select p.pro_no from product p
            where p.cut_stock = '1' and p.lot_default <> ''
              and (select coalesce(sum(pro_qty), 0) from order1 o
                   where o.pro_no = p.pro_no and o.attrib = p.lot_default and o.stk_post = 2)
                - (select coalesce(sum(qty), 0) from service1 l
                   where l.spr_no = p.pro_no and l.attrib = p.lot_default and l.stk_post = 1) > 50
            order by p.pro_no limit 50)"));
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.errorWithSql()));
            return 1;
        }
        while (q.next())
            stocked << q.value(0).toString();
    }
    if (stocked.isEmpty()) {
        std::fprintf(stderr, "no product with stock to dispense\n");
        return 1;
    }

    // Saving lines: one line on each of the last visits.
    TicketPosting posting(db, kind, settings);
    QList<double> lineSaves;
    QString shellLines;
    // Walks back from the last visit and wraps: 200 saves on 1000 keys touch the last 200 visits
    // once each; with 50 keys each gets four lines.
    for (int i = 0; i < saves; ++i) {
        const QString visit =
            keys.at(keys.size() - 1 - (i % std::min<qsizetype>(keys.size(), saves)));
        std::optional<TicketProduct> product;
        store.product(stocked.at(i % stocked.size()), &product, &error);
        TicketLine line;
        line.code = product->code;
        line.name = product->name;
        line.group = product->group;
        line.lot = product->lot;
        line.unit = product->unit;
        line.qty = 1;
        line.price = product->price;
        line.taxRate = product->taxRate;
        // Only saveLine is timed; the product lookup and line setup stay outside.
        QElapsedTimer timer;
        timer.start();
        const PostingResult r = posting.saveLine(visit, line, {});
        lineSaves.append(timer.nsecsElapsed() / 1e6);
        if (!r.ok) {
            std::fprintf(stderr, "line save: %s %s\n", qPrintable(r.message), qPrintable(r.error));
            return 1;
        }
        // The shell gets the equivalent steps, one transaction per line, with fixed prices and
        // totals.
        const QString code = Literal(line.code), lot = Literal(line.lot), v = Literal(visit);
        shellLines += QStringLiteral(
                          "begin immediate;\n"
                          "select pro_no, pro_name, pro_group, pro_unit, lot_default, cut_stock, "
                          "pro_sprice, tax_rate from product where pro_no = %1;\n"
                          "select pro_total from product where pro_no = %1;\n"
                          "select (select coalesce(sum(pro_qty), 0) from order1 where pro_no = %1 "
                          "and attrib = %2 and stk_post = 2) - (select coalesce(sum(qty), 0) from "
                          "service1 where spr_no = %1 and attrib = %2 and stk_post = 1);\n"
                          "select serv_no from service where serv_no = %3;\n"
                          "insert into service1 (serv_no, qty, spr_no, descrip, u_name, \"group\", "
                          "attrib, warn_term, warn_date, p_peru, disc, sum, tax_rate, tax, total, "
                          "cut_stock, stk_post) values (%3, 1, %1, 'x', 'x', '1', %2, '', '', 10, "
                          "0, 10, 7, 0.7, 10.7, '1', 1);\n"
                          "select discount, maker_perc from service where serv_no = %3;\n"
                          "select auto, spr_no, descrip, \"group\", attrib, u_name, qty, p_peru, "
                          "disc, tax_rate, sum, tax, total, cut_stock, stk_post from service1 "
                          "where serv_no = %3 order by auto;\n"
                          "update service set tax = 7, stax = 1, for_maker = 1, sum = 1, total = 1 "
                          "where serv_no = %3;\ncommit;\n")
                          .arg(code, lot, v);
    }

    // Saving new visits.
    QList<double> visitSaves;
    QString shellVisits;
    TicketHeader header;
    // Every new visit uses the same header; only the number differs between saves.
    header.date = QStringLiteral("13/12/2569");
    header.custNo = QStringLiteral("00001");
    header.custName = QStringLiteral("bench");
    header.credit = QString::fromUtf8("สด");
    {
        QStringList doctors;
        // The first doctor name becomes the seller, or the fixed text when the list is empty.
        store.sellerNames(&doctors, &error);
        header.seller = doctors.value(0, QStringLiteral("bench"));
    }
    QString number;
    for (int i = 0; i < saves; ++i) {
        QElapsedTimer timer;
        timer.start();
        const PostingResult r = posting.saveHeader(true, header, QStringLiteral("000001"));
        visitSaves.append(timer.nsecsElapsed() / 1e6);
        if (!r.ok) {
            std::fprintf(stderr, "visit save: %s %s\n", qPrintable(r.message), qPrintable(r.error));
            return 1;
        }
        // Keeps the last number returned for the closing report.
        number = r.servNo;
        // A distinct key per iteration, e.g. i = 7 gives ZZZZ9000007, so the shell's inserts never
        // collide.
        const QString shellNo = Literal(QStringLiteral("ZZZZ9%1").arg(i, 6, 10, QLatin1Char('0')));
        shellVisits +=
            QStringLiteral(
                "begin immediate;\n"
                "select %1 from que where que_no = '0';\n"
                "select mak_no, mak_com from maker where mak_name = %2 order by mak_no;\n"
                "select auto, spr_no, descrip, \"group\", attrib, u_name, qty, p_peru, "
                "disc, tax_rate, sum, tax, total, cut_stock, stk_post from service1 "
                "where serv_no = %3 order by auto;\n"
                "update que set %1 = %3 where que_no = '0';\n"
                "insert into service (serv_no, pbill, of_no, serv_date, cust_no, "
                "cust_name, cust_owner, cust_card, cust_cre, discount, sdisc, tax, stax, "
                "damage, sickness, sick_group, recieve_no, eval_date, fini_date, "
                "recv_date, maker_no, maker_name, maker_perc, for_maker, due_date, sum, "
                "total, process, rem, rem2, earnest, service, spart, fp, f_ok, fg_ok, "
                "warn_term, warn_date, spr_no, type_business) values (%3, 'x', '0', "
                "'13/12/2569', '00001', 'bench', '', '', 'x', 0, 0, 7, 0, '', '', '', "
                "'', '', '', '', 'x', 'x', 0, 0, '', 0, 0, 2, '', '', 0, 0, 0, '', '', "
                "1, '', '', '0', '1');\ncommit;\n")
                .arg(settings.counterColumn(), Literal(header.seller), shellNo);
    }
    // Closed before the shell batches, so the shell works on the copy without the program's
    // connection open.
    db.close();
    // Each batch is timed once and divided by saves, so the shell figures are means: 400 ms over
    // 200 saves gives 2 ms.
    const double shellLineMs = ShellMs(copy, shellLines) / saves;
    const double shellVisitMs = ShellMs(copy, shellVisits) / saves;

    std::printf("database %s: %lld visits in the current series %s, last %s\n",
                qPrintable(start.source), static_cast<long long>(keys.size()),
                qPrintable(settings.head()), qPrintable(last));
    std::printf("opening (median of %d runs), saves (%d each, median; the shell's is the mean):\n",
                runs, saves);
    // Both opening rows are set against the same shell figure for the opening reads.
    Print({"open: settings, keys, last visit, lists", Median(opens), Median(shellOpens), 150});
    Print(
        {"open the visit window on the last visit", Median(windowOpens), Median(shellOpens), 150});
    Print({"save a line (stock check, header totals)", Median(lineSaves), shellLineMs, 10});
    Print({"save a new visit (number, insert, counter)", Median(visitSaves), shellVisitMs, 10});
    std::printf("last number drawn: %s\n", qPrintable(number));
    return 0;
}
