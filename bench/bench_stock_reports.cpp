// The stock and tax reports on ten years of a busy clinic, each beside the
// same selection run by the sqlite3 shell on the same file in the same run:
//   - one month's purchase tax and sales tax lists (the latest month with
//     receipts under value added tax);
//   - the reorder-point list over every product;
//   - the usage history of the item with the most ticket lines;
// and the reorder list's and the busiest item's printed documents laid out.
//   bench_stock_reports DATABASE [--runs N] [--work DIR]
// DATABASE is a dat_clinic.abs filled by make_clinic_data; the benchmark
// works on a copy (in DIR), given this version's indexes first.

#include "data/database.h"
#include "data/schema.h"
#include "reports/item_history.h"
#include "reports/reorder_report.h"
#include "reports/tax_report.h"
#include "shell_timing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace velmora;
using velmora::bench::Literal;
using velmora::bench::Median;
using velmora::bench::ShellMs;
using velmora::bench::TimedMs;
using velmora::bench::WithValues;

namespace {

constexpr double kGoalMs = 1000;

void Row(const char* what, qint64 rows, double ours, double shell) {
    std::printf("| %-34s | %9lld | %9.1f | %9.1f | %5.2f |%s\n", what, rows, ours, shell,
                shell > 0 ? ours / shell : 0.0,
                ours > kGoalMs || (shell > 0 && ours > 2 * shell) ? " over the goal" : "");
}

double ShellMedian(int runs, const QString& database, const QString& script) {
    QList<double> times;
    for (int run = 0; run < runs; ++run)
        times.append(ShellMs(database, script));
    return Median(times);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the documents measure their fonts
    Database db;
    bench::BenchStart start;
    if (!bench::StartBench(app.arguments().mid(1), "bench_stock_reports",
                           "DATABASE [--runs N] [--work DIR]", &db, &start))
        return 2;
    const int runs = start.runs;
    const QString copy = start.copy;
    QString error;

    // The latest month with receipts under value added tax.
    Query latest(db, QStringLiteral(R"(
        select inv_date from order0 where substr(inv_no, 5, 1) = '4'
        order by substr(inv_date, 7, 4) || substr(inv_date, 4, 2) desc limit 1)"));
    if (!latest.exec() || !latest.next()) {
        std::fprintf(stderr, "no receipts under value added tax: %s\n", qPrintable(latest.error()));
        return 1;
    }
    const QString month = latest.text(QStringLiteral("inv_date")).mid(3, 2);
    const QString year = latest.text(QStringLiteral("inv_date")).mid(6, 4);
    std::printf("tax month %s/%s, %d runs each (median)\n\n", qPrintable(month), qPrintable(year),
                runs);
    std::printf("| %-34s | %9s | %9s | %9s | %5s |\n", "selection", "rows", "ours ms", "shell ms",
                "ratio");
    std::printf("|%s|%s|%s|%s|%s|\n", "------------------------------------", "-----------",
                "-----------", "-----------", "-------");

    for (const TaxReportKind kind : {TaxReportKind::Purchase, TaxReportKind::Sales}) {
        const bool purchase = kind == TaxReportKind::Purchase;
        TaxResult result;
        const auto select = [&] {
            result = SelectTaxLines(db, kind, month, year);
            return result.error.isEmpty();
        };
        select(); // warm the cache
        const double ours = TimedMs(runs, select);
        const QString column = purchase ? QStringLiteral("inv_date") : QStringLiteral("serv_date");
        const QString script = WithValues(
            TaxStatement(kind), {{column + QStringLiteral("_from"), Literal(year + month + "01")},
                                 {column + QStringLiteral("_to"), Literal(year + month + "31")},
                                 {QStringLiteral("series"), Literal(purchase ? "4" : "2")}});
        Row(purchase ? "purchase tax, one month" : "sales tax, one month", result.lines.size(),
            ours, ShellMedian(runs, copy, script));
    }

    ReorderResult reorder;
    const auto selectReorder = [&] {
        reorder = SelectReorderItems(db, ReorderOrder::Code);
        return reorder.error.isEmpty();
    };
    selectReorder();
    const double reorderMs = TimedMs(runs, selectReorder);
    Row("reorder point, every product", reorder.items.size(), reorderMs,
        ShellMedian(runs, copy, WithValues(ReorderStatement(ReorderOrder::Code), {})));

    Query busiest(db, QStringLiteral(R"(
        select spr_no from service1 group by spr_no order by count(*) desc limit 1)"));
    if (!busiest.exec() || !busiest.next()) {
        std::fprintf(stderr, "no ticket lines: %s\n", qPrintable(busiest.error()));
        return 1;
    }
    const QString code = busiest.text(QStringLiteral("spr_no"));
    QList<ItemUse> uses;
    const auto selectUses = [&] {
        uses = ItemUses(db, code, ItemCodes::Any, &error);
        return error.isEmpty();
    };
    selectUses();
    const double usesMs = TimedMs(runs, selectUses);
    Row("usage history of the busiest item", uses.size(), usesMs,
        ShellMedian(runs, copy,
                    WithValues(ItemUsesStatement(ItemCodes::Any),
                               {{QStringLiteral("spr_no"), Literal(code)}})));

    const double reorderLayout = TimedMs(runs, [&] { return ReorderDocument(reorder).isValid(); });
    const double usesLayout = TimedMs(runs, [&] {
        return ItemHistoryDocument(code, uses.isEmpty() ? QString() : uses.first().descrip, uses)
            .isValid();
    });
    std::printf("\nlaid out: the reorder list %.1f ms, the history of %s (%lld lines) %.1f ms\n",
                reorderLayout, qPrintable(code), qint64(uses.size()), usesLayout);
    return 0;
}
