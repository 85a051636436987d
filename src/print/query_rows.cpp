/*
 * Copies a select query's result into memory as lower-case field names and a flat, row-after-row
 * list of values. A query that has not run a select, or two columns of one name, leaves only an
 * error.
 */
#include "print/query_rows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velmora {

QueryRows::QueryRows(QSqlQuery& query) {
    if (!query.isActive() || !query.isSelect()) {
        m_error = QStringLiteral("the query has not run a select: %1\n%2")
                      .arg(query.lastError().text(), query.lastQuery());
        return;
    }
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        // Lower-casing makes "Sum" and "SUM" the same name, so they are taken as duplicates.
        const QString name = record.fieldName(i).toLower();
        if (m_fields.contains(name)) {
            m_error = QStringLiteral("the query has two columns named \"%1\"").arg(name);
            return;
        }
        m_fields.append(name);
    }
    while (query.next()) {
        // Each row appends one value per field, so row r, field f sits at r * fieldCount + f.
        for (int i = 0; i < m_fields.size(); ++i)
            m_values.append(query.value(i));
        ++m_rowCount;
    }
}

} // namespace velmora
