/*
 * Finds animals for the animal list, then prints them as a numbered listing or writes them to a
 * comma-separated file. FindAnimals appends a fixed condition, chosen by the search kind, to a
 * fixed select and order clause. It then binds the user's escaped text under the placeholder that
 * condition uses, so condition and parameter must agree case by case. The list FindAnimals returns
 * feeds both AnimalListDocument and ExportAnimals unchanged.
 */
#include "reports/animal_list.h"

#include "data/database.h"
#include "reports/listing_report.h"

namespace velmora {

namespace {

// Maps each search to a like condition that uses '!' as its escape character; each name search and
// its code counterpart share one condition and differ only in the bound pattern.
QString condition(AnimalListSearch search) {
    switch (search) {
    case AnimalListSearch::Name:
    case AnimalListSearch::PartOfName:
        return QStringLiteral(R"(cust_name like :cust_name escape '!')");
    case AnimalListSearch::Code:
    case AnimalListSearch::PartOfCode:
        return QStringLiteral(R"(cust_no like :cust_no escape '!')");
    case AnimalListSearch::Kind:
        return QStringLiteral(R"(cust_type like :cust_type escape '!')");
    case AnimalListSearch::All:
        break;
    }
    // Every animal that has a code.
    return QStringLiteral(R"(cust_no is not null)");
}

// Names the placeholder that condition's text uses; All has no placeholder and gets an empty name,
// which FindAnimals never binds.
QString parameter(AnimalListSearch search) {
    switch (search) {
    case AnimalListSearch::Name:
    case AnimalListSearch::PartOfName:
        return QStringLiteral("cust_name");
    case AnimalListSearch::Code:
    case AnimalListSearch::PartOfCode:
        return QStringLiteral("cust_no");
    case AnimalListSearch::Kind:
        return QStringLiteral("cust_type");
    case AnimalListSearch::All:
        break;
    }
    return {};
}

} // namespace

QList<ListedAnimal> FindAnimals(Database& db, AnimalListSearch search, const QString& text,
                                bool byCode, QString* error) {
    // The condition is one of the fixed texts above; the user's text is bound.
    const QString statement =
        QStringLiteral(
            R"(select cust_no, cust_name, cust_owner, cust_type from cust_animal where )") +
        condition(search) +
        (byCode ? QStringLiteral(R"( order by cust_no)")
                : QStringLiteral(R"( order by cust_name collate thai)"));
    Query q(db, statement);
    // Name and Code match from the start of the field: the text "Bo" binds "Bo%", while the part
    // searches bind "%Bo%".
    const bool begins = search == AnimalListSearch::Name || search == AnimalListSearch::Code;
    // All's condition has no placeholder, so nothing is bound for it.
    if (search != AnimalListSearch::All)
        q.bind(parameter(search),
               (begins ? QString() : QStringLiteral("%")) + EscapeLike(text) + QStringLiteral("%"));
    QList<ListedAnimal> animals;
    // On failure the list is empty and the error carries the statement; on success the error is
    // left untouched.
    if (!q.exec()) {
        if (error)
            *error = q.errorWithSql();
        return animals;
    }
    while (q.next())
        animals.append({q.text(QStringLiteral("cust_no")), q.text(QStringLiteral("cust_name")),
                        q.text(QStringLiteral("cust_owner")), q.text(QStringLiteral("cust_type"))});
    return animals;
}

ReportDocument AnimalListDocument(const QList<ListedAnimal>& animals, const QString& printDate) {
    const ListingFrame frame{QStringLiteral("ทะเบียนสัตว์"), printDate, true, true};
    // Each column gives a caption, the row field it shows (none for the running number), a
    // position and a width; the last column ends at 157 + 38.9 = 195.9, as the appointment
    // listings do.
    const QList<ListingColumn> columns{
        {QStringLiteral("ที่"), QString(), 0, 12},
        {QStringLiteral("รหัสสัตว์"), QStringLiteral("cust_no"), 14, 30},
        {QStringLiteral("ชื่อสัตว์"), QStringLiteral("cust_name"), 45, 50},
        {QStringLiteral("ชื่อเจ้าของ"), QStringLiteral("cust_owner"), 96, 60},
        {QStringLiteral("ประเภท"), QStringLiteral("cust_type"), 157, 38.9}};
    // The row fields are named in the same order in which each append supplies its values.
    ReportRows rows({QStringLiteral("cust_no"), QStringLiteral("cust_name"),
                     QStringLiteral("cust_owner"), QStringLiteral("cust_type")});
    for (const ListedAnimal& a : animals)
        rows.append({a.custNo, a.custName, a.custOwner, a.custType});
    return ListingDocument(frame, columns, rows);
}

ExportResult ExportAnimals(const QString& path, const QList<ListedAnimal>& animals) {
    ExportWriter out(path);
    // A marker line, a blank line and a caption row come before the data rows.
    out.addLine(QStringLiteral("<Keltrin Velmora 2.0>"));
    out.addLine(QString());
    out.addLine(QStringLiteral("รหัสสัตว์ , ชื่อสัตว์ , ชื่อเจ้าของ , ประเภท  "));
    for (const ListedAnimal& a : animals)
        out.addRow({a.custNo, a.custName, a.custOwner, a.custType});
    // Two lines holding a single space close the file.
    out.addLine(QStringLiteral(" "));
    out.addLine(QStringLiteral(" "));
    return out.finish();
}

} // namespace velmora
