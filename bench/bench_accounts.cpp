// A month of receivables and a month of payables on ten years of a busy
// clinic, each beside the same statements run by the sqlite3 shell on the
// same file in the same run:
//   - receivables: the bills of a month's due dates (the credit sales still
//     open, and the cash sales received) and the sales of the first bill;
//     and the window's processing from the click to the lists filled;
//   - payables: the supplier bills of a month with each supplier's name and
//     the receipts of the first bill; and the window's processing.
//   bench_accounts DATABASE [--runs N] [--work DIR]
// DATABASE is a dat_clinic.abs filled by make_clinic_data; the benchmark
// works on a copy (in DIR), given this version's indexes first.

#include "accounts/payables.h"
#include "accounts/receivables.h"
#include "accounts/ui/payables_window.h"
#include "accounts/ui/receivables_window.h"
#include "common/thai_text.h"
#include "data/app_context.h"
#include "data/database.h"
#include "data/schema.h"
#include "shell_timing.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace velmora;
using velmora::bench::Literal;
using velmora::bench::Median;
using velmora::bench::ShellMs;
using velmora::bench::SilentDialogs;
using velmora::bench::TimedMs;
using velmora::bench::WithValues;

namespace {

// Prints one timed line: our median time, the shell's median and their quotient, with 0 as the
// quotient when the shell time is not positive.
void Print(const char* what, double ours, double shell) {
    std::printf("  %-46s %8.2f ms   sqlite3 shell %8.2f ms   ratio %.2f   (goal 300 ms, 2x)\n",
                what, ours, shell, shell > 0 ? ours / shell : 0.0);
}

// Prints a timing that has no shell figure beside it, as used for the windows, which the shell
// cannot reproduce.
void PrintAlone(const char* what, double ours) {
    std::printf("  %-46s %8.2f ms   (goal 300 ms)\n", what, ours);
}

} // namespace

// A failed start returns 2, a failed lookup or read returns 1, and a finished run returns 0.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Database db;
    bench::BenchStart start;
    // Nine runs unless StartBench changes start.runs from the command line.
    start.runs = 9;
    if (!bench::StartBench(app.arguments().mid(1), "bench_accounts",
                           "DATABASE [--runs N] [--work DIR]", &db, &start))
        return 2;
    const int runs = start.runs;
    const QString copy = start.copy;
    QTemporaryDir& work = *start.work;
    QString error;

    // The month of the latest sale still open, and its type digit.
    Query latest(db, QStringLiteral(R"(
        select due_date, substr(serv_no, 5, 1) as digit from service
        where type_business = '2' and fg_ok = 0
        order by substr(due_date, 7, 4) || substr(due_date, 4, 2) desc limit 1 offset 400)"));
    // The offset skips the 400 latest open credit sales in due-month order, so a database with 400
    // or fewer of them stops here with exit code 1.
    if (!latest.exec() || !latest.next()) {
        std::fprintf(stderr, "no credit sales: %s\n", qPrintable(latest.error()));
        return 1;
    }
    const QString due = latest.text(QStringLiteral("due_date"));
    const QString digit = latest.text(QStringLiteral("digit"));
    // due_date is read as text with the month at positions 4–5 and the year at 7–10, the same
    // positions the ordering above uses, e.g. "15/03/2566" gives month 3 and year 2566.
    const int month = due.mid(3, 2).toInt();
    const int year = due.mid(6, 4).toInt();
    const DueRange range{DueDateKey(MonthStartText(month, year)),
                         DueDateKey(MonthEndText(month, year))};
    std::printf("receivables: due %s to %s, type %s\n", qPrintable(MonthStartText(month, year)),
                qPrintable(MonthEndText(month, year)), qPrintable(digit));

    // Status is the fg_ok value: 0 times the bills still open, 1 the bills received, per the
    // labels printed below.
    for (const int status : {0, 1}) {
        QList<BillGroup> groups;
        QList<BilledSale> sales;
        const auto process = [&] {
            if (!ReadReceivableGroups(db, range, digit, status, &groups, &error))
                return false;
            // With no groups the lambda still returns true and skips the sales read, so an empty
            // month is caught after timing instead of inside it.
            return groups.isEmpty() ||
                   ReadGroupSales(db, groups.first().billKey, range, &sales, &error);
        };
        process(); // warm the cache
        const double ours = TimedMs(runs, process);
        // A negative time is taken as a failed run; an empty group list also stops the run, though
        // error may then be empty.
        if (ours < 0 || groups.isEmpty()) {
            std::fprintf(stderr, "receivables: %s\n", qPrintable(error));
            return 1;
        }
        // The same four values the timed read used, written in as literals so the shell runs the
        // statement the function runs.
        const QList<QPair<QString, QString>> values = {
            {QStringLiteral("fg_ok"), QString::number(status)},
            {QStringLiteral("type_digit"), Literal(digit)},
            {QStringLiteral("begin"), Literal(range.begin)},
            {QStringLiteral("end"), Literal(range.end)}};
        // Both statements go into one script, so each shell run covers the groups and the first
        // group's sales, as process does.
        const QString script =
            WithValues(ReceivableGroupsStatement(), values) +
            WithValues(GroupSalesStatement(),
                       {{QStringLiteral("pbill"), Literal(groups.first().billKey)},
                        {QStringLiteral("begin"), Literal(range.begin)},
                        {QStringLiteral("end"), Literal(range.end)}});
        QList<double> shell;
        for (int run = 0; run < runs; ++run)
            shell.append(ShellMs(copy, script));
        std::printf("  flag %d: %lld bills, %lld sales in the first\n", status,
                    qint64(groups.size()), qint64(sales.size()));
        Print(status == 0 ? "bills still open and the first's sales"
                          : "bills received and the first's sales",
              ours, Median(shell));
    }

    // The window's session points at the working copy in the work folder, with the trailing slash,
    // and user level 1.
    Session session;
    session.data_folder = work.path() + QLatin1Char('/');
    session.database_file = copy;
    session.user_level = 1;
    SilentDialogs dialogs;
    AppContext ctx{db, session, dialogs, QString(), LocalSettings(), {}};
    {
        // The window opens on the first of the chosen month, e.g. year 2566 and month 3 give 1
        // March 2023.
        ReceivablesWindow window(ctx, QDate(year - 543, month, 1));
        // Type digit "2" selects the tax invoice radio so the window reads the same series as the
        // timed functions.
        if (digit == QLatin1String("2"))
            window.findChild<QWidget*>(QStringLiteral("taxInvoiceRadio"))
                ->setProperty("checked", true);
        window.show();
        auto* button = window.findChild<QPushButton*>(QStringLiteral("processButton"));
        auto* list = window.findChild<QTableWidget*>(QStringLiteral("groupsTable"));
        // Each run clicks Process again; a run counts as failed when the table is left without
        // rows.
        const double ours = TimedMs(runs, [&] {
            button->click();
            return list->rowCount() > 0;
        });
        PrintAlone("the receivables window's processing", ours);
    }

    // Payables: a month of receipts still open.
    Query open(db, QStringLiteral(R"(
        select p_bill from order0 where fg_ok = 0 order by p_bill desc limit 1 offset 60)"));
    if (!open.exec() || !open.next()) {
        std::fprintf(stderr, "no credit purchases: %s\n", qPrintable(open.error()));
        return 1;
    }
    // The first four characters of p_bill are the month key and the fifth is the type, so one open
    // purchase chooses both.
    const QString key = open.text(QStringLiteral("p_bill")).left(4);
    const QString type = open.text(QStringLiteral("p_bill")).mid(4, 1);
    std::printf("payables: month key %s, type %s\n", qPrintable(key), qPrintable(type));
    QList<SupplierBill> bills;
    QList<BillReceipt> receipts;
    const auto process = [&] {
        // Unlike the receivables lambda, an empty bill list here makes the read fail, which ends
        // the run with exit code 1.
        return ReadSupplierBills(db, key, type, &bills, &error) && !bills.isEmpty() &&
               ReadBillReceipts(db, bills.first().billKey, &receipts, &error);
    };
    process();
    const double ours = TimedMs(runs, process);
    if (ours < 0) {
        std::fprintf(stderr, "payables: %s\n", qPrintable(error));
        return 1;
    }
    // The month key is both begin and end, so the range is that single month.
    QString script =
        WithValues(SupplierBillsStatement(), {{QStringLiteral("type_digit"), Literal(type)},
                                              {QStringLiteral("begin"), Literal(key)},
                                              {QStringLiteral("end"), Literal(key)}});
    // One name statement per bill is appended, so the shell script grows with the number of bills
    // read.
    for (const SupplierBill& b : bills)
        script += WithValues(SupplierNameStatement(),
                             {{QStringLiteral("cust_no"), Literal(b.supplierCode)}});
    // A coalesce turns a null fg_bill into 0, so only rows with fg_bill exactly 1 are left out.
    script += WithValues(QStringLiteral(R"(
        select inv_no, inv_date, due_date, sum_total, fg_ok from order0
        where p_bill = :p_bill and coalesce(fg_bill, 0) <> 1
        order by inv_no)"),
                         {{QStringLiteral("p_bill"), Literal(bills.first().billKey)}});
    QList<double> shell;
    for (int run = 0; run < runs; ++run)
        shell.append(ShellMs(copy, script));
    std::printf("  %lld bills, %lld receipts in the first\n", qint64(bills.size()),
                qint64(receipts.size()));
    Print("supplier bills with names and the first's receipts", ours, Median(shell));
    {
        // The date is rebuilt from the key, e.g. "6603" gives 2500 + 66 − 543 = 2023 and month 3.
        PayablesWindow window(ctx,
                              QDate(2500 + key.left(2).toInt() - 543, key.mid(2, 2).toInt(), 1));
        // Here the type "4" selects the tax invoice radio.
        if (type == QLatin1String("4"))
            window.findChild<QWidget*>(QStringLiteral("taxInvoiceRadio"))
                ->setProperty("checked", true);
        window.show();
        auto* button = window.findChild<QPushButton*>(QStringLiteral("processButton"));
        auto* list = window.findChild<QTableWidget*>(QStringLiteral("billsTable"));
        const double windowMs = TimedMs(runs, [&] {
            button->click();
            return list->rowCount() > 0;
        });
        PrintAlone("the payables window's processing", windowMs);
    }
    return 0;
}
