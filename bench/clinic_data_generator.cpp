/*
 * Fills an empty clinic database with a decade of simulated visits, counter sales, lab results and
 * supplier receipts, drawn from seeded random streams. ClinicDataGenerator::run switches the
 * connection to fast, non-durable writing, opens one transaction and hands it to a Simulation,
 * which refuses a database that already holds data. generate() then writes the fixed registers,
 * builds owners, animals, customers and the product catalogue, estimates each product's demand
 * from a sample, plans restock sizes, and steps through the days. On each day it first takes
 * deliveries against a line budget, then issues visit and sale lines from per-product lots. Any
 * failing statement throws GenerationError, which run catches and rolls back.
 */
#include "clinic_data_generator.h"

#include "clinic_vocabulary.h"
#include "product_catalogue.h"
#include "seeded_random.h"

#include "common/money4.h"
#include "common/thai_text.h"
#include "data/database.h"

#include <QDate>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace velmora {

namespace {

// Seed of the main random stream; estimateDemand draws its sample from its own stream seeded one
// higher, so sampling leaves the main sequence of draws untouched.
constexpr std::uint64_t kSeed = 25590101;
const QDate kFirstDay(2016, 1, 1);   // 01/01/2559
const QDate kEndDay(2026, 1, 1);     // the day after 31/12/2568
const QDate kVatFromDay(2022, 1, 1); // the clinic registered for VAT in 2565

// Volumes at scale 1.
constexpr double kCustomers = 3000;
// Each volume passes through scaled(), which multiplies it by the scale and applies the floor
// given at that use, e.g. 20000 animals at scale 0.0001 gives 2, raised to the floor of 10.
constexpr double kAnimals = 20000;
constexpr double kProducts = 10000;
constexpr double kVisits = 140000;
constexpr double kSales = 60000;
constexpr double kReceiptLines = 100000;

// Carried out of any failing statement or check by throw; only ClinicDataGenerator::run catches
// it, turning its message into the returned error.
struct GenerationError {
    QString message;
};

// One prepared statement, reused for every row.
class Statement {
public:
    // Prepared once and reused for every row; a failed prepare throws at once, so a Statement that
    // exists always holds a prepared query.
    Statement(const QSqlDatabase& db, const QString& sql) : m_query(db), m_sql(sql) {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql))
            fail();
    }
    // Returns itself so the callers can chain every placeholder of a row before exec(); each
    // caller binds all placeholders again for every row.
    Statement& bind(const QString& name, const QVariant& value) {
        m_query.bindValue(name, value);
        return *this;
    }
    void exec() {
        if (!m_query.exec())
            fail();
    }
    QSqlQuery& query() { return m_query; }

private:
    // The thrown message is the driver's error followed by the trimmed SQL, so the failing
    // statement can be found from the message alone.
    [[noreturn]] void fail() {
        throw GenerationError{m_query.lastError().text() + QStringLiteral("\n") + m_sql.trimmed()};
    }
    QSqlQuery m_query;
    QString m_sql;
};

void execute(const QSqlDatabase& db, const QString& sql) {
    Statement(db, sql).exec();
}

// One household; the same fields also fill a counter customer, and term is the payment term text
// that later sets a voucher's due date and whether it was paid.
struct Owner {
    QString name, address1, address2, province, zip, tel, term;
};

// ownerIndex indexes m_owners, kind indexes the vocabulary's animal kinds, weightClass (0 to 4)
// selects which fee variant the animal is charged, and registered is a day index, not a date.
struct Animal {
    QString code, name, owner;
    int ownerIndex = 0;
    int kind = 0;
    int speciesIndex = 0; // 0 dog, 1 cat, 2 other
    int weightClass = 0;
    int registered = 0; // day of the first visit
};

// registered is the day index from which the customer can buy; m_customers is kept sorted by it so
// sale() can binary-search the customers known on a day.
struct Customer {
    QString code, name, term, card;
    int registered = 0;
    bool shop = false;
};

// A line a visit or sale asks for, before the stock has its say.
struct Want {
    // qty is the amount asked for; the issued amount may be smaller when the lot holds less.
    int product;
    double qty;
    int pool; // where to draw another product when this one is out of stock; -1 none
};

// A line as written.
struct Line {
    // One priced line; sum is after the line discount, tax and total are zero before VAT applies.
    int product;
    QString lot;
    double qty, price, discount, sum, taxRate, tax, total;
};

// Remaining quantity of one delivered lot; text is what gets written as the lot in the attrib
// columns.
struct LotState {
    QString text;
    double balance = 0;
};

// balance is the sum over all of this product's lots. version rises with each new Due pushed for
// the product, so older queue entries with a lower version are recognised as stale and skipped.
// introDay is the day of its first delivery.
struct ProductState {
    std::vector<int> lots; // lot ids in the order received
    int defaultLot = -1;   // position in lots
    int oldestWithStock = 0;
    double balance = 0;
    double qtyRate = 0;  // expected issue per day
    double lineRate = 0; // expected lines per day
    double restock = 0;  // quantity of one receipt line
    int supplier = -1;
    int version = 0;
    int introDay = 0;
};

// Used with std::greater, so each queue is a min-heap: the earliest day is on top, ties go to the
// lower product index. Entries are never updated in place, only superseded by a newer version.
struct Due {
    double day;
    int product;
    int version;
    bool operator>(const Due& other) const {
        return day != other.day ? day > other.day : product > other.product;
    }
};
using DueQueue = std::priority_queue<Due, std::vector<Due>, std::greater<Due>>;

// products and picker weights are added in the same order, so the picker's index i maps to
// products[i].
struct Pool {
    std::vector<int> products;
    WeightedPicker picker;
};

// Any species other than dog or cat, including Any, maps to index 2.
int speciesIndex(Species s) {
    return s == Species::Dog ? 0 : s == Species::Cat ? 1 : 2;
}

// For text laid out as dd/mm/yyyy, characters 8 and 9 are the last two year digits and characters
// 3 and 4 the month.
QString yearDigits(const QString& thaiDate) {
    return thaiDate.mid(8, 2);
}

QString monthDigits(const QString& thaiDate) {
    return thaiDate.mid(3, 2);
}

class Simulation {
public:
    // Day texts are computed once for every day index, so the run looks them up instead of
    // formatting dates per voucher; m_vatFrom is the day index from which vouchers carry VAT.
    Simulation(const QSqlDatabase& db, double scale)
        : m_db(db), m_scale(scale), m_random(kSeed), m_vocabulary(Vocabulary()) {
        m_dayCount = int(kFirstDay.daysTo(kEndDay));
        m_vatFrom = int(kFirstDay.daysTo(kVatFromDay));
        for (int d = 0; d < m_dayCount; ++d)
            m_dayText.append(DateToThaiText(kFirstDay.addDays(d)));
    }

    void refuseFilledDatabase() {
        const char* const tables[] = {"service",  "service1",    "order0",      "order1", "lap",
                                      "customer", "cust_animal", "product",     "maker",  "sale",
                                      "supply",   "sickness",    "type_animal", "type",   "how"};
        for (const char* table : tables) {
            Statement count(m_db,
                            QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
            count.exec();
            count.query().next();
            const qint64 rows = count.query().value(0).toLongLong();
            if (rows > 0)
                throw GenerationError{
                    QStringLiteral("the database already holds clinic data (%1 rows in %2); "
                                   "generated data goes only into a new, empty database made "
                                   "by velmora --create-database")
                        .arg(rows)
                        .arg(QLatin1String(table))};
        }
    }

    // The order matters: settings supply prefixes and office number to every later write, owners
    // must exist before customers copy them, demand rates must exist before stock planning,
    // statements are prepared before the daily run, and products are written after it so each row
    // carries its final default lot.
    void generate() {
        readSettings();
        writeClinicProfile();
        writeLists();
        writeStaff();
        writeSuppliers();
        makeOwnersAndAnimals();
        makeCustomers();
        m_products = BuildProductCatalogue(scaled(kProducts, 40), m_random);
        buildPools();
        estimateDemand();
        planStock();
        prepareStatements();
        runDays();
        writeProducts();
        writeCounters();
    }

    // Table names with row counts, in the order each name was first counted.
    QList<QPair<QString, qint64>> written() const { return m_written; }
    // The numbers are empty when no voucher or receipt of that type was drawn, see firstNumber.
    QStringList notes() const {
        return {QStringLiteral("visit and sale lines asked for: %1, written: %2 (the rest found "
                               "their product out of stock)")
                    .arg(m_linesWanted)
                    .arg(m_linesWritten),
                QStringLiteral("vouchers %1 to %2 (flat-rate tax), %3 to %4 (VAT); receipts %5 to "
                               "%6, %7 to %8")
                    .arg(firstNumber(1), m_lastNumber[1], firstNumber(2), m_lastNumber[2],
                         firstNumber(3), m_lastNumber[3], firstNumber(4), m_lastNumber[4])};
    }

private:
    // Rounds to the nearest integer then applies the floor; e.g. 10000 products at scale 0.5 gives
    // 5000, at scale 0.001 gives 10, raised to a floor of 40.
    int scaled(double count, int minimum = 1) const {
        return std::max(minimum, int(std::lround(count * m_scale)));
    }

    // Linear search over a handful of names; a new name is appended, so the report keeps the
    // first-seen order.
    void count(const QString& table, qint64 rows = 1) {
        for (auto& entry : m_written)
            if (entry.first == table) {
                entry.second += rows;
                return;
            }
        m_written.append({table, rows});
    }

    // Zero-based count of calendar years since the first day's year.
    int yearOf(int day) const { return kFirstDay.addDays(day).year() - kFirstDay.year(); }
    bool vatOn(int day) const { return day >= m_vatFrom; }
    // Prices rose about two percent a year up to today's price list.
    double priceOn(double listPrice, int day) const {
        // The factor is 0.80 in year 0 and 0.98 in year 9, so a list price of 100 sells at 80 in
        // the first year before RoundPrice.
        return RoundPrice(listPrice * (0.80 + 0.02 * yearOf(day)));
    }

    // Four times in five a mobile-style number with one of three leading digits, otherwise the
    // fixed-prefix landline form.
    QString phone() {
        if (m_random.chance(0.8))
            return QStringLiteral("0%1%2-%3-%4")
                .arg(QChar(u"869"[m_random.below(3)]))
                .arg(m_random.below(10))
                .arg(m_random.between(100, 999))
                .arg(m_random.between(1000, 9999));
        return QStringLiteral("053-%1").arg(m_random.between(200000, 899999));
    }

    // Where a client lives: mostly near the clinic.
    const Area& homeArea() {
        // The picker is filled once, on first use, in the order of the areas, so its index maps
        // straight back into the areas list.
        if (m_areaPicker.isEmpty())
            for (const Area& a : m_vocabulary.areas)
                m_areaPicker.add(a.weight);
        return m_vocabulary.areas[m_areaPicker.pick(m_random)];
    }

    // House number, optional sub-number, optional village number and optional road, each drawn
    // with its own chance.
    QString houseAddress() {
        QString text = QString::number(m_random.between(1, 350));
        if (m_random.chance(0.4))
            text += QStringLiteral("/%1").arg(m_random.between(1, 60));
        if (m_random.chance(0.35))
            text += QStringLiteral(" หมู่ %1").arg(m_random.between(1, 12));
        if (m_random.chance(0.7))
            text += u' ' + m_random.pick(m_vocabulary.roads);
        return text;
    }

    // Males are drawn 45% of the time; with a title, women get one of two titles at even odds, and
    // without one 30% get the polite prefix.
    QString personName(bool withTitle) {
        const bool male = m_random.chance(0.45);
        QString title;
        if (withTitle)
            title = male
                        ? QStringLiteral("นาย")
                        : (m_random.chance(0.5) ? QStringLiteral("นาง") : QStringLiteral("นางสาว"));
        else if (m_random.chance(0.3))
            title = QStringLiteral("คุณ");
        return title + m_random.pick(male ? m_vocabulary.maleNames : m_vocabulary.femaleNames) +
               u' ' + m_random.pick(m_vocabulary.surnames);
    }

    // --- settings and registers ------------------------------------------------

    void readSettings() {
        // The single settings row is required; prefixes land in m_prefix[1..4] so the voucher type
        // digit indexes them directly, and m_prefix[0] stays unused.
        Statement settings(
            m_db, QStringLiteral(R"(select prefix1, prefix2, prefix3, prefix4 from sevrsys)"));
        settings.exec();
        if (!settings.query().next())
            throw GenerationError{QStringLiteral("the working settings row is missing")};
        for (int i = 1; i <= 4; ++i)
            m_prefix[i] = settings.query().value(i - 1).toString();
        Statement profile(m_db, QStringLiteral(R"(select of_no from kelsys)"));
        profile.exec();
        // With no office row the office number stays empty, and writeClinicProfile then updates
        // nothing.
        m_officeNo = profile.query().next() ? profile.query().value(0).toString() : QString();
    }

    // Updates the existing office row only; nothing is inserted, so a database without that row
    // keeps no clinic profile.
    void writeClinicProfile() {
        const ClinicProfile& c = m_vocabulary.clinic;
        Statement update(m_db, QStringLiteral(
                                   R"(update kelsys set of_name = :of_name, of_add1 = :of_add1,
                                      of_add2 = :of_add2, of_add4 = :of_add4, of_zip = :of_zip,
                                      of_taxid = :of_taxid, of_tel = :of_tel, of_fax = :of_fax,
                                      of_email = :of_email where of_no = :of_no)"));
        update.bind(QStringLiteral(":of_name"), c.name)
            .bind(QStringLiteral(":of_add1"), c.address1)
            .bind(QStringLiteral(":of_add2"), c.address2)
            .bind(QStringLiteral(":of_add4"), c.province)
            .bind(QStringLiteral(":of_zip"), c.zip)
            .bind(QStringLiteral(":of_taxid"), c.taxId)
            .bind(QStringLiteral(":of_tel"), c.tel)
            .bind(QStringLiteral(":of_fax"), c.fax)
            .bind(QStringLiteral(":of_email"), c.email)
            .bind(QStringLiteral(":of_no"), m_officeNo)
            .exec();
    }

    void writeLists() {
        // Each list is inserted with one prepared statement, rebinding its single value per row.
        Statement kind(m_db, QStringLiteral(R"(insert into type_animal (type) values (:type))"));
        for (const AnimalKind& k : m_vocabulary.animalKinds) {
            kind.bind(QStringLiteral(":type"), k.name).exec();
            count(QStringLiteral("type_animal"));
        }
        Statement drugKind(m_db, QStringLiteral(R"(insert into type (type) values (:type))"));
        for (const QString& text : DrugKindTexts()) {
            drugKind.bind(QStringLiteral(":type"), text).exec();
            count(QStringLiteral("type"));
        }
        Statement usage(m_db, QStringLiteral(R"(insert into how (how_to) values (:how_to))"));
        for (const QString& text : UsageTexts()) {
            usage.bind(QStringLiteral(":how_to"), text).exec();
            count(QStringLiteral("how"));
        }
        Statement disease(m_db, QStringLiteral(
                                    R"(insert into sickness (sickness, sick_group)
                                       values (:sickness, :sick_group))"));
        // Diseases are written group by group with the group's code, which visits later copy into
        // sick_group.
        for (const DiseaseGroup& g : m_vocabulary.diseaseGroups)
            for (const QString& name : g.diseases) {
                disease.bind(QStringLiteral(":sickness"), name)
                    .bind(QStringLiteral(":sick_group"), g.code)
                    .exec();
                count(QStringLiteral("sickness"));
            }
    }

    // Doctors go to maker and employees to sale; each staff member gets a freshly drawn home area,
    // house address and phone.
    void writeStaff() {
        Statement doctor(m_db, QStringLiteral(
                                   R"(insert into maker (mak_no, mak_name, mak_id, mak_add1,
                                      mak_add2, mak_add4, mak_zip, mak_tel, salary, mak_com)
                                      values (:mak_no, :mak_name, :mak_id, :mak_add1, :mak_add2,
                                      :mak_add4, :mak_zip, :mak_tel, :salary, :mak_com))"));
        for (const StaffMember& m : m_vocabulary.doctors) {
            const Area& a = homeArea();
            doctor.bind(QStringLiteral(":mak_no"), m.code)
                .bind(QStringLiteral(":mak_name"), m.name)
                .bind(QStringLiteral(":mak_id"), m.licence)
                .bind(QStringLiteral(":mak_add1"), houseAddress())
                .bind(QStringLiteral(":mak_add2"), a.line2)
                .bind(QStringLiteral(":mak_add4"), a.province)
                .bind(QStringLiteral(":mak_zip"), a.zip)
                .bind(QStringLiteral(":mak_tel"), phone())
                .bind(QStringLiteral(":salary"), m.salary)
                .bind(QStringLiteral(":mak_com"), m.commission)
                .exec();
            count(QStringLiteral("maker"));
        }
        Statement employee(m_db, QStringLiteral(
                                     R"(insert into sale (sale_no, sale_name, sale_add1, sale_add2,
                                        sale_add4, sale_zip, sale_tel, salary, sale_com)
                                        values (:sale_no, :sale_name, :sale_add1, :sale_add2,
                                        :sale_add4, :sale_zip, :sale_tel, :salary, :sale_com))"));
        for (const StaffMember& m : m_vocabulary.employees) {
            const Area& a = homeArea();
            employee.bind(QStringLiteral(":sale_no"), m.code)
                .bind(QStringLiteral(":sale_name"), m.name)
                .bind(QStringLiteral(":sale_add1"), houseAddress())
                .bind(QStringLiteral(":sale_add2"), a.line2)
                .bind(QStringLiteral(":sale_add4"), a.province)
                .bind(QStringLiteral(":sale_zip"), a.zip)
                .bind(QStringLiteral(":sale_tel"), phone())
                .bind(QStringLiteral(":salary"), m.salary)
                .bind(QStringLiteral(":sale_com"), m.commission)
                .exec();
            count(QStringLiteral("sale"));
        }
    }

    // Suppliers whose area's zip begins with 5 get the landline form with the same prefix as local
    // phones, others the two-digit prefix form; 60% list the phone again as fax.
    void writeSuppliers() {
        Statement supplier(m_db, QStringLiteral(
                                     R"(insert into supply (cust_no, cust_name, cust_add1,
                                        cust_add2, cust_add4, cust_zip, cust_tel, cust_fax,
                                        cust_cre, cust_disc, cust_group)
                                        values (:cust_no, :cust_name, :cust_add1, :cust_add2,
                                        :cust_add4, :cust_zip, :cust_tel, :cust_fax, :cust_cre,
                                        :cust_disc, :cust_group))"));
        for (const Supplier& s : m_vocabulary.suppliers) {
            const Area& a = m_random.pick(m_vocabulary.businessAreas);
            const QString tel = a.zip.startsWith(u'5')
                                    ? QStringLiteral("053-%1").arg(m_random.between(200000, 899999))
                                    : QStringLiteral("02-%1-%2")
                                          .arg(m_random.between(100, 999))
                                          .arg(m_random.between(1000, 9999));
            supplier.bind(QStringLiteral(":cust_no"), s.code)
                .bind(QStringLiteral(":cust_name"), s.name)
                .bind(QStringLiteral(":cust_add1"),
                      QStringLiteral("%1 ").arg(m_random.between(1, 999)) +
                          m_random.pick(m_vocabulary.roads))
                .bind(QStringLiteral(":cust_add2"), a.line2)
                .bind(QStringLiteral(":cust_add4"), a.province)
                .bind(QStringLiteral(":cust_zip"), a.zip)
                .bind(QStringLiteral(":cust_tel"), tel)
                .bind(QStringLiteral(":cust_fax"), m_random.chance(0.6) ? tel : QString())
                .bind(QStringLiteral(":cust_cre"), s.term)
                .bind(QStringLiteral(":cust_disc"), s.discount)
                .bind(QStringLiteral(":cust_group"), QStringLiteral("A"))
                .exec();
            count(QStringLiteral("supply"));
        }
    }

    // Owners bring one to four animals; an animal is registered on its first visit.
    void makeOwnersAndAnimals() {
        // New owners are made until the animal count is reached; the last owner can get fewer pets
        // than drawn because the inner loop stops at the count.
        const int animalCount = scaled(kAnimals, 10);
        WeightedPicker kinds;
        for (const AnimalKind& k : m_vocabulary.animalKinds)
            kinds.add(k.share);
        while (int(m_animals.size()) < animalCount) {
            const Area& a = homeArea();
            Owner owner{personName(false), houseAddress(),      a.line2, a.province, a.zip,
                        phone(),           QStringLiteral("สด")};
            if (m_random.chance(0.04))
                owner.term =
                    m_random.chance(0.5) ? QStringLiteral("7 ว.") : QStringLiteral("30 ว.");
            const double r = m_random.unit();
            // One pet 55% of the time, two 25%, three 12%, four 8%.
            const int pets = r < 0.55 ? 1 : r < 0.8 ? 2 : r < 0.92 ? 3 : 4;
            // Most families get their pets over the years, a few come with them.
            const int firstDay =
                m_random.chance(0.25) ? m_random.below(30) : m_random.below(m_dayCount);
            for (int i = 0; i < pets && int(m_animals.size()) < animalCount; ++i) {
                Animal animal;
                animal.ownerIndex = int(m_owners.size());
                animal.owner = owner.name;
                animal.kind = kinds.pick(m_random);
                const AnimalKind& kind = m_vocabulary.animalKinds[animal.kind];
                animal.speciesIndex = speciesIndex(kind.species);
                const QStringList& names =
                    kind.species == Species::Cat ? m_vocabulary.catNames : m_vocabulary.dogNames;
                animal.name = m_random.pick(names);
                // Later pets arrive up to 899 days after the first, clamped to the last day index.
                animal.registered =
                    std::min(m_dayCount - 1, firstDay + (i == 0 ? 0 : m_random.below(900)));
                m_animals.push_back(animal);
            }
            m_owners.push_back(owner);
        }
        // Sorting by first visit before codes are assigned makes A-numbers follow registration
        // order; owners are not reordered, so ownerIndex stays valid.
        std::stable_sort(m_animals.begin(), m_animals.end(), [](const Animal& a, const Animal& b) {
            return a.registered < b.registered;
        });
        Statement insert(m_db, QStringLiteral(
                                   R"(insert into cust_animal (cust_no, cust_name, cust_type,
                                      cust_owner, cust_birth, cust_card, cust_sex, cust_blood,
                                      cust_wght, cust_tall, cust_hps, cust_add1, cust_add2,
                                      cust_add4, cust_zip, cust_tel, cust_fax, cust_cre, cust_disc,
                                      cust_group)
                                      values (:cust_no, :cust_name, :cust_type, :cust_owner,
                                      :cust_birth, :cust_card, :cust_sex, :cust_blood, :cust_wght,
                                      :cust_tall, :cust_hps, :cust_add1, :cust_add2, :cust_add4,
                                      :cust_zip, :cust_tel, :cust_fax, :cust_cre, :cust_disc,
                                      :cust_group))"));
        // At least five digits: 20000 animals gives A00001 to A20000, 200000 would give six
        // digits.
        const int digits = std::max(5, int(QString::number(animalCount).size()));
        const QStringList sexes = {QStringLiteral("ผู้"), QStringLiteral("เมีย"),
                                   QStringLiteral("ผู้(หมัน)"), QStringLiteral("เมีย(หมัน)")};
        for (int i = 0; i < int(m_animals.size()); ++i) {
            Animal& animal = m_animals[i];
            animal.code = QStringLiteral("A%1").arg(i + 1, digits, 10, QLatin1Char('0'));
            const AnimalKind& kind = m_vocabulary.animalKinds[animal.kind];
            const Owner& owner = m_owners[animal.ownerIndex];
            // Raising a uniform draw to the power 1.6 skews weights toward the kind's minimum.
            const double weight =
                kind.minWeight + std::pow(m_random.unit(), 1.6) * (kind.maxWeight - kind.minWeight);
            // Classes split at 5, 10, 20 and 30, e.g. 12.4 falls in class 2; the class later picks
            // the fee variant.
            animal.weightClass = weight < 5    ? 0
                                 : weight < 10 ? 1
                                 : weight < 20 ? 2
                                 : weight < 30 ? 3
                                               : 4;
            // 40% are young (45 to 365 days old at registration), the rest up to lifeYears times
            // 300 days.
            const int ageDays = m_random.chance(0.4) ? m_random.between(45, 365)
                                                     : m_random.between(365, kind.lifeYears * 300);
            QString blood;
            // Only dogs and cats can get a blood group, and only one time in ten.
            if (m_random.chance(0.1) && animal.speciesIndex < 2)
                blood = m_random.pick(animal.speciesIndex == 0 ? m_vocabulary.bloodGroupsDog
                                                               : m_vocabulary.bloodGroupsCat);
            const double h = m_random.unit();
            // 85% no allergy, 10% the first listed allergy, 5% a random one from the whole list.
            const QString allergy = h < 0.85   ? QString()
                                    : h < 0.95 ? m_vocabulary.allergies[0]
                                               : m_random.pick(m_vocabulary.allergies);
            insert.bind(QStringLiteral(":cust_no"), animal.code)
                .bind(QStringLiteral(":cust_name"), animal.name)
                .bind(QStringLiteral(":cust_type"), kind.name)
                .bind(QStringLiteral(":cust_owner"), owner.name)
                .bind(QStringLiteral(":cust_birth"),
                      DateToThaiText(kFirstDay.addDays(animal.registered - ageDays)))
                // An animal edited since it was added carries its owner's name here.
                .bind(QStringLiteral(":cust_card"), m_random.chance(0.35) ? owner.name : QString())
                .bind(QStringLiteral(":cust_sex"), m_random.pick(sexes))
                .bind(QStringLiteral(":cust_blood"), blood)
                .bind(QStringLiteral(":cust_wght"),
                      QString::number(weight, 'f', weight < 1 ? 2 : 1))
                .bind(QStringLiteral(":cust_tall"), QStringLiteral("0"))
                .bind(QStringLiteral(":cust_hps"), allergy)
                .bind(QStringLiteral(":cust_add1"), owner.address1)
                .bind(QStringLiteral(":cust_add2"), owner.address2)
                .bind(QStringLiteral(":cust_add4"), owner.province)
                .bind(QStringLiteral(":cust_zip"), owner.zip)
                .bind(QStringLiteral(":cust_tel"), owner.tel)
                .bind(QStringLiteral(":cust_fax"), QString())
                .bind(QStringLiteral(":cust_cre"), owner.term)
                .bind(QStringLiteral(":cust_disc"), 0.0)
                .bind(QStringLiteral(":cust_group"), QString())
                .exec();
            count(QStringLiteral("cust_animal"));
        }
    }

    // Counter-sale customers: shops and farms on credit, many pet owners paying cash.
    void makeCustomers() {
        // 40% of customers are known from day 0, the rest from a random day; sorting afterwards
        // keeps sale()'s binary search valid.
        const int customerCount = scaled(kCustomers, 5);
        for (int i = 0; i < customerCount; ++i) {
            Customer c;
            c.registered = m_random.chance(0.4) ? 0 : m_random.below(m_dayCount);
            c.shop = m_random.chance(0.05);
            m_customers.push_back(c);
        }
        std::stable_sort(
            m_customers.begin(), m_customers.end(),
            [](const Customer& a, const Customer& b) { return a.registered < b.registered; });
        Statement insert(m_db, QStringLiteral(
                                   R"(insert into customer (cust_no, cust_name, cust_add1,
                                      cust_add2, cust_add4, cust_zip, cust_tel, cust_fax, cust_cre,
                                      cust_disc, cust_group)
                                      values (:cust_no, :cust_name, :cust_add1, :cust_add2,
                                      :cust_add4, :cust_zip, :cust_tel, :cust_fax, :cust_cre,
                                      :cust_disc, :cust_group))"));
        const int digits = std::max(4, int(QString::number(customerCount).size()));
        for (int i = 0; i < int(m_customers.size()); ++i) {
            Customer& c = m_customers[i];
            c.code = QStringLiteral("C%1").arg(i + 1, digits, 10, QLatin1Char('0'));
            Owner who;
            double discount = 0;
            QString grade;
            if (c.shop) {
                const QString word = m_random.pick(m_vocabulary.shopWords);
                const int form = m_random.below(3);
                // Three naming forms, chosen evenly, each built around one shop word.
                who.name = form == 0 ? QStringLiteral("ร้าน%1เพ็ทช็อป").arg(word)
                           : form == 1 ? QStringLiteral("ฟาร์มสุนัข%1").arg(word)
                                       : QStringLiteral("%1เพ็ทมาร์ท").arg(word);
                const Area& a = homeArea();
                // who is rebuilt whole, keeping the name just formed; shops get one of three
                // credit terms and a 5 or 10 percent discount.
                who = {who.name,
                       houseAddress(),
                       a.line2,
                       a.province,
                       a.zip,
                       phone(),
                       m_random.pick(QStringList{QStringLiteral("30 ว."), QStringLiteral("15 ว."),
                                                 QStringLiteral("1 ด.")})};
                discount = m_random.chance(0.5) ? 5 : 10;
                grade = QStringLiteral("A");
            } else if (m_random.chance(0.5) && !m_owners.empty()) {
                // Many buyers at the counter are owners of patients.
                who = m_owners[m_random.below(int(m_owners.size()))];
                grade = QStringLiteral("B");
            } else {
                const Area& a = homeArea();
                who = {personName(true), houseAddress(),      a.line2, a.province, a.zip,
                       phone(),          QStringLiteral("สด")};
                grade = m_random.chance(0.5) ? QStringLiteral("C") : QString();
            }
            // Non-shops get the cash term 92% of the time, otherwise one of two credit terms.
            if (!c.shop)
                who.term = m_random.chance(0.92)  ? QStringLiteral("สด")
                           : m_random.chance(0.4) ? QStringLiteral("7 ว.")
                                                  : QStringLiteral("30 ว.");
            c.name = who.name;
            c.term = who.term;
            insert.bind(QStringLiteral(":cust_no"), c.code)
                .bind(QStringLiteral(":cust_name"), who.name)
                .bind(QStringLiteral(":cust_add1"), who.address1)
                .bind(QStringLiteral(":cust_add2"), who.address2)
                .bind(QStringLiteral(":cust_add4"), who.province)
                .bind(QStringLiteral(":cust_zip"), who.zip)
                .bind(QStringLiteral(":cust_tel"), who.tel)
                .bind(QStringLiteral(":cust_fax"), QString())
                .bind(QStringLiteral(":cust_cre"), c.term)
                .bind(QStringLiteral(":cust_disc"), discount)
                .bind(QStringLiteral(":cust_group"), grade)
                .exec();
            count(QStringLiteral("customer"));
        }
        // Shop indices are taken after the sort, so they point at the final positions in
        // m_customers.
        m_shops.clear();
        for (int i = 0; i < int(m_customers.size()); ++i)
            if (m_customers[i].shop)
                m_shops.push_back(i);
    }

    // --- products, demand and stock -----------------------------------------------

    int poolIndex(DrugKind kind, int species) const { return int(kind) * 3 + species; }

    // Every product joins the pools of its kind for the animals it suits, with a
    // popularity that falls off steeply: a few drugs are used every day.
    void buildPools() {
        // Within each drug kind the products are shuffled and ranked; popularity 1/(rank+3)^0.9
        // gives about 0.372 for rank 0 and about 0.099 for rank 10.
        std::array<std::vector<int>, kDrugKindCount> byKind;
        for (int p = 0; p < int(m_products.size()); ++p)
            byKind[int(m_products[p].kind)].push_back(p);
        m_popularity.assign(m_products.size(), 0);
        for (auto& members : byKind) {
            m_random.shuffle(members);
            for (int rank = 0; rank < int(members.size()); ++rank)
                m_popularity[members[rank]] = 1.0 / std::pow(rank + 3.0, 0.9);
        }
        for (int p = 0; p < int(m_products.size()); ++p) {
            const CatalogueProduct& product = m_products[p];
            // A product for any species joins all three species pools of its kind; others join
            // only their own.
            for (int s = 0; s < 3; ++s) {
                if (product.species != Species::Any && speciesIndex(product.species) != s)
                    continue;
                Pool& pool = m_pools[poolIndex(product.kind, s)];
                pool.products.push_back(p);
                pool.picker.add(m_popularity[p]);
            }
            // Fee products sharing a base are collected in catalogue order as variants, and addFee
            // later picks among them by weight class.
            if (product.feeBase >= 0) {
                if (m_feeProducts.size() <= size_t(product.feeBase))
                    m_feeProducts.resize(product.feeBase + 1);
                m_feeProducts[product.feeBase].push_back(p);
            }
        }
        // m_groupKinds and m_groupFees are filled in parallel with the disease groups, so a group
        // index addresses all three.
        m_groupPicker = WeightedPicker();
        for (const DiseaseGroup& g : m_vocabulary.diseaseGroups) {
            m_groupPicker.add(g.share);
            WeightedPicker kinds;
            for (const auto& k : g.drugKinds)
                kinds.add(k.second);
            m_groupKinds.push_back(kinds);
            std::vector<int> fees;
            for (const auto& fee : g.fees)
                fees.push_back(FeeBaseIndex(fee.first));
            m_groupFees.push_back(fees);
        }
        // Counter-sale kinds with weights adding up to 100.
        const QList<QPair<DrugKind, double>> saleKinds = {
            {DrugKind::Food, 45},      {DrugKind::Accessories, 17}, {DrugKind::FleaTick, 9},
            {DrugKind::Dewormers, 5},  {DrugKind::Skin, 6},         {DrugKind::Vitamins, 8},
            {DrugKind::EyeEar, 3},     {DrugKind::Supplies, 3},     {DrugKind::Digestive, 2},
            {DrugKind::Antibiotics, 2}};
        for (const auto& k : saleKinds) {
            m_saleKinds.push_back(k.first);
            m_saleKindPicker.add(k.second);
        }
        // Fees that can also appear on a counter sale.
        for (const char* fee : {"ค่าอาบน้ำ-ตัดขน", "ค่าฝากเลี้ยง (ต่อคืน)", "ค่าตัดเล็บ"})
            m_saleFees.push_back(FeeBaseIndex(QString::fromUtf8(fee)));
    }

    // Quantities come from small lists per product form; fees counted per day or per night can run
    // several units.
    double wantedQty(const CatalogueProduct& p, SeededRandom& random) const {
        auto from = [&random](std::initializer_list<double> values) {
            // Picks uniformly from the list, so repeated values weigh more: in {1, 1, 2, 3, 5} the
            // value 1 comes 40% of the time.
            return values.begin()[random.below(int(values.size()))];
        };
        switch (p.form) {
        case ProductForm::Fee:
            if (p.unit == QStringLiteral("วัน") || p.unit == QStringLiteral("คืน"))
                return from({1, 1, 2, 3, 5});
            if (p.unit == QStringLiteral("ฟิล์ม") || p.unit == QStringLiteral("ซี่"))
                return from({1, 1, 2, 3});
            return 1;
        case ProductForm::Tablet:
        case ProductForm::Capsule:
            return from({4, 6, 7, 10, 10, 14, 14, 20, 28, 30});
        case ProductForm::Sachet:
            return from({2, 3, 4, 5, 6, 10});
        case ProductForm::Bottle:
        case ProductForm::Tube:
            return random.chance(0.1) ? 2 : 1;
        case ProductForm::Injection:
            return from({0.5, 1, 1, 1.5, 2, 2.5, 3, 5});
        case ProductForm::Vaccine:
            return 1;
        case ProductForm::Chewable:
            return from({1, 1, 1, 2, 3});
        case ProductForm::Fluid:
            return from({1, 1, 2});
        case ProductForm::SupplyPiece:
            return from({1, 2, 2, 3, 5, 10});
        case ProductForm::SupplyPack:
            return from({1, 1, 1, 2});
        case ProductForm::FoodBag:
            return from({1, 1, 1, 1, 2, 3});
        case ProductForm::FoodCan:
            return from({1, 2, 3, 4, 6, 12, 24});
        case ProductForm::Accessory:
            return from({1, 1, 1, 2});
        }
        return 1;
    }

    // A negative pick from the picker becomes -1, which every caller skips.
    int drawFromPool(int pool, SeededRandom& random) const {
        const Pool& p = m_pools[pool];
        const int i = p.picker.pick(random);
        return i < 0 ? -1 : p.products[i];
    }

    // Silently adds nothing for an unknown base or a base without products; the weight class is
    // clamped to the last variant, e.g. class 4 with three variants takes variants[2]. Fees get
    // pool -1, so fillLines never substitutes them.
    void addFee(std::vector<Want>& wants, int base, int weightClass, SeededRandom& random) const {
        if (base < 0 || size_t(base) >= m_feeProducts.size() || m_feeProducts[base].empty())
            return;
        const std::vector<int>& variants = m_feeProducts[base];
        const int p = variants[std::min(weightClass, int(variants.size()) - 1)];
        wants.push_back({p, wantedQty(m_products[p], random), -1});
    }

    // Each of the group's fees is added on its own chance; if none was added, 90% of visits still
    // get the examination fee at weight class 0. Drug lines number between the group's minimum and
    // maximum, each one higher.
    void wantVisit(int group, const Animal& animal, SeededRandom& random,
                   std::vector<Want>& wants) const {
        wants.clear();
        const DiseaseGroup& g = m_vocabulary.diseaseGroups[group];
        for (int i = 0; i < int(g.fees.size()); ++i)
            if (random.chance(g.fees[i].second))
                addFee(wants, m_groupFees[group][i], animal.weightClass, random);
        if (wants.empty() && random.chance(0.9))
            addFee(wants, FeeBaseIndex(QStringLiteral("ค่าตรวจรักษา")), 0, random);
        const int lines = random.between(g.minDrugLines + 1, g.maxDrugLines + 1);
        for (int i = 0; i < lines; ++i) {
            const DrugKind kind = g.drugKinds[m_groupKinds[group].pick(random)].first;
            const int pool = poolIndex(kind, animal.speciesIndex);
            const int p = drawFromPool(pool, random);
            if (p >= 0)
                wants.push_back({p, wantedQty(m_products[p], random), pool});
        }
    }

    // Sales are for dogs 60% of the time, otherwise cats.
    void wantSale(SeededRandom& random, std::vector<Want>& wants) const {
        wants.clear();
        const int species = random.chance(0.6) ? 0 : 1;
        const double r = random.unit();
        const int lines = r < 0.15   ? 1
                          : r < 0.35 ? 2
                          : r < 0.55 ? 3
                          : r < 0.72 ? 4
                          : r < 0.84 ? 5
                          : r < 0.92 ? 6
                                     : random.between(7, 12);
        for (int i = 0; i < lines; ++i) {
            const int pool = poolIndex(m_saleKinds[m_saleKindPicker.pick(random)], species);
            const int p = drawFromPool(pool, random);
            if (p >= 0)
                wants.push_back({p, wantedQty(m_products[p], random), pool});
        }
        // One sale in twenty also carries a service fee at a random weight class from 0 to 4.
        if (random.chance(0.05))
            addFee(wants, m_saleFees[random.below(int(m_saleFees.size()))], random.below(5),
                   random);
    }

    // How fast each product sells, from a sample of visits and sales drawn the
    // same way as the real ones; receipts are sized from it.
    void estimateDemand() {
        // Uses its own stream so the sample leaves the main random sequence as it was.
        SeededRandom random(kSeed + 1);
        std::vector<double> qty(m_products.size(), 0), lines(m_products.size(), 0);
        const int visits = scaled(kVisits, 20), sales = scaled(kSales, 10);
        // The sample is capped at 40000 events; visits and sales are drawn in proportion to their
        // totals.
        const int sample = std::min(visits + sales, 40000);
        std::vector<Want> wants;
        for (int i = 0; i < sample; ++i) {
            if (random.unit() * (visits + sales) < visits)
                wantVisit(m_groupPicker.pick(random),
                          m_animals[random.below(int(m_animals.size()))], random, wants);
            else
                wantSale(random, wants);
            for (const Want& w : wants) {
                qty[w.product] += w.qty;
                lines[w.product] += 1;
            }
        }
        // Scales sampled counts to the full volume per day: with 200000 events sampled 40000 times
        // over about 3650 days, each sampled unit counts 5/3650 per day.
        const double perDay = double(visits + sales) / sample / m_dayCount;
        m_state.assign(m_products.size(), ProductState());
        for (int p = 0; p < int(m_products.size()); ++p) {
            // The floor keeps every rate positive, since planStock divides by its square root and
            // writeReceipt divides the balance by qtyRate.
            m_state[p].qtyRate = std::max(qty[p] * perDay, 1e-4);
            m_state[p].lineRate = std::max(lines[p] * perDay, 1e-4);
        }
    }

    // Popular products are restocked often in small lots, slow ones rarely in
    // whole packs, so that the receipt lines add up to the wanted number.
    void planStock() {
        // Each stocked product covers k/sqrt(lineRate) days of demand per receipt line, clamped to
        // 7 through 3650 days and at least one pack, so it needs qtyRate/qty receipt lines a day.
        // Larger k means fewer lines.
        const int target = scaled(kReceiptLines, 50);
        auto linesPerDay = [this](double k) {
            double sum = 0;
            for (int p = 0; p < int(m_products.size()); ++p) {
                if (!m_products[p].stocked)
                    continue;
                const ProductState& s = m_state[p];
                const double cover = std::clamp(k / std::sqrt(s.lineRate), 7.0, 3650.0);
                const double qty = std::max(m_products[p].packSize, s.qtyRate * cover);
                sum += s.qtyRate / qty;
            }
            return sum;
        };
        // Bisects k on a log scale with geometric midpoints for 60 rounds; too many lines per day
        // raises low, otherwise high drops, and high is the k used below.
        double low = 0.01, high = 10000;
        for (int i = 0; i < 60; ++i) {
            const double mid = std::sqrt(low * high);
            (linesPerDay(mid) > double(target) / m_dayCount ? low : high) = mid;
        }
        // Suppliers that deliver each kind.
        std::array<std::vector<int>, kDrugKindCount> suppliers;
        for (int s = 0; s < int(m_vocabulary.suppliers.size()); ++s)
            for (DrugKind k : m_vocabulary.suppliers[s].kinds)
                suppliers[int(k)].push_back(s);
        m_dues.assign(m_vocabulary.suppliers.size(), DueQueue());
        std::vector<int> stocked;
        for (int p = 0; p < int(m_products.size()); ++p)
            if (m_products[p].stocked)
                stocked.push_back(p);
        // The best sellers are on the shelves from the first day; the rest of the
        // range arrives over the years.
        std::stable_sort(stocked.begin(), stocked.end(), [this](int a, int b) {
            return m_state[a].lineRate > m_state[b].lineRate;
        });
        for (int i = 0; i < int(stocked.size()); ++i) {
            const int p = stocked[i];
            ProductState& s = m_state[p];
            const std::vector<int>& candidates = suppliers[int(m_products[p].kind)];
            // A random supplier among those delivering the product's kind; with none it falls back
            // to supplier 0.
            s.supplier =
                candidates.empty() ? 0 : candidates[m_random.below(int(candidates.size()))];
            const double cover = std::clamp(high / std::sqrt(s.lineRate), 7.0, 3650.0);
            const double pack = m_products[p].packSize;
            // Rounded up to whole packs: a rate of 2 a day, cover of 30 days and packs of 25 gives
            // 60, three packs, 75.
            s.restock = std::max(pack, std::ceil(s.qtyRate * cover / pack) * pack);
            // After sorting by line rate, the top 40% are stocked from day 0 and counted as
            // opening lines; the rest arrive on a random day within the first 90% of the period.
            s.introDay = i < int(stocked.size() * 0.4) ? 0 : m_random.below(m_dayCount * 9 / 10);
            if (s.introDay == 0)
                ++m_openingLines;
            // Each stocked product's first delivery is queued at its intro day with version 0.
            m_dues[s.supplier].push({double(s.introDay), p, s.version});
        }
        // The daily receipt budget spreads what remains of the target after the opening lines.
        m_receiptLinesPerDay = double(std::max(0, target - m_openingLines)) / m_dayCount;
    }

    // --- the day-by-day run ---------------------------------------------------------

    void prepareStatements() {
        // Prepared once here and reused for every row of the daily run.
        m_insertService = std::make_unique<Statement>(
            m_db,
            QStringLiteral(
                R"(insert into service (serv_no, type_business, pbill, of_no, serv_date, cust_no,
               cust_name, cust_owner, cust_card, cust_cre, due_date, fg_ok, discount, sdisc, tax,
               stax, sum, total, damage, sickness, sick_group, rem, rem2, maker_no, maker_name,
               maker_perc, for_maker, app_date, app_time, app_for, process, recieve_no, eval_date,
               fini_date, recv_date, earnest, service, spart, fp, f_ok, warn_term, warn_date,
               spr_no)
               values (:serv_no, :type_business, :pbill, :of_no, :serv_date, :cust_no, :cust_name,
               :cust_owner, :cust_card, :cust_cre, :due_date, :fg_ok, :discount, :sdisc, :tax,
               :stax, :sum, :total, :damage, :sickness, :sick_group, :rem, :rem2, :maker_no,
               :maker_name, :maker_perc, :for_maker, :app_date, :app_time, :app_for, :process,
               :recieve_no, :eval_date, :fini_date, :recv_date, :earnest, :service, :spart, :fp,
               :f_ok, :warn_term, :warn_date, :spr_no))"));
        m_insertServiceLine = std::make_unique<Statement>(
            m_db,
            QStringLiteral(
                R"(insert into service1 (serv_no, spr_no, descrip, "group", attrib, qty, u_name,
               p_peru, disc, sum, tax_rate, tax, total, cut_stock, stk_post, warn_term, warn_date)
               values (:serv_no, :spr_no, :descrip, :group, :attrib, :qty, :u_name, :p_peru,
               :disc, :sum, :tax_rate, :tax, :total, :cut_stock, :stk_post, :warn_term,
               :warn_date))"));
        m_insertLab = std::make_unique<Statement>(
            m_db, QStringLiteral(
                      R"(insert into lap (serv_no, lap_no, lap_date, lap_for, lap_rem, lap_per_name)
               values (:serv_no, :lap_no, :lap_date, :lap_for, :lap_rem, :lap_per_name))"));
        m_insertReceipt = std::make_unique<Statement>(
            m_db, QStringLiteral(
                      R"(insert into order0 (inv_no, of_no, inv_type, inv_date, inv_time, cust_no,
               cust_name, cust_card, cust_birth, sale_no, sale_name, ref_order, cust_cre,
               due_date, cust_disc, tax_rate, total, discount, tax, sum_total, p_bill, fg_ok,
               fg_bill, get_bill, get_money, money_ok, ret_no, ref_bill, warn_date, ret_date, fp,
               fg_end, fg_bye, fg_money, earn)
               values (:inv_no, :of_no, :inv_type, :inv_date, :inv_time, :cust_no, :cust_name,
               :cust_card, :cust_birth, :sale_no, :sale_name, :ref_order, :cust_cre, :due_date,
               :cust_disc, :tax_rate, :total, :discount, :tax, :sum_total, :p_bill, :fg_ok,
               :fg_bill, :get_bill, :get_money, :money_ok, :ret_no, :ref_bill, :warn_date,
               :ret_date, :fp, :fg_end, :fg_bye, :fg_money, :earn))"));
        m_insertReceiptLine = std::make_unique<Statement>(
            m_db,
            QStringLiteral(
                R"(insert into order1 (inv_no, of_no, pro_no, pro_name, pro_group, attrib, attrib2,
               pro_qty, pro_unit, unit_price, earn, warn_date, discount, v_status, price,
               s_price, fg_bill, p_bill, tax_rate, tax, total, cut_stock, stk_post)
               values (:inv_no, :of_no, :pro_no, :pro_name, :pro_group, :attrib, :attrib2,
               :pro_qty, :pro_unit, :unit_price, :earn, :warn_date, :discount, :v_status, :price,
               :s_price, :fg_bill, :p_bill, :tax_rate, :tax, :total, :cut_stock, :stk_post))"));
    }

    // Visits come from each animal's life with the clinic, sales from the
    // customers of the day; both grow as the clinic does, and Sundays are quiet.
    void runDays() {
        // Non-negative entries are animal indices for visits, -1 marks a sale.
        std::vector<std::vector<int>> events(m_dayCount); // >= 0 animal visit, < 0 sale
        const int visits = scaled(kVisits, 20);
        const int sales = scaled(kSales, 10);
        auto dayWeight = [this](int d) {
            return kFirstDay.addDays(d).dayOfWeek() == Qt::Sunday ? 0.45 : 1.0;
        };
        {
            std::vector<double> share(m_animals.size());
            double total = 0;
            for (size_t i = 0; i < m_animals.size(); ++i) {
                const Animal& a = m_animals[i];
                const int life = m_vocabulary.animalKinds[a.kind].lifeYears * 365;
                // An animal is seen from registration for a random span between 200 days and its
                // kind's life, cut at the end of the period.
                const int span = std::min(m_dayCount - a.registered, m_random.between(200, life));
                // A lognormal factor times the span (at least 30 days) sets the animal's share of
                // all visits.
                share[i] = std::exp(0.8 * m_random.normal()) * std::max(span, 30);
                total += share[i];
                m_spanEnd.push_back(a.registered + std::max(span, 1) - 1);
            }
            for (size_t i = 0; i < m_animals.size(); ++i) {
                const Animal& a = m_animals[i];
                // Every animal gets at least one visit, the first on its registration day; the
                // rest fall uniformly in its span, and half of those landing on Sunday move to the
                // next day, within the span.
                const int n = std::max(1, int(std::lround(share[i] / total * visits)));
                events[a.registered].push_back(int(i));
                for (int v = 1; v < n; ++v) {
                    int d = m_random.between(a.registered, m_spanEnd[i]);
                    if (dayWeight(d) < 1 && m_random.chance(0.5))
                        d = std::min(m_spanEnd[i], d + 1);
                    events[d].push_back(int(i));
                }
            }
        }
        // Sale days weigh 0.6 at the start rising to 1.4 at the end, times the Sunday factor.
        WeightedPicker saleDays;
        for (int d = 0; d < m_dayCount; ++d)
            saleDays.add(dayWeight(d) * (0.6 + 0.8 * d / m_dayCount));
        for (int i = 0; i < sales; ++i)
            events[saleDays.pick(m_random)].push_back(-1);

        std::vector<Want> wants;
        double receiptBudget = 0;
        for (int d = 0; d < m_dayCount; ++d) {
            // The budget carries over unused lines but never above 150; the first five days also
            // add a fifth of the opening lines plus one, so day-0 products can be delivered.
            receiptBudget = std::min(receiptBudget + m_receiptLinesPerDay, 150.0);
            if (d < 5)
                receiptBudget += m_openingLines / 5.0 + 1;
            // Deliveries come before the day's events, so stock received today can be sold today.
            receive(d, receiptBudget);
            std::vector<int>& today = events[d];
            // Shuffling mixes visits and sales so neither always draws from the shelves first.
            m_random.shuffle(today);
            for (int e : today) {
                if (e >= 0)
                    visit(d, m_animals[e], wants);
                else
                    sale(d, wants);
            }
        }
    }

    // --- vouchers ---------------------------------------------------------------------

    QString nextNumber(int typeDigit) {
        // Prefix, type digit, then a six-digit running count incremented first, so the seventh VAT
        // voucher with prefix P reads P2000007.
        m_lastNumber[typeDigit] =
            m_prefix[typeDigit] + QChar(u'0' + typeDigit) +
            QStringLiteral("%1").arg(++m_running[typeDigit], 6, 10, QLatin1Char('0'));
        return m_lastNumber[typeDigit];
    }

    QString firstNumber(int typeDigit) const {
        // Empty when no number of that type was drawn; otherwise the number the counter started
        // at.
        return m_running[typeDigit] == 0
                   ? QString()
                   : m_prefix[typeDigit] + QChar(u'0' + typeDigit) + QStringLiteral("000001");
    }

    // Staff outside their working years weigh zero; the first member weighs ownerWeight. If all
    // weigh zero, a negative pick falls back to the first member.
    const StaffMember& staffOn(const QList<StaffMember>& staff, int day, double ownerWeight) {
        const int year = yearOf(day);
        WeightedPicker picker;
        for (const StaffMember& m : staff)
            picker.add(year >= m.firstYear && year <= m.lastYear
                           ? (&m == &staff[0] ? ownerWeight : 1)
                           : 0);
        return staff[std::max(0, picker.pick(m_random))];
    }

    // Takes a line's quantity from the product's default lot, moving the default
    // to the oldest lot with stock when it runs dry. False when nothing is left.
    bool issue(int p, int day, double wanted, QString* lot, double* qty) {
        // Products not stocked always succeed with the full quantity and no lot.
        ProductState& s = m_state[p];
        if (!m_products[p].stocked) {
            *lot = QString();
            *qty = wanted;
            return true;
        }
        // When the default lot is missing or empty, the default moves to the oldest lot still
        // holding stock; oldestWithStock only moves forward, since lots are never refilled.
        if (s.defaultLot < 0 || m_lots[s.lots[s.defaultLot]].balance <= 0) {
            while (s.oldestWithStock < int(s.lots.size()) &&
                   m_lots[s.lots[s.oldestWithStock]].balance <= 0)
                ++s.oldestWithStock;
            if (s.oldestWithStock >= int(s.lots.size()))
                return false;
            s.defaultLot = s.oldestWithStock;
        }
        // Takes at most what this single lot holds, so a line may get less than wanted even when
        // later lots have more.
        LotState& l = m_lots[s.lots[s.defaultLot]];
        *qty = std::min(wanted, l.balance);
        *lot = l.text;
        l.balance -= *qty;
        s.balance -= *qty;
        // At zero total balance a delivery is queued for today with a new version, which makes any
        // older queue entry for the product stale.
        if (s.balance <= 0)
            m_dues[s.supplier].push({double(day), p, ++s.version});
        return true;
    }

    // Fills the lines of a voucher from what is wanted and what is in stock.
    void fillLines(int day, const std::vector<Want>& wants, std::vector<Line>& lines) {
        // Each want gets up to six tries: the first with the wanted product and quantity, the rest
        // with a product redrawn from its pool and a fresh quantity. A product already on this
        // voucher is not repeated, and a want with no success is dropped.
        lines.clear();
        const bool vat = vatOn(day);
        for (const Want& w : wants) {
            ++m_linesWanted;
            int p = w.product;
            double qty = 0;
            QString lot;
            bool ok = false;
            for (int attempt = 0; attempt < 6 && !ok; ++attempt) {
                if (attempt > 0) {
                    if (w.pool < 0)
                        break;
                    p = drawFromPool(w.pool, m_random);
                }
                bool repeated = false;
                for (const Line& l : lines)
                    repeated = repeated || l.product == p;
                ok = !repeated &&
                     issue(p, day, attempt == 0 ? w.qty : wantedQty(m_products[p], m_random), &lot,
                           &qty);
            }
            if (!ok)
                continue;
            const CatalogueProduct& product = m_products[p];
            Line line{p, lot, qty, priceOn(product.sellPrice, day), 0, 0, 0, 0, 0};
            // Three lines in a hundred get a 5 or 10 percent discount.
            if (m_random.chance(0.03))
                line.discount = m_random.chance(0.5) ? 5 : 10;
            // For 2 units at 150 with 10 percent off and a rate of 7: gross 300, sum 270, tax
            // 18.9, total 288.9.
            const double gross = line.qty * line.price;
            line.sum = line.discount > 0 ? gross - line.discount * gross / 100 : gross;
            line.taxRate = vat ? product.taxRate : 0;
            line.tax = vat ? line.sum * line.taxRate / 100 : 0;
            line.total = line.sum + line.tax;
            lines.push_back(line);
        }
        // Wanted versus written lines feed the notes on out-of-stock losses.
        m_linesWritten += qint64(lines.size());
    }

    // Shared by visit() and sale(); writeVoucher sets number, and visit-only fields stay empty on
    // sales.
    struct Header {
        QString number, date, code, name, owner, card, term;
        QString complaint, disease, group, diagnosis, treatment;
        QString makerNo, makerName;
        double makerPerc = 0, discountEntered = 0;
        QVariant appDate, appTime, appFor;
        QString typeBusiness;
    };

    void writeVoucher(int day, Header& h, const std::vector<Line>& lines) {
        // Vouchers use type digit 2 under VAT and 1 before, so each series has its own counter and
        // prefix.
        const bool vat = vatOn(day);
        const int typeDigit = vat ? 2 : 1;
        h.number = nextNumber(typeDigit);
        Money4 sum;
        double stax = 0;
        for (const Line& l : lines) {
            // Generated line sums lie far inside what a sum can hold.
            if (!sum.add(Money4::fromDouble(l.sum).value_or(Money4())))
                qFatal("make_clinic_data: a voucher sum beyond Money4's range");
            // stax sums each line's own tax rate; without VAT it is zeroed below.
            stax += l.sum * l.taxRate / 100;
        }
        // Under VAT the bill discount box is hidden and a new voucher keeps 0.
        if (vat)
            h.discountEntered = 0;
        else
            stax = 0;
        // The bill discount can't exceed the sum: with sum 500 and 100 entered, no VAT, the total
        // is 400.
        const double sdisc = std::min(h.discountEntered, sum.toDouble());
        const double net = sum.toDouble() - sdisc;
        // Cash terms count as paid; credit counts as paid only if due more than 60 days before the
        // period ends.
        const QString due = PaymentDueDate(h.date, h.term);
        // Credit is collected within a couple of months; the last ones are still open.
        const bool paid =
            h.term == QStringLiteral("สด") || ThaiTextToDate(due).daysTo(kEndDay) > 60;
        Statement& s = *m_insertService;
        s.bind(QStringLiteral(":serv_no"), h.number)
            .bind(QStringLiteral(":type_business"), h.typeBusiness)
            .bind(QStringLiteral(":pbill"),
                  yearDigits(h.date) + monthDigits(h.date) + QChar(u'0' + typeDigit) + h.code)
            .bind(QStringLiteral(":of_no"), m_officeNo)
            .bind(QStringLiteral(":serv_date"), h.date)
            .bind(QStringLiteral(":cust_no"), h.code)
            .bind(QStringLiteral(":cust_name"), h.name)
            .bind(QStringLiteral(":cust_owner"), h.owner)
            .bind(QStringLiteral(":cust_card"), h.card)
            .bind(QStringLiteral(":cust_cre"), h.term)
            .bind(QStringLiteral(":due_date"), due)
            .bind(QStringLiteral(":fg_ok"), paid ? 1 : 0)
            .bind(QStringLiteral(":fg_bill"), 0)
            .bind(QStringLiteral(":get_bill"), QString())
            .bind(QStringLiteral(":get_money"), QString())
            .bind(QStringLiteral(":money_ok"), QString())
            .bind(QStringLiteral(":ret_no"), QString())
            .bind(QStringLiteral(":ref_bill"), QString())
            .bind(QStringLiteral(":warn_date"), QString())
            .bind(QStringLiteral(":ret_date"), QString())
            .bind(QStringLiteral(":fp"), QString())
            .bind(QStringLiteral(":fg_end"), QString())
            .bind(QStringLiteral(":fg_bye"), QString())
            .bind(QStringLiteral(":fg_money"), 0)
            .bind(QStringLiteral(":earn"), 0.0)
            .bind(QStringLiteral(":discount"), h.discountEntered)
            .bind(QStringLiteral(":sdisc"), sdisc)
            .bind(QStringLiteral(":tax"), vat ? 7 : 0)
            .bind(QStringLiteral(":stax"), stax)
            .bind(QStringLiteral(":sum"), sum.toDouble())
            .bind(QStringLiteral(":total"), net + stax)
            .bind(QStringLiteral(":damage"), h.complaint)
            .bind(QStringLiteral(":sickness"), h.disease)
            .bind(QStringLiteral(":sick_group"), h.group)
            .bind(QStringLiteral(":rem"), h.diagnosis)
            .bind(QStringLiteral(":rem2"), h.treatment)
            .bind(QStringLiteral(":maker_no"), h.makerNo)
            .bind(QStringLiteral(":maker_name"), h.makerName)
            .bind(QStringLiteral(":maker_perc"), h.makerPerc)
            .bind(QStringLiteral(":for_maker"), h.makerPerc > 0 ? h.makerPerc * net / 100 : 0.0)
            .bind(QStringLiteral(":app_date"), h.appDate)
            .bind(QStringLiteral(":app_time"), h.appTime)
            .bind(QStringLiteral(":app_for"), h.appFor)
            .bind(QStringLiteral(":process"), 2)
            .bind(QStringLiteral(":recieve_no"), QString())
            .bind(QStringLiteral(":eval_date"), QString())
            .bind(QStringLiteral(":fini_date"), QString())
            .bind(QStringLiteral(":recv_date"), QString())
            .bind(QStringLiteral(":earnest"), 0.0)
            .bind(QStringLiteral(":service"), 0.0)
            .bind(QStringLiteral(":spart"), 0.0)
            .bind(QStringLiteral(":fp"), QString())
            .bind(QStringLiteral(":f_ok"), QString())
            .bind(QStringLiteral(":warn_term"), QString())
            .bind(QStringLiteral(":warn_date"), QString())
            .bind(QStringLiteral(":spr_no"), QStringLiteral("0"))
            .exec();
        count(QStringLiteral("service"));
        Statement& l = *m_insertServiceLine;
        for (const Line& line : lines) {
            const CatalogueProduct& p = m_products[line.product];
            // Stocked lines carry stk_post 1, the value the benchmark's stock query subtracts per
            // product and lot.
            const bool stocked = p.stocked;
            l.bind(QStringLiteral(":serv_no"), h.number)
                .bind(QStringLiteral(":spr_no"), p.code)
                .bind(QStringLiteral(":descrip"), p.name)
                .bind(QStringLiteral(":group"), p.group)
                .bind(QStringLiteral(":attrib"), line.lot)
                .bind(QStringLiteral(":qty"), line.qty)
                .bind(QStringLiteral(":u_name"), p.unit)
                .bind(QStringLiteral(":p_peru"), line.price)
                .bind(QStringLiteral(":disc"), line.discount)
                .bind(QStringLiteral(":sum"), line.sum)
                .bind(QStringLiteral(":tax_rate"), line.taxRate)
                .bind(QStringLiteral(":tax"), line.tax)
                .bind(QStringLiteral(":total"), line.total)
                .bind(QStringLiteral(":cut_stock"),
                      stocked ? QStringLiteral("1") : QStringLiteral("0"))
                .bind(QStringLiteral(":stk_post"), stocked ? 1.0 : 0.0)
                .bind(QStringLiteral(":warn_term"), QString())
                .bind(QStringLiteral(":warn_date"), QString())
                .exec();
        }
        // Counted once per voucher for all its lines.
        count(QStringLiteral("service1"), qint64(lines.size()));
    }

    // A visit always writes a voucher even if no line could be filled; the first doctor weighs 2
    // against 1 for the others.
    void visit(int day, const Animal& animal, std::vector<Want>& wants) {
        const int group = m_groupPicker.pick(m_random);
        const DiseaseGroup& g = m_vocabulary.diseaseGroups[group];
        wantVisit(group, animal, m_random, wants);
        fillLines(day, wants, m_lines);
        const StaffMember& doctor = staffOn(m_vocabulary.doctors, day, 2);
        const Owner& owner = m_owners[animal.ownerIndex];
        Header h;
        h.typeBusiness = QStringLiteral("1");
        h.date = m_dayText[day];
        h.code = animal.code;
        h.name = animal.name;
        h.owner = animal.owner;
        h.card = animal.owner;
        h.term = owner.term;
        h.complaint = m_random.pick(g.complaints);
        h.disease = m_random.pick(g.diseases);
        h.group = g.code;
        h.diagnosis = m_random.pick(g.diagnoses);
        h.treatment = m_random.pick(g.treatments);
        h.makerNo = doctor.code;
        h.makerName = doctor.name;
        h.makerPerc = doctor.commission;
        if (m_random.chance(0.05))
            h.discountEntered = m_random.pick(QList<double>{20, 50, 100});
        if (m_random.chance(g.appointmentChance)) {
            // The appointment falls the group's chosen number of days later, 30% of the time one
            // more.
            const int after = m_random.pick(g.appointmentDays) + (m_random.chance(0.3) ? 1 : 0);
            h.appDate = DateToThaiText(kFirstDay.addDays(day + after));
            h.appTime = m_random.pick(m_vocabulary.appointmentTimes);
            h.appFor = m_random.pick(g.appointmentPurposes);
            count(QStringLiteral("appointments (service.app_date)"));
        }
        writeVoucher(day, h, m_lines);
        // The lab record follows the voucher so it can carry the voucher's number.
        if (m_random.chance(g.labChance))
            writeLab(day, h, g, doctor);
    }

    void sale(int day, std::vector<Want>& wants) {
        // Shops buy often; among the rest, long-standing customers come back most.
        int registered =
            int(std::upper_bound(m_customers.begin(), m_customers.end(), day,
                                 [](int d, const Customer& c) { return d < c.registered; }) -
                m_customers.begin());
        // upper_bound counts customers registered by this day; at least one is used, so index 0
        // stands in when none is yet known.
        registered = std::max(registered, 1);
        // Raising the draw to 1.6 favours early customers: with 100 known and a draw of 0.5 the
        // index is 32.
        int c = int(registered * std::pow(m_random.unit(), 1.6));
        // One sale in five goes to a random shop, if that shop is already known on this day.
        if (!m_shops.empty() && m_random.chance(0.2)) {
            const int shop = m_shops[m_random.below(int(m_shops.size()))];
            if (m_customers[shop].registered <= day)
                c = shop;
        }
        const Customer& customer = m_customers[c];
        wantSale(m_random, wants);
        fillLines(day, wants, m_lines);
        if (m_lines.empty())
            return; // nothing on the shelf: no sale
        const StaffMember& seller = staffOn(m_vocabulary.employees, day, 1);
        Header h;
        h.typeBusiness = QStringLiteral("2");
        h.date = m_dayText[day];
        h.code = customer.code;
        h.name = customer.name;
        h.term = customer.term;
        h.makerNo = seller.code;
        h.makerName = seller.name;
        h.makerPerc = seller.commission;
        if (m_random.chance(0.05))
            h.discountEntered = m_random.pick(QList<double>{10, 20, 50});
        writeVoucher(day, h, m_lines);
    }

    // For each lab test matching the purpose, every value is drawn in its range with its decimals,
    // and the test's finding closes the text.
    void writeLab(int day, const Header& h, const DiseaseGroup& g, const StaffMember& doctor) {
        const QString purpose = m_random.pick(g.labTests);
        QString result;
        for (const LabTest& test : m_vocabulary.labTests) {
            if (test.purpose != purpose)
                continue;
            for (const LabValue& v : test.values)
                result += QStringLiteral("%1 %2 %3\n")
                              .arg(v.label)
                              .arg(m_random.between(v.low, v.high), 0, 'f', v.decimals)
                              .arg(v.unit);
            result += QStringLiteral("สรุป: ") + m_random.pick(test.findings);
        }
        // Lab numbers restart per year: L, two year digits, then a five-digit sequence kept in
        // m_labSequence.
        const int year = kFirstDay.addDays(day).year() + 543;
        int& sequence = m_labSequence[year];
        m_insertLab->bind(QStringLiteral(":serv_no"), h.number)
            .bind(QStringLiteral(":lap_no"), QStringLiteral("L%1-%2")
                                                 .arg(year % 100, 2, 10, QLatin1Char('0'))
                                                 .arg(++sequence, 5, 10, QLatin1Char('0')))
            .bind(QStringLiteral(":lap_date"), h.date)
            .bind(QStringLiteral(":lap_for"), purpose)
            .bind(QStringLiteral(":lap_rem"), result)
            .bind(QStringLiteral(":lap_per_name"), doctor.name)
            .exec();
        count(QStringLiteral("lap"));
    }

    // --- receipts -------------------------------------------------------------------

    // The most pressing supplier delivers the products that run out soonest.
    void receive(int day, double& budget) {
        // Each round drops stale tops and picks the supplier whose next delivery is earliest, then
        // delivers one receipt from it.
        for (;;) {
            int best = -1;
            for (int s = 0; s < int(m_dues.size()); ++s) {
                DueQueue& q = m_dues[s];
                while (!q.empty() && q.top().version != m_state[q.top().product].version)
                    q.pop();
                if (!q.empty() && (best < 0 || q.top().day < m_dues[best].top().day))
                    best = s;
            }
            // A supplier is called when a delivery is worth it or something has run out.
            if (best < 0 || m_dues[best].top().day > day + 45 ||
                (budget < 10 && m_dues[best].top().day > day) || budget < 6)
                return;
            std::vector<int> products;
            // A receipt holds 6 to 14 lines, never more than the budget allows.
            const int wanted = std::min(int(budget), m_random.between(6, 14));
            DueQueue& q = m_dues[best];
            while (int(products.size()) < wanted && !q.empty()) {
                const Due due = q.top();
                if (due.version != m_state[due.product].version) {
                    q.pop();
                    continue;
                }
                // Products not due within a year stay queued for a later receipt.
                if (due.day > day + 365)
                    break;
                q.pop();
                products.push_back(due.product);
            }
            if (products.empty())
                return;
            writeReceipt(day, best, products);
            budget -= double(products.size());
        }
    }

    QString newLot(int p, int day) {
        // Staff keep the suggested date as the lot when the box has no number;
        // otherwise the maker's lot number.
        const QString date = m_dayText[day];
        const ProductState& s = m_state[p];
        // One lot in five uses the day's date as its text, unless the product's last lot already
        // has that text, which keeps two lots of one product apart.
        if (m_random.chance(0.2) && (s.lots.empty() || m_lots[s.lots.back()].text != date))
            return date;
        // Otherwise a random letter, two year digits and a per-year sequence.
        const int year = kFirstDay.addDays(day).year();
        int& sequence = m_lotSequence[year];
        return QStringLiteral("%1%2%3")
            .arg(QChar(u'A' + m_random.below(26)))
            .arg(year % 100, 2, 10, QLatin1Char('0'))
            .arg(++sequence, 5, 10, QLatin1Char('0'));
    }

    void writeReceipt(int day, int supplierIndex, const std::vector<int>& products) {
        const Supplier& supplier = m_vocabulary.suppliers[supplierIndex];
        const bool vat = vatOn(day);
        const int typeDigit = vat ? 4 : 3;
        // Receipts use type digit 4 under VAT and 3 before.
        const QString number = nextNumber(typeDigit);
        const QString date = m_dayText[day];
        const QString due = PaymentDueDate(date, supplier.term);
        const StaffMember& employee = staffOn(m_vocabulary.employees, day, 1);
        double total = 0, tax = 0;
        for (int p : products) {
            const CatalogueProduct& product = m_products[p];
            ProductState& s = m_state[p];
            // Every receipt line brings the planned restock quantity.
            const double qty = s.restock;
            const double unitPrice = priceOn(product.buyPrice, day);
            const double discount = m_random.chance(0.1) ? (m_random.chance(0.5) ? 5 : 10) : 0;
            // One line in ten gets 5 or 10 percent off the gross.
            const double price = qty * unitPrice - qty * unitPrice * discount / 100;
            const double lineTax = vat ? price * product.taxRate / 100 : 0;
            total += price;
            // tax sums every taxable line regardless of VAT; the header only uses it under VAT.
            if (product.taxRate > 0)
                tax += price * product.taxRate / 100;
            const int lot = int(m_lots.size());
            m_lots.push_back({newLot(p, day), qty});
            s.lots.push_back(lot);
            // The new lot becomes the default to sell from once the old one is used up.
            if (s.defaultLot < 0 || m_lots[s.lots[s.defaultLot]].balance <= 0)
                s.defaultLot = int(s.lots.size()) - 1;
            s.balance += qty;
            // The next delivery is due when this balance is expected to run out: a balance of 75
            // at 2 a day queues day plus 37.5.
            m_dues[s.supplier].push({day + s.balance / s.qtyRate, p, ++s.version});
            m_insertReceiptLine->bind(QStringLiteral(":inv_no"), number)
                .bind(QStringLiteral(":of_no"), QString())
                .bind(QStringLiteral(":pro_no"), product.code)
                .bind(QStringLiteral(":pro_name"), product.name)
                .bind(QStringLiteral(":pro_group"), product.group)
                .bind(QStringLiteral(":attrib"), m_lots[lot].text)
                .bind(QStringLiteral(":attrib2"),
                      m_random.chance(0.05) ? QStringLiteral("ของแถม") : QString())
                .bind(QStringLiteral(":pro_qty"), qty)
                .bind(QStringLiteral(":pro_unit"), product.unit)
                .bind(QStringLiteral(":unit_price"), unitPrice)
                .bind(QStringLiteral(":earn"), 1.0)
                .bind(QStringLiteral(":warn_date"), TermEndDate(date, product.warnTerm))
                .bind(QStringLiteral(":discount"), discount)
                .bind(QStringLiteral(":v_status"), QStringLiteral("0"))
                .bind(QStringLiteral(":price"), price)
                .bind(QStringLiteral(":s_price"), 0.0)
                .bind(QStringLiteral(":fg_bill"), 0)
                .bind(QStringLiteral(":p_bill"), QString())
                .bind(QStringLiteral(":tax_rate"), product.taxRate)
                .bind(QStringLiteral(":tax"), lineTax)
                .bind(QStringLiteral(":total"), price + lineTax)
                .bind(QStringLiteral(":cut_stock"), QStringLiteral("1"))
                .bind(QStringLiteral(":stk_post"), 2.0)
                .exec();
        }
        count(QStringLiteral("order1"), qint64(products.size()));
        // A bill discount applies only before VAT, capped at half the lines' total.
        const double billDiscount = vat ? 0 : std::min(supplier.discount, total / 2);
        // Credit receipts count as paid if due more than 30 days before the period ends.
        const bool paid =
            supplier.term == QStringLiteral("สด") || ThaiTextToDate(due).daysTo(kEndDay) > 30;
        // A random time between 9:00:00 and 17:59:59.
        const int seconds = m_random.between(9 * 3600, 18 * 3600 - 1);
        m_insertReceipt->bind(QStringLiteral(":inv_no"), number)
            .bind(QStringLiteral(":of_no"), m_officeNo)
            .bind(QStringLiteral(":inv_type"), QString(QChar(u'0' + typeDigit)))
            .bind(QStringLiteral(":inv_date"), date)
            .bind(QStringLiteral(":inv_time"),
                  QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss")))
            .bind(QStringLiteral(":cust_no"), supplier.code)
            .bind(QStringLiteral(":cust_name"), supplier.name)
            .bind(QStringLiteral(":cust_card"), QString())
            .bind(QStringLiteral(":cust_birth"), QString())
            .bind(QStringLiteral(":sale_no"), employee.code)
            .bind(QStringLiteral(":sale_name"), employee.name)
            .bind(QStringLiteral(":ref_order"),
                  m_random.chance(0.8)
                      ? QStringLiteral("IV%1-%2")
                            .arg(yearDigits(date))
                            .arg(m_random.between(1000, 99999), 5, 10, QLatin1Char('0'))
                      : QString())
            .bind(QStringLiteral(":cust_cre"), supplier.term)
            .bind(QStringLiteral(":due_date"), due)
            .bind(QStringLiteral(":cust_disc"), billDiscount)
            .bind(QStringLiteral(":tax_rate"), vat ? 7.0 : 0.0)
            .bind(QStringLiteral(":total"), total)
            .bind(QStringLiteral(":discount"), billDiscount)
            .bind(QStringLiteral(":tax"), vat ? tax : 0.0)
            .bind(QStringLiteral(":sum_total"), vat ? total + tax : total - billDiscount)
            .bind(QStringLiteral(":p_bill"),
                  yearDigits(due) + monthDigits(due) + QChar(u'0' + typeDigit) + supplier.code)
            .bind(QStringLiteral(":fg_ok"), paid ? 1 : 0)
            .exec();
        count(QStringLiteral("order0"));
    }

    // --- after the run ----------------------------------------------------------------

    void writeProducts() {
        // Written after the run, so lot_default names each product's final default lot and stays
        // empty for products never delivered.
        const QStringList kinds = DrugKindTexts();
        Statement insert(m_db, QStringLiteral(
                                   R"(insert into product (pro_no, pro_name, pro_unit, pro_group,
                                      how_type, cut_stock, tax_rate, pro_bprice, pro_sprice,
                                      pro_sp2, pro_sp3, pro_sp4, pro_sp5, pro_rorder, warn_term,
                                      lot_default, how_to_1, how_to_2, how_to_3, how_to_4, rem,
                                      pro_total)
                                      values (:pro_no, :pro_name, :pro_unit, :pro_group,
                                      :how_type, :cut_stock, :tax_rate, :pro_bprice, :pro_sprice,
                                      :pro_sp2, :pro_sp3, :pro_sp4, :pro_sp5, :pro_rorder,
                                      :warn_term, :lot_default, :how_to_1, :how_to_2, :how_to_3,
                                      :how_to_4, :rem, :pro_total))"));
        qint64 lots = 0;
        for (int p = 0; p < int(m_products.size()); ++p) {
            const CatalogueProduct& product = m_products[p];
            const ProductState& s = m_state[p];
            lots += qint64(s.lots.size());
            insert.bind(QStringLiteral(":pro_no"), product.code)
                .bind(QStringLiteral(":pro_name"), product.name)
                .bind(QStringLiteral(":pro_unit"), product.unit)
                .bind(QStringLiteral(":pro_group"), product.group)
                .bind(QStringLiteral(":how_type"), kinds[int(product.kind)])
                .bind(QStringLiteral(":cut_stock"),
                      product.stocked ? QStringLiteral("1") : QStringLiteral("0"))
                .bind(QStringLiteral(":tax_rate"), product.taxRate)
                .bind(QStringLiteral(":pro_bprice"), product.buyPrice)
                .bind(QStringLiteral(":pro_sprice"), product.sellPrice)
                .bind(QStringLiteral(":pro_sp2"), product.sellPrice)
                .bind(QStringLiteral(":pro_sp3"), product.sellPrice)
                .bind(QStringLiteral(":pro_sp4"), product.sellPrice)
                .bind(QStringLiteral(":pro_sp5"), product.sellPrice)
                .bind(QStringLiteral(":pro_rorder"), product.reorderPoint)
                .bind(QStringLiteral(":warn_term"), product.warnTerm)
                .bind(QStringLiteral(":lot_default"),
                      s.defaultLot >= 0 ? m_lots[s.lots[s.defaultLot]].text : QString())
                .bind(QStringLiteral(":how_to_1"), product.dose1)
                .bind(QStringLiteral(":how_to_2"), product.dose2)
                .bind(QStringLiteral(":how_to_3"), product.dose3)
                .bind(QStringLiteral(":how_to_4"), product.timeOfUse)
                .bind(QStringLiteral(":rem"), product.properties)
                .bind(QStringLiteral(":pro_total"), 0.0)
                .exec();
            count(QStringLiteral("product"));
        }
        count(QStringLiteral("lots (order1 product + lot)"), lots);
    }

    // Stores the last number of each series in the counter row '0', so numbering continues after
    // the generated vouchers and receipts.
    void writeCounters() {
        Statement que(m_db, QStringLiteral(
                                R"(update que set que_srv_n = :que_srv_n, que_srv_v = :que_srv_v,
                                   que_ord_n = :que_ord_n, que_ord_v = :que_ord_v
                                   where que_no = :que_no)"));
        que.bind(QStringLiteral(":que_srv_n"), m_lastNumber[1])
            .bind(QStringLiteral(":que_srv_v"), m_lastNumber[2])
            .bind(QStringLiteral(":que_ord_n"), m_lastNumber[3])
            .bind(QStringLiteral(":que_ord_v"), m_lastNumber[4])
            .bind(QStringLiteral(":que_no"), QStringLiteral("0"))
            .exec();
        // The clinic works under VAT since 2565, as its latest vouchers show.
        Statement settings(m_db, QStringLiteral(R"(update sevrsys set f_per1 = :f_per1)"));
        settings.bind(QStringLiteral(":f_per1"), QStringLiteral("1")).exec();
    }

    QSqlDatabase m_db;
    double m_scale;
    SeededRandom m_random;
    const ClinicVocabulary& m_vocabulary;
    int m_dayCount = 0;
    int m_vatFrom = 0;
    QStringList m_dayText;
    // Indexed by type digit 1 to 4; index 0 is unused, as in m_running and m_lastNumber.
    QString m_prefix[5];
    QString m_officeNo;
    QList<QPair<QString, qint64>> m_written;

    WeightedPicker m_areaPicker;
    std::vector<Owner> m_owners;
    std::vector<Animal> m_animals;
    std::vector<int> m_spanEnd;
    std::vector<Customer> m_customers;
    std::vector<int> m_shops;

    QList<CatalogueProduct> m_products;
    std::vector<double> m_popularity;
    std::array<Pool, kDrugKindCount * 3> m_pools;
    std::vector<std::vector<int>> m_feeProducts;
    WeightedPicker m_groupPicker;
    std::vector<WeightedPicker> m_groupKinds;
    std::vector<std::vector<int>> m_groupFees;
    std::vector<DrugKind> m_saleKinds;
    WeightedPicker m_saleKindPicker;
    std::vector<int> m_saleFees;

    // m_state and m_dues are indexed by product and supplier; ProductState.lots holds indices into
    // m_lots.
    std::vector<ProductState> m_state;
    std::vector<LotState> m_lots;
    std::vector<DueQueue> m_dues;
    int m_openingLines = 0;
    double m_receiptLinesPerDay = 0;
    // Keyed by calendar year, used by newLot and writeLab to restart their sequences each year.
    QHash<int, int> m_lotSequence;
    QHash<int, int> m_labSequence;

    std::unique_ptr<Statement> m_insertService, m_insertServiceLine, m_insertLab, m_insertReceipt,
        m_insertReceiptLine;
    // Reused by every voucher to avoid reallocating the line list.
    std::vector<Line> m_lines;
    int m_running[5] = {};
    QString m_lastNumber[5];
    qint64 m_linesWanted = 0;
    qint64 m_linesWritten = 0;
};

} // namespace

// Clears the previous report first, so a failed run leaves both empty.
bool ClinicDataGenerator::run(Database& db, QString* error) {
    const QSqlDatabase connection = db.connection();
    m_written.clear();
    m_notes.clear();
    try {
        Simulation simulation(connection, m_scale);
        simulation.refuseFilledDatabase();
        // Nothing here needs surviving a crash: a failed run's file is deleted.
        execute(connection, QStringLiteral("PRAGMA journal_mode = OFF"));
        execute(connection, QStringLiteral("PRAGMA synchronous = OFF"));
        // The indexes are filled in random order; a cache that holds them whole
        // saves reading pages back from the file.
        execute(connection, QStringLiteral("PRAGMA cache_size = -1048576"));
        if (!db.begin(error))
            return false;
        simulation.generate();
        if (!db.commit(error))
            return false;
        // Restores the default cache, full syncing and a rollback journal only after a successful
        // commit.
        execute(connection, QStringLiteral("PRAGMA cache_size = -2000"));
        execute(connection, QStringLiteral("PRAGMA synchronous = FULL"));
        execute(connection, QStringLiteral("PRAGMA journal_mode = DELETE"));
        m_written = simulation.written();
        m_notes = simulation.notes();
        return true;
    } catch (const GenerationError& e) {
        // A generation error rolls back whatever was written, leaving the tables empty again.
        if (db.inTransaction())
            db.rollback();
        *error = e.message;
        return false;
    }
}

} // namespace velmora
