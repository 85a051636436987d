// Times the balance of a product's default lot as the product register shows
// it (LotBalance) against the same sum run as bare SQL through the sqlite3
// shell on the same file, and checks that both give the same numbers.
//   bench_lot_balance [--fill] DATABASE [lookups]
// DATABASE is a dat_clinic.abs made by "velmora --create-database". --fill
// first adds 10,000 products, 100,000 receipt lines and 1,000,000 visit and
// sale lines to it (refused when it already holds products).

#include "data/database.h"
#include "tickets/stock_rule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace velmora;

namespace {

struct Lot {
    QString product;
    QString lot;
};

bool Run(Database& db, const QString& sql, QString* error) {
    Query q(db, sql);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    return true;
}

// A busy clinic's stock lines, made by the engine itself so the fill takes
// seconds: every product has three lots; receipts and visit and sale lines
// spread over them, one visit or sale line in twenty not posted to stock.
bool Fill(Database& db, QString* error) {
    Query count(db, QStringLiteral(R"(select count(*) from product)"));
    if (!count.exec() || !count.next()) {
        *error = count.errorWithSql();
        return false;
    }
    if (count.value(0).toInt() > 0) {
        *error = QStringLiteral("the database already holds products");
        return false;
    }
    const QStringList statements = {
        QStringLiteral(R"(
            with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000)
            insert into product (pro_no, pro_name, pro_unit, pro_group, how_type, cut_stock,
                tax_rate, pro_bprice, pro_sprice, pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_rorder,
                warn_term, lot_default, how_to_1, how_to_2, how_to_3, how_to_4, rem, pro_total)
            select printf('P%05d', i), 'ยาทดสอบ ' || i, 'เม็ด', cast(i % 20 as text), '', '1',
                7, 10, 15, 15, 15, 15, 15, 5, '', printf('L%05d-%d', i, 1 + i % 3), '', '', '',
                '', '', i % 7
            from n)"),
        QStringLiteral(R"(
            with recursive n(i) as (select 0 union all select i + 1 from n where i < 99999)
            insert into order1 (inv_no, of_no, pro_no, pro_name, attrib, pro_qty, stk_post)
            select printf('STN03%06d', i / 10), '0', printf('P%05d', 1 + i % 10000), '',
                printf('L%05d-%d', 1 + i % 10000, 1 + (i / 10000) % 3), 10 + i % 50, 2
            from n)"),
        QStringLiteral(R"(
            with recursive n(i) as (select 0 union all select i + 1 from n where i < 999999),
            r(i, p, l) as (select i, 1 + (i * 7919) % 10000, 1 + (i / 7) % 3 from n)
            insert into service1 (serv_no, spr_no, descrip, attrib, qty, cut_stock, stk_post)
            select printf('CLN01%06d', i / 5), printf('P%05d', p), '', printf('L%05d-%d', p, l),
                1 + i % 3, '1', case when i % 20 = 0 then 0 else 1 end
            from r)"),
    };
    QString ignored;
    if (!db.begin(error))
        return false;
    for (const QString& sql : statements) {
        if (!Run(db, sql, error)) {
            db.rollback();
            return false;
        }
    }
    return db.commit(error) && Run(db, QStringLiteral(R"(analyze)"), &ignored);
}

bool SampleLots(Database& db, int lookups, QList<Lot>* lots, QString* error) {
    Query q(db, QStringLiteral(R"(select pro_no, lot_default from product order by pro_no)"));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    QList<Lot> all;
    while (q.next())
        all.append({q.value(0).toString(), q.value(1).toString()});
    if (all.isEmpty()) {
        *error = QStringLiteral("no products: fill the database with --fill first");
        return false;
    }
    QRandomGenerator random(20240601); // the same products every run
    for (int i = 0; i < lookups; ++i)
        lots->append(all.at(random.bounded(int(all.size()))));
    return true;
}

QString Literal(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The statement LotBalance runs, with its values written in.
QString BareSql(const Lot& lot) {
    return QStringLiteral("select (select coalesce(sum(pro_qty), 0) from order1 where pro_no = %1 "
                          "and attrib = %2 and stk_post = 2) - (select coalesce(sum(qty), 0) "
                          "from service1 where spr_no = %1 and attrib = %2 and stk_post = 1);\n")
        .arg(Literal(lot.product), Literal(lot.lot));
}

// Seconds the sqlite3 shell takes to run the script on the file; its output in *out.
double ShellSeconds(const QString& database, const QString& script, QString* out) {
    QProcess shell;
    shell.setStandardInputFile(script);
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), database});
    shell.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (out)
        *out = QString::fromUtf8(shell.readAllStandardOutput());
    if (shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3: %s\n", shell.readAllStandardError().constData());
        return -1;
    }
    return seconds;
}

bool WriteScript(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return true;
}

QString QueryPlan(Database& db, const Lot& lot) {
    Query q(db, QStringLiteral("explain query plan ") + BareSql(lot).trimmed().chopped(1));
    QStringList lines;
    if (q.exec())
        while (q.next())
            lines << QStringLiteral("    ") + q.value(3).toString();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool fill = args.removeAll(QStringLiteral("--fill")) > 0;
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench_lot_balance [--fill] DATABASE [lookups]\n");
        return 2;
    }
    const QString path = args.at(0);
    const int lookups = args.size() > 1 ? args.at(1).toInt() : 2000;

    Database db;
    QString error;
    if (!db.openFile(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (fill) {
        QElapsedTimer timer;
        timer.start();
        if (!Fill(db, &error)) {
            std::fprintf(stderr, "fill: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("filled in %.1f s\n", timer.elapsed() / 1000.0);
    }
    QList<Lot> lots;
    if (!SampleLots(db, lookups, &lots, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("plan:\n%s\n", qPrintable(QueryPlan(db, lots.first())));

    // The function, twice over the sample (the first pass warms the cache).
    QList<double> balances;
    double functionSeconds = 0;
    for (int pass = 0; pass < 2; ++pass) {
        balances.clear();
        QElapsedTimer timer;
        timer.start();
        for (const Lot& lot : lots) {
            const std::optional<double> balance = LotBalance(db, lot.product, lot.lot, &error);
            if (!balance) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            balances << *balance;
        }
        functionSeconds = timer.nsecsElapsed() / 1e9;
    }
    db.close();

    // The shell: the same statements less an empty run (start-up and opening), best of three.
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("sums.sql"));
    const QString empty = dir.filePath(QStringLiteral("empty.sql"));
    QString text;
    for (const Lot& lot : lots)
        text += BareSql(lot);
    if (!WriteScript(script, text) || !WriteScript(empty, QStringLiteral("select 1;\n"))) {
        std::fprintf(stderr, "cannot write the scripts\n");
        return 1;
    }
    QString output;
    double shellSeconds = 1e9;
    for (int run = 0; run < 3; ++run) {
        const double base = ShellSeconds(path, empty, nullptr);
        const double full = ShellSeconds(path, script, &output);
        if (base < 0 || full < 0)
            return 1;
        shellSeconds = qMin(shellSeconds, full - base);
    }
    const QStringList shellValues = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int differ = shellValues.size() == balances.size() ? 0 : int(balances.size());
    for (int i = 0; differ == 0 && i < balances.size(); ++i)
        if (shellValues.at(i).toDouble() != balances.at(i))
            ++differ;

    const double perFunction = functionSeconds / lots.size() * 1e6;
    const double perShell = shellSeconds / lots.size() * 1e6;
    std::printf("lookups: %lld\n", static_cast<long long>(lots.size()));
    std::printf("LotBalance:    %8.1f us per lookup (%.3f s)\n", perFunction, functionSeconds);
    std::printf("sqlite3 shell: %8.1f us per lookup (%.3f s)\n", perShell, shellSeconds);
    std::printf("ratio: %.2f\n", perFunction / perShell);
    std::printf("results that differ: %d\n", differ);
    return differ == 0 ? 0 : 1;
}
