// Lays out a grouped listing of N rows and writes it to PDF, printing the time,
// rows per second and peak memory. The symptoms column wraps and grows (one
// row in five needs three lines); "bare" lays the same listing out with every
// text fitted to one line, for the cost of wrapping. Without an argument it
// runs 20,000 and 40,000 rows of both, each in a fresh process so peak memory
// is its own.
//   bench_report [rows [wrap|bare [keep.pdf]]]

#include "print/pdf_writer.h"
#include "print/report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace velmora;

namespace {

// Processor time of this process, which a busy machine disturbs less than
// the clock on the wall.
qint64 CpuMs() {
    // getrusage reports user and system time apart, each as seconds plus microseconds. Summing
    // both halves gives milliseconds of this process only: 1 s + 200,000 µs user and 0 s + 900,000
    // µs system gives 1000 + 1100 = 2100 ms.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// ru_maxrss is the highest resident size reached so far, not the current one. The figure can only
// rise within a process, which is why main gives each size a process of its own. For example,
// 204,800 kB prints as 200.0 MB.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// A treatment listing like the income reports: grouped by doctor, 14 pt Thai.
void BuildListing(Report& report, bool wrap) {
    report.setTitle(QStringLiteral("รายงานการตรวจรักษา"));
    report.addSum(QStringLiteral("total"), QStringLiteral("total"));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // Widths are in the units of the boxes: 195.9 is the full rule width, and the page number box
    // ends there too (145.9 + 50).
    Band& header = report.pageHeader();
    header.addText({0, 0, 195.9, 10}, QStringLiteral("รายงานการตรวจรักษา"))
        .setPointSize(18)
        .setBold(true)
        .setAlignment(Qt::AlignCenter);
    header.addPageNumber({145.9, 0, 50, 10}, QStringLiteral("หน้า %1 / %2")).setAlignment(right);
    Band& columns = report.columnHeader();
    columns.addLine(QLineF(0, 0, 195.9, 0));
    const QStringList captions = {"เลขที่", "วันที่", "ผู้ป่วย / ลูกค้า", "อาการป่วย", "จำนวนเงิน"};
    // The five columns run 0–32, 33–56, 57–102, 103–161 and 162–195.9, with one unit between
    // neighbours. The detail, group footer and summary sums reuse the last edges.
    const QList<QRectF> boxes = {{0, 0.5, 32, 7},
                                 {33, 0.5, 23, 7},
                                 {57, 0.5, 45, 7},
                                 {103, 0.5, 58, 7},
                                 {162, 0.5, 33.9, 7}};
    // Index 4 is the amount column, the only caption aligned right.
    for (int i = 0; i < captions.size(); ++i)
        columns.addText(boxes[i], captions[i])
            .setAlignment(i == 4 ? right : Qt::AlignLeft | Qt::AlignVCenter);
    columns.addLine(QLineF(0, 8, 195.9, 8));

    // Rows gives maker_no a new value every 50 rows in rising order. The input already comes
    // sorted by doctor, and 20,000 rows make 400 groups, each with a header and footer.
    Group& doctor = report.addGroup(QStringLiteral("maker_no"));
    doctor.header()
        .addComputed({0, 0, 195.9, 7},
                     [](const PrintContext& c) {
                         return QStringLiteral("แพทย์ %1").arg(
                             c.value(QStringLiteral("maker_no")).toString());
                     })
        .setBold(true);
    doctor.footer().addText({102, 0, 60, 7}, QStringLiteral("รวมแพทย์"));
    doctor.footer()
        .addSum({162, 0, 33.9, 7}, QStringLiteral("total"))
        .setMask(QStringLiteral("###,###,##0.00"))
        .setAlignment(right);

    Band& detail = report.detail();
    // Detail fields take the caption boxes shifted up by 0.5, because the captions sit 0.5 below
    // the top rule while detail bands start at 0.
    detail.addField(boxes[0].translated(0, -0.5), QStringLiteral("serv_no"));
    detail.addField(boxes[1].translated(0, -0.5), QStringLiteral("serv_date"));
    detail.addField(boxes[2].translated(0, -0.5), QStringLiteral("cust_name"));
    // This is the only field whose wrapping differs between runs. With wrap false it keeps one
    // line and the band its height, so the two runs differ only by wrapping.
    detail.addField(boxes[3].translated(0, -0.5), QStringLiteral("sickness"))
        .setWordWrap(wrap)
        .setCanGrow(wrap);
    detail.addField(boxes[4].translated(0, -0.5), QStringLiteral("total"))
        .setMask(QStringLiteral("###,###,##0.00"))
        .setAlignment(right);

    // The summary sums over the whole report and the page footer sums over each page, so the same
    // total column is summed at three scopes.
    report.summary().addText({102, 1, 60, 8}, QStringLiteral("รวมทั้งสิ้น")).setBold(true);
    report.summary()
        .addSum({162, 1, 33.9, 8}, QStringLiteral("total"), SumScope::Report)
        .setMask(QStringLiteral("###,###,##0.00"))
        .setBold(true)
        .setAlignment(right);
    Band& footer = report.pageFooter();
    footer.addLine(QLineF(0, 0, 195.9, 0));
    footer.addText({102, 1, 60, 7}, QStringLiteral("รวมหน้านี้"));
    footer.addSum({162, 1, 33.9, 7}, QStringLiteral("total"), SumScope::Page)
        .setMask(QStringLiteral("###,###,##0.00"))
        .setAlignment(right);
}

// The sickness list has five entries, so every row with i % 5 == 1 gets the long text: one row in
// five. For i = 0 the row is VM011000001, date 01/03/2567, doctor D0000 and amount 100. Dates
// cycle through 01 to 28, and amounts run from 100 to 100 + 96 × 12.25 = 1276.
ReportRows Rows(int count) {
    static const QStringList names = {"ข้าวปั้น", "มะลิ", "เจ้าขุน", "ส้มจี๊ด", "น้ำอบ", "กี่เพ้า"};
    static const QStringList sickness = {"ไข้หวัดสุนัข",
                                         "ผิวหนังอักเสบจากเชื้อราและไรขี้เรื้อน ให้ยาทาและยากินต่อเนื่องสองสัปดาห์",
                                         "ท้องเสีย", "ฉีดวัคซีน", "ตรวจสุขภาพประจำปี"};
    // The column order here must match the order of each appended row below.
    ReportRows rows({QStringLiteral("serv_no"), QStringLiteral("serv_date"),
                     QStringLiteral("cust_name"), QStringLiteral("sickness"),
                     QStringLiteral("maker_no"), QStringLiteral("total")});
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("VM011%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                     QStringLiteral("%1/03/2567").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                     names[i % names.size()], sickness[i % sickness.size()],
                     QStringLiteral("D%1").arg(i / 50, 4, 10, QLatin1Char('0')),
                     100 + (i % 97) * 12.25});
    return rows;
}

// Rows and the report's bands are built before the timer starts, so only layout and PDF writing
// are timed. The temporary directory, and the PDF inside it, are removed on return unless keepAs
// names a file.
int RunOnce(int count, bool wrap, const QString& keepAs) {
    const ReportRows rows = Rows(count);
    Report report;
    BuildListing(report, wrap);
    QTemporaryDir dir;
    const QString path = keepAs.isEmpty() ? dir.filePath(QStringLiteral("bench.pdf")) : keepAs;
    QElapsedTimer timer;
    timer.start();
    const qint64 cpuStart = CpuMs();
    const ReportDocument document = report.layout(rows);
    const qint64 layoutMs = timer.elapsed();
    QString error;
    if (!WriteReportPdf(document, path, &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 1;
    }
    // The PDF time is printed as totalMs - layoutMs, because both readings come from the one
    // timer.
    const qint64 totalMs = timer.elapsed();
    const qint64 cpuMs = CpuMs() - cpuStart;
    const qint64 bytes = QFileInfo(path).size();
    // Rows per second use the wall total, floored at 1 ms so a zero reading cannot divide by zero;
    // 20,000 rows in 4,000 ms give 5000 rows/s. main reads the number after "total " back out of
    // this line.
    std::printf("%s rows %d: pages %d, layout %lld ms, pdf %lld ms, total %lld ms "
                "(processor %lld ms), %.0f rows/s, pdf %.1f MB, peak memory %.1f MB\n",
                wrap ? "wrapping" : "bare", count, document.pageCount(), layoutMs,
                totalMs - layoutMs, totalMs, cpuMs, count * 1000.0 / std::max<qint64>(totalMs, 1),
                bytes / 1048576.0, PeakMegabytes());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Laying out needs fonts, not a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Any second argument other than "bare", or none at all, means wrapping. A row count that is
    // not a number becomes 0.
    if (argc > 1)
        return RunOnce(QString::fromLocal8Bit(argv[1]).toInt(),
                       argc < 3 || qstrcmp(argv[2], "bare") != 0,
                       argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());

    // The program starts itself again for each kind and size, so each run's peak memory starts
    // from a fresh process.
    for (const char* kind : {"wrap", "bare"}) {
        QList<double> totals;
        for (const char* rows : {"20000", "40000"}) {
            QProcess child;
            // The child's errors go straight to this terminal; its standard output is kept for
            // parsing.
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(rows), QString::fromLatin1(kind)});
            // The wait has no time limit, and a failing or crashed child ends the whole benchmark
            // with 1.
            if (!child.waitForFinished(-1) || child.exitCode() != 0)
                return 1;
            const QString line = QString::fromUtf8(child.readAllStandardOutput());
            std::printf("%s", qUtf8Printable(line));
            // The text after the first "total " is cut at the next space: "…, total 4200 ms
            // (processor …" gives 4200.
            totals.append(line.section(QStringLiteral("total "), 1).section(u' ', 0, 0).toDouble());
        }
        // A ratio near 2.00 means the time grows in step with the rows. totals[0] is 0 when the
        // number could not be read, and then no ratio is printed.
        if (totals[0] > 0)
            std::printf("%s: 40,000 rows take %.2f times as long as 20,000\n", kind,
                        totals[1] / totals[0]);
    }
    return 0;
}
