// Opens the price list on a busy clinic: the balances of every product (the
// "6. ทั้งหมด" selection, which sums every visit, sale and receipt line), timed
// through LookupList and through the window, next to the same statement and
// the plain grouped sums run by the sqlite3 shell on the same file in the same run.
//   bench_price_list [database-file] [--runs N] [--pdf out.pdf]
// Without a file, or with one that does not exist yet, it first makes a clinic
// of 10,000 products, 1,000,000 visit and sale lines and 100,000 receipt lines
// (in a temporary folder, or in that file).

#include "data/app_context.h"
#include "data/database.h"
#include "data/schema.h"
#include "print/pdf_writer.h"
#include "registers/price_list.h"
#include "registers/ui/price_list_window.h"
#include "shell_timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace velmora;

namespace {

// The sizes of a made clinic, also printed when one is made.
constexpr int kProducts = 10000;
constexpr int kVisitLines = 1000000;
constexpr int kReceiptLines = 100000;

// Discards every message: a benchmark has nobody to answer.
class SilentDialogs : public Dialogs {
public:
    // Information and warnings are dropped, errors and failures go to stderr, and every question
    // or text input is answered no.
    void information(const QString&) override {}
    void warning(const QString&) override {}
    void error(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void failure(const QString& text, const QString& details) override {
        error(text + QLatin1Char('\n') + details);
    }
    bool question(const QString&, DefaultAnswer) override { return false; }
    bool textInput(const QString&, const QString&, QString*, bool) override { return false; }
};

// Prints the failing statement with its error, so a caller only checks the result.
bool Run(Database& db, const QString& sql) {
    Query q(db, sql);
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.errorWithSql()));
        return false;
    }
    return true;
}

// A small stand-in for the clinic data generator: products with Thai names,
// visit and sale lines over five lots per product (one in ten not counted in
// stock), and receipt lines, spread evenly with SQLite's random().
bool MakeClinic(const QString& path) {
    Database db(QStringLiteral("make"));
    QString error;
    // Creating the file and its schema come first; either failing ends the make without data.
    if (!db.createFile(path, &error) || !CreateClinicSchema(db, QStringLiteral("1234"), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    // All three inserts run in one transaction; the first failure skips the rest and returns
    // before the commit.
    Transaction tx(db);
    // A recursive count from 1 to %1, placed in front of each insert select.
    const QString numbers = QStringLiteral(
        R"(with recursive n(i) as (select 1 union all select i + 1 from n where i < %1))");
    // A random product code from P00001 to P10000: e.g. 42 becomes '0000042', whose last five
    // characters give 'P00042'.
    const QString product =
        QStringLiteral(R"('P' || substr('00000' || (abs(random()) % %1 + 1), -5))").arg(kProducts);
    // Every fifth product (i % 5 = 4) gets group '0' and cut_stock '0'; the others get a group
    // from 1 to 9 and cut_stock '1'.
    const bool ok = Run(db, numbers.arg(kProducts) + QStringLiteral(R"(
            insert into product (pro_no, pro_name, pro_group, pro_unit, cut_stock, tax_rate,
                                 pro_bprice, pro_sprice, pro_total)
            select 'P' || substr('00000' || i, -5),
                   case i % 5 when 0 then 'ยาถ่ายพยาธิ ' when 1 then 'ยาหยอดตา '
                              when 2 then 'วัคซีนรวม ' when 3 then 'แชมพูสุนัข ' else 'ค่าตรวจ ' end || i,
                   case when i % 5 = 4 then '0' else '' || (i % 9 + 1) end,
                   case i % 3 when 0 then 'ขวด' when 1 then 'เม็ด' else 'ครั้ง' end,
                   case when i % 5 = 4 then '0' else '1' end, 7,
                   i % 200 + 10, i % 200 + 25, abs(random()) % 50
            from n)")) &&
                    Run(db, numbers.arg(kVisitLines) + QStringLiteral(R"(
            insert into service1 (serv_no, spr_no, descrip, attrib, qty, u_name, p_peru, sum,
                                  cut_stock, stk_post)
            select 'CLN01' || substr('000000' || (i / 5 + 1), -6), %1, 'รายการ', 
                   'LOT' || (abs(random()) % 5), abs(random()) % 3 + 1, 'ขวด', 50, 50, '1',
                   case when abs(random()) % 10 = 0 then 0 else 1 end
            from n)")
                                                           .arg(product)) &&
                    Run(db, numbers.arg(kReceiptLines) + QStringLiteral(R"(
            insert into order1 (inv_no, pro_no, pro_name, attrib, pro_qty, pro_unit, unit_price,
                                earn, cut_stock, stk_post)
            select 'STN03' || substr('000000' || (i / 10 + 1), -6), %1, 'รายการ',
                   'LOT' || (abs(random()) % 5), abs(random()) % 90 + 10, 'ขวด', 20, 1, '1', 2
            from n)")
                                                             .arg(product));
    // analyze runs only after the commit has succeeded.
    if (!ok || !tx.commit())
        return false;
    return Run(db, QStringLiteral(R"(analyze)"));
}

// Wall and CPU time of one run, in milliseconds. On a computer shared with
// other work the CPU time is the steadier figure.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

// Process CPU time, user and system together, in milliseconds.
double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Times `run` from the start of the stopwatch to its return.
template <class Fn> Timing Measure(Fn run) {
    QElapsedTimer wall;
    const double cpu = CpuMs();
    wall.start();
    run();
    return {wall.nsecsElapsed() / 1e6, CpuMs() - cpu};
}

// The upper middle value for an even count: {1, 2, 3, 4} gives index 2, which is 3; an empty list
// gives 0.
double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

QList<double> Wall(const QList<Timing>& t) {
    QList<double> v;
    for (const Timing& x : t)
        v << x.wall;
    return v;
}

QList<double> Cpu(const QList<Timing>& t) {
    QList<double> v;
    for (const Timing& x : t)
        v << x.cpu;
    return v;
}

// Runs the statements `runs` times in one sqlite3 shell (after one warm-up),
// their rows thrown away; the shell's own timer gives each statement's wall
// and CPU time, summed per run.
QList<Timing> ShellTimes(const QString& sqlite3, const QString& file, const QStringList& statements,
                         int runs) {
    // One pass over every statement, each ending in ";\n", passed through
    // bench::WithoutThaiCollation.
    const QString once =
        bench::WithoutThaiCollation(statements.join(QStringLiteral(";\n")) + QStringLiteral(";\n"));
    // Rows are sent to /dev/null, and the first pass runs before .timer on, so it warms the cache
    // without being timed.
    QString script = QStringLiteral(".output /dev/null\n") + once + QStringLiteral(".timer on\n");
    for (int i = 0; i < runs; ++i)
        script += once;
    QProcess shell;
    shell.start(sqlite3, {file});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    QList<Timing> times;
    static const QRegularExpression timer(
        QStringLiteral("Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+)"));
    auto it = timer.globalMatch(QString::fromUtf8(shell.readAllStandardOutput()));
    // The shell prints one Run Time line per statement, so every statements.size() lines make one
    // run: with two statements and 5 runs, 10 lines give 5 timings.
    for (int n = 0; it.hasNext(); ++n) {
        const QRegularExpressionMatch m = it.next();
        // The shell reports seconds; CPU is user plus sys, both turned into milliseconds.
        const Timing t{m.captured(1).toDouble() * 1000,
                       (m.captured(2).toDouble() + m.captured(3).toDouble()) * 1000};
        if (n % statements.size() == 0) {
            times << t;
        } else {
            times.last().wall += t.wall;
            times.last().cpu += t.cpu;
        }
    }
    // A count other than runs prints the shell's stderr, but the timings found are still returned.
    if (times.size() != runs)
        std::fprintf(stderr, "sqlite3: %s\n", shell.readAllStandardError().constData());
    return times;
}

// Median wall time, the best wall time, and median CPU time.
void PrintTimes(const char* what, const QList<Timing>& t) {
    const QList<double> wall = Wall(t);
    std::printf("  %-50s wall %7.1f ms (best %7.1f)   cpu %7.1f ms\n", what, Median(wall),
                *std::min_element(wall.begin(), wall.end()), Median(Cpu(t)));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 5;
    QString pdf;
    QString file;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        // --runs is kept at 1 or more; any other argument becomes the file, with the last one
        // winning.
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
            runs = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--pdf") && i + 1 < args.size())
            pdf = args.at(++i);
        else
            file = args.at(i);
    }

    // The temporary folder holds the made clinic only when no file is given.
    QTemporaryDir dir;
    if (file.isEmpty())
        file = dir.filePath(QStringLiteral("dat_clinic.abs"));
    // An existing file is used as it is; only a missing one is made.
    if (!QFileInfo::exists(file)) {
        QElapsedTimer made;
        made.start();
        if (!MakeClinic(file))
            return 1;
        std::printf("made %s: %d products, %d visit and sale lines, %d receipt lines in %.1f s\n",
                    qPrintable(file), kProducts, kVisitLines, kReceiptLines,
                    made.elapsed() / 1000.0);
    }
    Database db;
    Session session;
    SilentDialogs dialogs;
    QString error;
    if (!db.openFile(file, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    session.data_folder = QFileInfo(file).absolutePath() + QLatin1Char('/');
    AppContext ctx{db, session, dialogs, QString(), LocalSettings(), {}};
    // Returns −1 when the count cannot be read.
    auto count = [&](const char* table) {
        Query q(db, QStringLiteral(R"(select count(*) from %1)").arg(QLatin1String(table)));
        return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
    };
    std::printf("database %s (%.0f MB): %lld products, %lld visit and sale lines, %lld receipt "
                "lines\n",
                qPrintable(file), QFileInfo(file).size() / 1e6, count("product"), count("service1"),
                count("order1"));

    const LookupListConfig config = PriceListConfig();
    // The last choice is the one that sums every line; the radio button numbers choices from 1, so
    // six choices give index 5 and search6Radio.
    const int everything = int(config.choices.size()) - 1;
    LookupList list(db, config);
    list.setChoice(everything);
    list.select(QString(), &error); // warm-up, as the shell gets one
    QList<Timing> logic, window;
    for (int i = 0; i < runs; ++i) {
        logic << Measure([&] {
            if (!list.select(QString(), &error))
                std::fprintf(stderr, "%s\n", qPrintable(error));
        });
    }
    // Each run builds and shows a new window and lets its start-up events finish first, so the
    // timing covers the click and the events it posts.
    for (int i = 0; i < runs; ++i) {
        PriceListWindow w(ctx);
        w.show();
        app.processEvents();
        auto* radio =
            w.findChild<QRadioButton*>(QStringLiteral("search%1Radio").arg(everything + 1));
        window << Measure([&] {
            radio->click();
            app.processEvents();
        });
    }

    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // The statement for the last choice with empty search text, as LookupList runs it.
    const QString statement = MakeLookupSelection(config, everything, 0, QString()).sql;
    std::printf("price list, every product with its balance (%d rows), %d runs:\n", list.rowCount(),
                runs);
    PrintTimes("LookupList::select", logic);
    PrintTimes("window: \"6. ทั้งหมด\" clicked until the grid is filled", window);
    if (sqlite3.isEmpty()) {
        std::printf("  (no sqlite3 shell on this computer: no bare SQL to compare)\n");
    } else {
        // The same statement, then the two grouped sums, which give a figure for the reading alone
        // to compare against.
        const QList<Timing> same = ShellTimes(sqlite3, file, {statement}, runs);
        const QList<Timing> sums = ShellTimes(
            sqlite3, file,
            {QStringLiteral(
                 R"(select pro_no, sum(pro_qty) from order1 where stk_post = 2 group by pro_no)"),
             QStringLiteral(
                 R"(select spr_no, sum(qty) from service1 where stk_post = 1 group by spr_no)")},
            runs);
        PrintTimes("sqlite3 shell, the same statement", same);
        PrintTimes("sqlite3 shell, received and issued sums by product", sums);
        // Each ratio is our median over the shell's median.
        std::printf(
            "  LookupList / the same statement in the shell: wall %.2f x, cpu %.2f x\n"
            "  LookupList / the bare sums in the shell:      wall %.2f x, cpu %.2f x\n"
            "  (goal: at most 1.5 x, and under 1000 ms)\n",
            Median(Wall(logic)) / Median(Wall(same)), Median(Cpu(logic)) / Median(Cpu(same)),
            Median(Wall(logic)) / Median(Wall(sums)), Median(Cpu(logic)) / Median(Cpu(sums)));
    }

    QElapsedTimer t;
    t.start();
    // Lays out the rows left by the last select, timed once.
    const ReportDocument doc = PriceListDocument(list);
    std::printf("printed list laid out: %d pages in %.0f ms\n", doc.pageCount(),
                t.nsecsElapsed() / 1e6);
    // A PDF is written only when --pdf was given; failing to write it returns 1.
    if (!pdf.isEmpty() && !WriteReportPdf(doc, pdf, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
