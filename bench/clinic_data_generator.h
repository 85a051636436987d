#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// Fills a new, empty clinic database with ten years (2559-2568) of a busy
// clinic with a pet shop: registers, visits and counter sales with their lines,
// stock receipts with their lots, lab results, appointments and the voucher
// counters, consistent the way the program keeps them (voucher series, billing
// keys, paid flags, lots never issued beyond what they received). The same
// scale always gives the same file. Benchmarks run on what it writes.
class ClinicDataGenerator {
public:
    // Scale 1: about 3,000 customers, 20,000 animals, 10,000 products, 200,000
    // visits and sales with 1,000,000 lines, 10,000 receipts with 100,000 lines.
    explicit ClinicDataGenerator(double scale = 1.0) : m_scale(scale) {}

    // Refuses a database that already holds clinic data, so that a real
    // clinic's file never gets generated rows. Writes in one transaction with
    // the journal off: a failure leaves a file fit only for deleting.
    bool run(Database& db, QString* error);

    // Rows written per table, in the order the tables were filled.
    QList<QPair<QString, qint64>> written() const { return m_written; }
    // Facts about the run worth printing beside the counts.
    QStringList notes() const { return m_notes; }

private:
    double m_scale;
    QList<QPair<QString, qint64>> m_written;
    QStringList m_notes;
};

} // namespace velmora
