// The line listings on ten years of a busy clinic, each beside the same
// statements run by the sqlite3 shell on the same file in the same run:
//   - a year and a month of visit and sale lines (Trsale, all names), and of
//     receipt lines (Trbuy_sale_lod): the lines with their names, the figures,
//     and report 1 laid out;
//   - the year of visit and sale lines written to a PDF.
//   bench_listings DATABASE [--runs N] [--work DIR] [--pdf out.pdf]
// DATABASE is a dat_clinic.abs filled by make_clinic_data; the benchmark
// works on a copy (in DIR), given this version's indexes first. The listings
// run in the series that holds most of that year's tickets.

#include "common/thai_text.h"
#include "data/database.h"
#include "data/schema.h"
#include "print/pdf_writer.h"
#include "reports/line_listing.h"
#include "reports/line_listing_report.h"
#include "shell_timing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace velmora;
using velmora::bench::Literal;
using velmora::bench::Median;
using velmora::bench::ShellMs;
using velmora::bench::TimedMs;

namespace {

// The listing's two statements with the selection written in, for the shell.
QString ShellScript(ListingKind kind, const ListingSelection& s) {
    const QString column =
        kind == ListingKind::Purchases ? QStringLiteral("inv_date") : QStringLiteral("serv_date");
    QString script;
    for (QString sql : {ListingStatement(kind, false), ListingDiscountStatement(kind)}) {
        sql.replace(QLatin1Char(':') + column + QStringLiteral("_from"),
                    Literal(PeriodKey(s.period.from)));
        sql.replace(QLatin1Char(':') + column + QStringLiteral("_to"),
                    Literal(PeriodKey(s.period.to)));
        sql.replace(QStringLiteral(":series"), Literal(ListingSeries(kind, s.taxSystem)));
        script += sql.trimmed() + QStringLiteral(";\n");
    }
    return script;
}

struct Row {
    QString what;
    qint64 lines = 0;
    double select = -1; // the lines and figures read, beside the shell
    double layout = -1; // the portrait report laid out into pages
    double ours = -1;   // both
    double shell = -1;
    double goal = 0;
    int pages = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the layout measures fonts
    Database db;
    bench::BenchStart start;
    if (!bench::StartBench(app.arguments().mid(1), "bench_listings",
                           "DATABASE [--runs N] [--work DIR] [--pdf out.pdf]", &db, &start))
        return 2;
    const int runs = start.runs;
    const QString copy = start.copy;
    QTemporaryDir& work = *start.work;
    QString error;

    // The last whole year before the latest ticket, in the series that holds
    // most of that year's tickets (a clinic may change its tax system).
    Query latest(db, QStringLiteral(R"(
        select max(substr(serv_date, 7, 4) || substr(serv_date, 4, 2)) as month from service)"));
    if (!latest.exec() || !latest.next() || latest.text(QStringLiteral("month")).isEmpty()) {
        std::fprintf(stderr, "no tickets: %s\n", qPrintable(latest.error()));
        return 1;
    }
    const QString lastMonth = latest.text(QStringLiteral("month"));
    const int lastYear = lastMonth.left(4).toInt();
    const int month = lastMonth.mid(4, 2).toInt();
    const int wholeYear = month == 12 ? lastYear : lastYear - 1;
    Query series(db, QStringLiteral(R"(
        select sum(case when substr(serv_no, 5, 1) = '2' then 1 else 0 end) as vat,
               count(*) as tickets
        from service where substr(serv_date, 7, 4) = :year)"));
    series.bind(QStringLiteral("year"), QString::number(wholeYear));
    if (!series.exec() || !series.next()) {
        std::fprintf(stderr, "%s\n", qPrintable(series.error()));
        return 1;
    }
    const bool vat =
        series.number(QStringLiteral("vat")) * 2 > series.number(QStringLiteral("tickets"));
    ListingSelection year;
    year.taxSystem = vat ? QStringLiteral("1") : QStringLiteral("0");
    year.period = {MonthStartText(1, wholeYear), MonthEndText(12, wholeYear)};
    ListingSelection oneMonth = year;
    oneMonth.period = {MonthStartText(month, lastYear), MonthEndText(month, lastYear)};
    std::printf("year %s to %s, month %s to %s, tax system %s\n", qPrintable(year.period.from),
                qPrintable(year.period.to), qPrintable(oneMonth.period.from),
                qPrintable(oneMonth.period.to), qPrintable(year.taxSystem));

    const QDateTime printed = QDateTime::currentDateTime();
    QList<Row> rows;
    ListingResult kept; // the year's sale lines, for the PDF
    const QList<std::pair<ListingKind, const char*>> kinds{
        {ListingKind::ByName, "sale lines"}, {ListingKind::Purchases, "receipt lines"}};
    for (const auto& [kind, name] : kinds) {
        for (const auto& [selection, span] : QList<std::pair<ListingSelection, const char*>>{
                 {year, "a year"}, {oneMonth, "a month"}}) {
            ListingResult result;
            const auto select = [&, kind = kind, selection = selection] {
                result = SelectListing(db, kind, selection);
                return result.error.isEmpty();
            };
            select(); // warm the cache
            Row row;
            row.what =
                QStringLiteral("%1 of %2").arg(QString::fromUtf8(span), QString::fromUtf8(name));
            row.select = TimedMs(runs, select);
            if (row.select < 0) {
                std::fprintf(stderr, "%s: %s\n", name, qPrintable(result.error));
                return 1;
            }
            row.layout = TimedMs(runs, [&, kind = kind, selection = selection] {
                const ReportDocument d =
                    LineListingDocument(kind, result, FiguresShownFor(selection.taxSystem),
                                        ListingPaper::Portrait, printed);
                row.pages = d.pageCount();
                return d.isValid();
            });
            row.ours = row.select + row.layout;
            row.lines = result.lines.size();
            row.goal = 1000;
            QList<double> shell;
            const QString script = ShellScript(kind, selection);
            for (int run = 0; run < runs; ++run)
                shell.append(ShellMs(copy, script));
            row.shell = Median(shell);
            rows.append(row);
            if (kind == ListingKind::ByName && selection.period.from == year.period.from)
                kept = result;
        }
    }

    const QString pdfPath = start.options.value(QStringLiteral("pdf"));
    const QString pdf = pdfPath.isEmpty() ? work.filePath(QStringLiteral("listing.pdf")) : pdfPath;
    Row toPdf;
    toPdf.what = QStringLiteral("a year of sale lines, laid out and to PDF");
    toPdf.lines = kept.lines.size();
    toPdf.goal = 5000;
    toPdf.ours = TimedMs(std::min(runs, 3), [&] {
        const ReportDocument d =
            LineListingDocument(ListingKind::ByName, kept, FiguresShownFor(year.taxSystem),
                                ListingPaper::Portrait, printed);
        return WriteReportPdf(d, pdf, &error);
    });
    if (toPdf.ours < 0) {
        std::fprintf(stderr, "pdf: %s\n", qPrintable(error));
        return 1;
    }
    rows.append(toPdf);

    std::printf("\n  %-42s %8s %6s %10s %10s %10s %11s %6s %8s\n", "listing", "lines", "pages",
                "select ms", "layout ms", "both ms", "sqlite3 ms", "ratio", "goal ms");
    for (const Row& r : rows) {
        if (r.shell > 0)
            std::printf("  %-42s %8lld %6d %10.1f %10.1f %10.1f %11.1f %6.2f %8.0f\n",
                        qPrintable(r.what), r.lines, r.pages, r.select, r.layout, r.ours, r.shell,
                        r.select / r.shell, r.goal);
        else
            std::printf("  %-42s %8lld %6s %10s %10s %10.1f %11s %6s %8.0f\n", qPrintable(r.what),
                        r.lines, "-", "-", "-", r.ours, "-", "-", r.goal);
    }
    std::printf("\nratio: the select beside the shell (goal 2x)\n");
    return 0;
}
