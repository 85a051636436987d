#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velmora {

// What a report walks over: a table of rows with named fields. Layout resolves
// every field name to a column once, so reading a value is an index, not a
// lookup. Implement it to lay a report out over your own storage without copying.
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual QStringList fields() const = 0;
    virtual int rowCount() const = 0;
    // `field` indexes fields().
    virtual QVariant value(int row, int field) const = 0;
    // A fault found while the rows were filled; layout refuses to run on it.
    virtual QString error() const { return {}; }
};

// Rows held in memory. Fill it from a query: ReportRows rows(fieldNames);
// then rows.append({...}) per record, values in field order.
class ReportRows final : public RowSource {
public:
    ReportRows() = default;
    explicit ReportRows(const QStringList& fields);

    // Values in the order of fields(). A row of the wrong width is kept out and
    // recorded in error(), so the mistake surfaces at layout.
    void append(const QVariantList& values);
    // Builds rows from maps; a map that lacks one of `fields` is recorded in error().
    static ReportRows fromMaps(const QStringList& fields, const QList<QVariantMap>& maps);

    QStringList fields() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int field) const override { return m_rows.at(row).at(field); }
    QString error() const override { return m_error; }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    QString m_error;
};

} // namespace velmora
