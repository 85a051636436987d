/*
 * Loads the disease register in name order and finds the first disease whose name begins with
 * typed text.
 */
#include "treatment/disease_list.h"

#include "data/database.h"

namespace velmora {

bool ReadDiseases(Database& db, QList<Disease>* diseases, QString* error) {
    // Cleared before the query, so a failed read leaves the list empty.
    diseases->clear();
    Query q(db, QStringLiteral(R"(
        select sickness, sick_group from sickness order by sickness collate thai, auto)"));
    q.raw().setForwardOnly(true);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    while (q.next())
        diseases->append({q.value(0).toString(), q.value(1).toString()});
    return true;
}

// A case-insensitive prefix match scanned from the start; an empty text matches index 0, and an
// empty list gives -1.
int FindDisease(const QList<Disease>& diseases, const QString& text) {
    for (int i = 0; i < diseases.size(); ++i)
        if (diseases.at(i).name.startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace velmora
