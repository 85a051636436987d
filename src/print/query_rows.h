#pragma once

#include "print/report_rows.h"

class QSqlQuery;

namespace velmora {

// The rows of a query's result as a report walks them: a print form runs its
// select and hands the query over instead of copying rows by hand. Rows are
// read once, from where the query stands (a query just run stands before its
// first row) to its end. Fields are the column names in lower case, as the
// database engines spell unquoted names differently.
class QueryRows final : public RowSource {
public:
    explicit QueryRows(QSqlQuery& query);

    QStringList fields() const override { return m_fields; }
    int rowCount() const override { return m_rowCount; }
    QVariant value(int row, int field) const override {
        return m_values.at(qsizetype(row) * m_fields.size() + field);
    }
    // A query that did not run, or two columns of one name.
    QString error() const override { return m_error; }

private:
    QStringList m_fields;
    QVariantList m_values; // row after row
    int m_rowCount = 0;
    QString m_error;
};

} // namespace velmora
