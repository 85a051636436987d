/*
 * Holds report rows in memory and records only the first fault in m_error. Nothing is thrown, so
 * layout can refuse to run. append leaves out a row of the wrong width, while fromMaps keeps every
 * row and fills any missing field with a null QVariant.
 */
#include "print/report_rows.h"

namespace velmora {

ReportRows::ReportRows(const QStringList& fields) : m_fields(fields) {}

void ReportRows::append(const QVariantList& values) {
    if (values.size() != m_fields.size()) {
        // Keep the first fault: later ones are usually the same mistake again.
        if (m_error.isEmpty())
            m_error = QStringLiteral("row %1 has %2 values for %3 fields")
                          .arg(m_rows.size() + 1)
                          .arg(values.size())
                          .arg(m_fields.size());
        return;
    }
    m_rows.append(values);
}

ReportRows ReportRows::fromMaps(const QStringList& fields, const QList<QVariantMap>& maps) {
    ReportRows rows(fields);
    rows.m_rows.reserve(maps.size());
    for (qsizetype i = 0; i < maps.size(); ++i) {
        const QVariantMap& map = maps.at(i);
        QVariantList values;
        values.reserve(fields.size());
        for (const QString& field : fields) {
            const auto it = map.constFind(field);
            if (it == map.constEnd()) {
                if (rows.m_error.isEmpty())
                    rows.m_error =
                        QStringLiteral("row %1 lacks field \"%2\"").arg(i + 1).arg(field);
                // The null value keeps the row as wide as fields(), so value(row, field) stays in
                // range for every field index.
                values.append(QVariant());
            } else {
                values.append(*it);
            }
        }
        rows.m_rows.append(values);
    }
    return rows;
}

} // namespace velmora
