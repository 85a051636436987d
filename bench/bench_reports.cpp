// The period reports on ten years of a busy clinic, over the latest full year
// and over its last month, each beside the same statement run by the sqlite3
// shell on the same file in the same run:
//   - select: the report's reading of its rows and its total;
//   - layout: the printed report laid out into pages;
//   - window: "ประมวลผล" in the report's window, from the click to the grid
//     filled (the treatment, income and doctors' windows);
// and a twenty-page treatment report written to PDF.
//   bench_reports DATABASE [--runs N] [--work DIR] [--pdf out.pdf] [--server CONNECTION]
// With --server "host=... port=... dbname=... user=..." the year's treatment and
// income reports also run on that PostgreSQL database, beside the file.
// DATABASE is a dat_clinic.abs filled by make_clinic_data; the benchmark works
// on a copy (in DIR), given this version's indexes first.

#include "common/thai_text.h"
#include "common/ui/thai_date_picker.h"
#include "data/app_context.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/server_address.h"
#include "print/pdf_writer.h"
#include "reports/appointment_report.h"
#include "reports/doctor_work_report.h"
#include "reports/group_items_report.h"
#include "reports/income_report.h"
#include "reports/treatment_reports.h"
#include "reports/ui/doctor_work_window.h"
#include "reports/ui/income_report_window.h"
#include "reports/ui/treatment_report_window.h"
#include "shell_timing.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace velmora;
using velmora::bench::Literal;
using velmora::bench::Median;
using velmora::bench::ShellMs;
using velmora::bench::SilentDialogs;
using velmora::bench::TimedMs;
using velmora::bench::WithValues;

namespace {

// These are one report's timings in milliseconds, plus its row count and page count, printed as
// one line by PrintRow.
struct Figures {
    double select = 0;
    double layout = 0;
    double shell = 0;
    double qtBare = 0; // the same statements read row by row through Qt SQL alone
    qint64 rows = 0;
    int pages = 0;
};

void PrintHeader(const char* period) {
    // The column widths here line up with the formats in PrintRow.
    std::printf("\n%s\n  %-34s %8s %8s %8s %8s %9s %6s %9s\n", period, "report", "rows", "pages",
                "select", "layout", "sqlite3", "ratio", "Qt bare");
}

void PrintRow(const char* what, const Figures& f) {
    // The ratio is select time over shell time: 30 ms against 20 ms prints 1.50. It prints 0.00
    // when the shell time is not positive, to avoid dividing by zero.
    std::printf("  %-34s %8lld %8d %6.1f ms %6.1f ms %6.1f ms %6.2f %6.1f ms\n", what, f.rows,
                f.pages, f.select, f.layout, f.shell, f.shell > 0 ? f.select / f.shell : 0.0,
                f.qtBare);
}

// The sqlite3 shell runs the whole script `runs` times on the copied file, and Median reduces the
// times to one figure.
double ShellMedian(int runs, const QString& copy, const QString& script) {
    QList<double> times;
    for (int run = 0; run < runs; ++run)
        times.append(ShellMs(copy, script));
    return Median(times);
}

// This gives the named values <column>_from and <column>_to, taken from the period's two ends
// through PeriodKey and quoted by Literal. For serv_date they fill serv_date_from and serv_date_to
// in the shell's script.
QList<QPair<QString, QString>> PeriodValues(const QString& column, const ReportPeriod& p) {
    return {{column + QStringLiteral("_from"), Literal(PeriodKey(p.from))},
            {column + QStringLiteral("_to"), Literal(PeriodKey(p.to))}};
}

// The script's statements run through Qt SQL, every value of every row read
// as text: what the program pays before it does anything with the rows.
bool ReadThroughQt(Database& db, const QString& script) {
    // Statements are separated by a semicolon and a newline. SkipEmptyParts drops the empty piece
    // after a final separator, which would otherwise run as an empty statement.
    for (const QString& sql : script.split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
        QSqlQuery q(db.connection());
        q.setForwardOnly(true);
        // A failing statement stops the read and returns false, which TimedMs receives from its
        // lambda.
        if (!q.exec(sql))
            return false;
        const int columns = q.record().count();
        while (q.next())
            for (int c = 0; c < columns; ++c)
                q.value(c).toString();
    }
    return true;
}

// Times one report: `select` reads and totals, `layout` lays the result out.
template <typename Result>
Figures Measure(int runs, Database& db, const QString& copy, const QString& script,
                const std::function<Result()>& select,
                const std::function<ReportDocument(const Result&)>& layout,
                const std::function<qint64(const Result&)>& rows) {
    // Steps run in a fixed order: one untimed select warms the cache, the timed selects keep their
    // last result, and layout is timed on that result. Row and page counts are read from the last
    // result and document, and the shell and bare Qt timings run last.
    Figures f;
    Result result = select(); // warm the cache
    f.select = TimedMs(runs, [&] {
        result = select();
        return true;
    });
    ReportDocument document;
    f.layout = TimedMs(runs, [&] {
        document = layout(result);
        return document.isValid();
    });
    f.rows = rows(result);
    f.pages = document.pageCount();
    f.shell = ShellMedian(runs, copy, script);
    f.qtBare = TimedMs(runs, [&] { return ReadThroughQt(db, script); });
    return f;
}

// The latest year whose December holds visits, in the Buddhist era.
int LatestFullYear(Database& db) {
    // Dates are stored as text in dd/mm/yyyy order, so position 4 holds the month and position 7
    // the four-digit year. A plain text max then gives the latest year. main treats a result of 0
    // as no December found.
    Query q(db, QStringLiteral(R"(
        select max(substr(serv_date, 7, 4)) as year from service
        where substr(serv_date, 4, 2) = '12')"));
    return q.exec() && q.next() ? q.text(QStringLiteral("year")).toInt() : 0;
}

void RunPeriod(int runs, Database& db, const QString& copy, const ReportPeriod& period) {
    const auto serv = PeriodValues(QStringLiteral("serv_date"), period);
    {
        // The same selection object feeds both our select and the treatment statement given to the
        // shell, so both sides read the same rows.
        TreatmentSelection s{period, TreatmentFilter::None, false, {}};
        QList<QPair<QString, QString>> values = serv;
        // These extra named values fill placeholders that only the shell's copy of the statement
        // needs.
        values += {{QStringLiteral("process1"), QStringLiteral("0")},
                   {QStringLiteral("process2"), QStringLiteral("1")},
                   {QStringLiteral("process3"), QStringLiteral("2")}};
        PrintRow("treatments (TfMaster3), report 2",
                 Measure<TreatmentResult>(
                     runs, db, copy, WithValues(TreatmentStatement(s), values),
                     [&] { return SelectTreatments(db, s); },
                     [](const TreatmentResult& r) {
                         return TreatmentReportDocument(kTreatmentsTitle, false, r,
                                                        ReportVariant::TwoLines);
                     },
                     [](const TreatmentResult& r) { return qint64(r.visits.size()); }));
        // s is changed in place while earlier lambdas hold it by reference. This is harmless
        // because each Measure call finishes before the next change.
        s.filter = TreatmentFilter::Disease;
        QList<QPair<QString, QString>> disease = values;
        disease.append({QStringLiteral("sickness"), Literal(QStringLiteral("a9q5uj243x_"))});
        PrintRow("by disease, all (TCheck_By_Sickness)",
                 Measure<TreatmentResult>(
                     runs, db, copy, WithValues(TreatmentStatement(s), disease),
                     [&] { return SelectTreatments(db, s); },
                     [](const TreatmentResult& r) {
                         return TreatmentReportDocument(kByDiseaseTitle, false, r,
                                                        ReportVariant::OneLine);
                     },
                     [](const TreatmentResult& r) { return qint64(r.visits.size()); }));
        s.filter = TreatmentFilter::Group;
        QList<QPair<QString, QString>> group = values;
        group.append({QStringLiteral("sick_group"), Literal(QStringLiteral("a9q5uj243x_"))});
        PrintRow("by group, all (TCheck_By_Group)",
                 Measure<TreatmentResult>(
                     runs, db, copy, WithValues(TreatmentStatement(s), group),
                     [&] { return SelectTreatments(db, s); },
                     [](const TreatmentResult& r) {
                         return TreatmentReportDocument(kByGroupTitle, true, r,
                                                        ReportVariant::OneLine);
                     },
                     [](const TreatmentResult& r) { return qint64(r.visits.size()); }));
    }
    PrintRow("income (TfMaster2)",
             Measure<IncomeResult>(
                 runs, db, copy, WithValues(IncomeStatement(), serv),
                 [&] { return SelectIncome(db, period); },
                 [](const IncomeResult& r) { return IncomeReportDocument(r, QStringLiteral("0")); },
                 [](const IncomeResult& r) { return qint64(r.tickets.size()); }));
    // The select also reads the doctors' names and discards them. The shell script joins the same
    // two statements, so both sides do the same work.
    PrintRow(
        "doctors' work, all (TfMaster6)",
        Measure<DoctorWorkResult>(
            runs, db, copy,
            WithValues(DoctorWorkStatement(false), serv) + WithValues(DoctorNamesStatement(), serv),
            [&] {
                DoctorWorkResult r = SelectDoctorWork(db, period);
                DoctorNames(db, period);
                return r;
            },
            [](const DoctorWorkResult& r) { return DoctorWorkDocument(r); },
            [](const DoctorWorkResult& r) { return qint64(r.tickets.size()); }));
    {
        // The group of the most lines, as a clinic would ask for its drugs.
        Query busiest(db, QStringLiteral(R"(
            select "group" from service1 group by "group" order by count(*) desc limit 1)"));
        const QString group =
            busiest.exec() && busiest.next() ? busiest.text(QStringLiteral("group")) : QString();
        QList<QPair<QString, QString>> values = serv;
        values.append({QStringLiteral("group"), Literal(group)});
        PrintRow(qPrintable(QStringLiteral("items of group %1 (Trep_group)").arg(group)),
                 Measure<GroupItemsResult>(
                     runs, db, copy, WithValues(GroupItemsStatement(), values),
                     [&] { return SelectGroupItems(db, period, group); },
                     [](const GroupItemsResult& r) {
                         return GroupItemsDocument(r, QDate::currentDate());
                     },
                     [](const GroupItemsResult& r) { return qint64(r.lines.size()); }));
    }
    // Both sides read appointments twice, once in each order; only the voucher-ordered list is
    // laid out and counted.
    PrintRow("appointments (Trep_appointment)",
             Measure<QList<ScheduledAppointment>>(
                 runs, db, copy,
                 WithValues(PeriodAppointmentsStatement(AppointmentOrder::Voucher),
                            PeriodValues(QStringLiteral("app_date"), period)) +
                     WithValues(PeriodAppointmentsStatement(AppointmentOrder::AnimalName),
                                PeriodValues(QStringLiteral("app_date"), period)),
                 [&] {
                     QList<ScheduledAppointment> rows =
                         PeriodAppointments(db, period, AppointmentOrder::Voucher);
                     AppointmentDoctors(
                         PeriodAppointments(db, period, AppointmentOrder::AnimalName));
                     return rows;
                 },
                 [](const QList<ScheduledAppointment>& r) { return AppointmentDocument(r); },
                 [](const QList<ScheduledAppointment>& r) { return qint64(r.size()); }));
}

// The year's treatment and income reports read and laid out on the file and
// on a PostgreSQL server holding the same clinic (copied with
// --copy-database), side by side.
void RunEngines(int runs, Database& file, Database& server, const ReportPeriod& period) {
    // Unlike Measure, each timed run here covers select and layout together. A run fails if the
    // result carries an error or the document is invalid.
    const TreatmentSelection s{period, TreatmentFilter::None, false, {}};
    std::printf("\nthe same year on both engines (select + layout, ms)\n  %-34s %10s %10s\n",
                "report", "SQLite", "PostgreSQL");
    const auto treatments = [&](Database& db) {
        return TimedMs(runs, [&] {
            const TreatmentResult r = SelectTreatments(db, s);
            return r.error.isEmpty() &&
                   TreatmentReportDocument(kTreatmentsTitle, false, r, ReportVariant::TwoLines)
                       .isValid();
        });
    };
    const auto income = [&](Database& db) {
        return TimedMs(runs, [&] {
            const IncomeResult r = SelectIncome(db, period);
            return r.error.isEmpty() && IncomeReportDocument(r, QStringLiteral("0")).isValid();
        });
    };
    std::printf("  %-34s %10.1f %10.1f\n", "treatments (TfMaster3), report 2", treatments(file),
                treatments(server));
    std::printf("  %-34s %10.1f %10.1f\n", "income (TfMaster2)", income(file), income(server));
}

// "ประมวลผล" in a period window, from the click to the grid filled.
void RunWindow(int runs, const char* what, QWidget* window, const ReportPeriod& period) {
    // The window must contain children with these object names.
    window->findChild<ThaiDatePicker*>(QStringLiteral("fromDate"))->setText(period.from);
    window->findChild<ThaiDatePicker*>(QStringLiteral("toDate"))->setText(period.to);
    window->show();
    auto* button = window->findChild<QPushButton*>(QStringLiteral("processButton"));
    auto* grid = window->findChild<QTableWidget*>(QStringLiteral("rowsTable"));
    // Each run clicks the button once, and a run counts as good only if the grid ends up with
    // rows. A period with no data therefore reads as a failure.
    const double ms = TimedMs(runs, [&] {
        button->click();
        return grid->rowCount() > 0;
    });
    std::printf("  %-34s %8d rows %8.1f ms\n", what, grid->rowCount(), ms);
}

} // namespace

int main(int argc, char* argv[]) {
    // An empty platform setting is replaced as well as a missing one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Database db;
    bench::BenchStart start;
    // StartBench fills db and start from the arguments; exit code 2 is kept apart from the runtime
    // failures that return 1.
    if (!bench::StartBench(app.arguments().mid(1), "bench_reports",
                           "DATABASE [--runs N] [--work DIR] [--pdf out.pdf] [--server CONNECTION]",
                           &db, &start))
        return 2;
    const int runs = start.runs;
    const QString copy = start.copy;
    QTemporaryDir& work = *start.work;
    const QString pdfPath = start.options.value(QStringLiteral("pdf"));
    QString error;

    const int year = LatestFullYear(db);
    if (year == 0) {
        std::fprintf(stderr, "no visits in a December\n");
        return 1;
    }
    // Both periods come from the same year: the whole year, then its December alone.
    const ReportPeriod wholeYear{MonthStartText(1, year), MonthEndText(12, year)};
    const ReportPeriod december{MonthStartText(12, year), MonthEndText(12, year)};
    PrintHeader(qPrintable(QStringLiteral("year %1 to %2").arg(wholeYear.from, wholeYear.to)));
    RunPeriod(runs, db, copy, wholeYear);
    PrintHeader(qPrintable(QStringLiteral("month %1 to %2").arg(december.from, december.to)));
    RunPeriod(runs, db, copy, december);

    if (start.options.contains(QStringLiteral("server"))) {
        // The server gets a connection of its own name, so it stays apart from db's connection.
        Database server(QStringLiteral("bench_server"));
        if (!server.openServer(
                ServerAddress::fromConnectionText(start.options.value(QStringLiteral("server"))),
                &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        RunEngines(runs, db, server, wholeYear);
    }

    Session session;
    // The windows read the session's data folder with a trailing slash and the copied database
    // file.
    session.data_folder = work.path() + QLatin1Char('/');
    session.database_file = copy;
    session.user_level = 1;
    SilentDialogs dialogs;
    AppContext ctx{db, session, dialogs, QString(), LocalSettings(), {}};
    std::printf("\nwindows, the year\n");
    {
        TreatmentReportWindow w(ctx, TreatmentReportWindow::treatments());
        RunWindow(runs, "treatments (TfMaster3)", &w, wholeYear);
    }
    {
        IncomeReportWindow w(ctx);
        RunWindow(runs, "income (TfMaster2)", &w, wholeYear);
    }
    {
        DoctorWorkWindow w(ctx);
        RunWindow(runs, "doctors' work (TfMaster6)", &w, wholeYear);
    }

    // Twenty pages of the treatment report: the month's first visits.
    TreatmentResult month =
        SelectTreatments(db, TreatmentSelection{december, TreatmentFilter::None, false, {}});
    // The whole December is laid out once just to count its pages, and the visits are then cut in
    // proportion. For example, 2,000 visits on 80 pages keep 2000 × 20 / 80 = 500, roughly twenty
    // pages, since page breaks do not fall evenly.
    ReportDocument probe =
        TreatmentReportDocument(kTreatmentsTitle, false, month, ReportVariant::TwoLines);
    if (probe.pageCount() > 20)
        month.visits = month.visits.mid(0, int(month.visits.size() * 20 / probe.pageCount()));
    const QString pdf = pdfPath.isEmpty() ? work.filePath(QStringLiteral("report.pdf")) : pdfPath;
    int pages = 0;
    // Each timed run lays the report out again and overwrites the same PDF. The printed page count
    // is the last run's.
    const double pdfMs = TimedMs(runs, [&] {
        const ReportDocument d =
            TreatmentReportDocument(kTreatmentsTitle, false, month, ReportVariant::TwoLines);
        pages = d.pageCount();
        return WriteReportPdf(d, pdf, &error);
    });
    std::printf("\ntreatment report of %d pages (%lld visits) laid out and written to PDF: "
                "%.1f ms (goal 2000 ms)\n",
                pages, qint64(month.visits.size()), pdfMs);
    // A negative time is taken as a failed write, and error then holds the writer's message. The
    // program still exits with 0.
    if (pdfMs < 0)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return 0;
}
