/*
 * Builds and runs the read-only selections behind a lookup list. MakeLookupSelection turns a
 * LookupListConfig, a choice index, an order index and the user's text into one statement with at
 * most one bound LIKE pattern. LookupList keeps the current choice and order and runs that
 * statement in select(). It stores the rows that come back, one QVariant per configured column in
 * the columns' order. The row accessors, the click texts and reportRows all read those stored
 * rows, so they reflect the last successful select() and are empty after a failed one.
 */
#include "registers/lookup_list.h"

#include "common/number_mask.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/thai_order.h"
#include "print/report_rows.h"

namespace velmora {

namespace {

// True only for a configured column with a non-empty expression; an unknown name counts as a plain
// table column.
bool IsComputed(const LookupListConfig& config, const QString& name) {
    const int i = config.columnIndex(name);
    return i >= 0 && !config.columns.at(i).expression.isEmpty();
}

// A column as the statement reads it: its expression, or the table column.
QString ColumnSql(const LookupListConfig& config, const QString& name) {
    if (IsComputed(config, name))
        return QLatin1Char('(') + config.columns.at(config.columnIndex(name)).expression +
               QLatin1Char(')');
    return SqlColumn(name);
}

} // namespace

// Linear search by exact, case-sensitive name; the first match wins and -1 means no such column.
int LookupListConfig::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).name == name)
            return i;
    return -1;
}

// With the default mask "##,###,##0.00" a number column counts 13 characters; a computed text
// column counts 0 since no table column bounds it.
int LookupListConfig::columnChars(int column) const {
    const LookupColumn& c = columns.at(column);
    if (c.number)
        return int(numberMask.size());
    return c.expression.isEmpty() ? ColumnWidth(table, c.name) : 0;
}

QString LikeBeginsWith(const QString& text) {
    return EscapeLike(text) + QLatin1Char('%');
}

QString LikeContains(const QString& text) {
    return QLatin1Char('%') + EscapeLike(text) + QLatin1Char('%');
}

LookupSelection MakeLookupSelection(const LookupListConfig& config, int choice, int order,
                                    const QString& text) {
    // The select list follows config.columns one for one, which is what lets select() read
    // value(i) by column index.
    QStringList select;
    for (const LookupColumn& c : config.columns)
        select << (IsComputed(config, c.name)
                       ? ColumnSql(config, c.name) + QStringLiteral(" as ") + c.name
                       : SqlColumn(c.name));
    // A computed column is ordered by its name: both engines take a name of
    // the select list alone in "order by".
    QStringList orderBy;
    // An order index out of range, including 0 when orders is empty, leaves the statement without
    // an order by.
    if (order >= 0 && order < config.orders.size())
        for (const QString& column : config.orders.at(order).columns)
            orderBy << (IsComputed(config, column) ? column : OrderTerm(SqlColumn(column)));

    LookupSelection s;
    QString where;
    // choice must index config.choices; it is not bounded here.
    const LookupChoice& c = config.choices.at(choice);
    if (c.match != LookupMatch::Everything) {
        // The bound parameter is named after the compared column, so a name search binds
        // :pro_name.
        s.param = c.column;
        s.pattern = c.match == LookupMatch::BeginsWith ? LikeBeginsWith(text) : LikeContains(text);
        // Both sides lowered by the engine, so letter case never counts and
        // both engines agree; an empty column still begins with "".
        where = QStringLiteral(R"( where lower(coalesce(%1, '')) like lower(:%2) escape '%3')")
                    .arg(ColumnSql(config, c.column), s.param, QString(kLikeEscape));
    }
    // With a Contains choice on pro_name and the text ab, the statement compares
    // lower(coalesce(pro_name, '')) against lower(:pro_name), bound to the pattern %ab% with the
    // user's wildcards escaped.
    s.sql = QStringLiteral(R"(select %1 from %2%3)")
                .arg(select.join(QStringLiteral(", ")), config.table, where);
    if (!orderBy.isEmpty())
        s.sql += QStringLiteral(R"( order by %1)").arg(orderBy.join(QStringLiteral(", ")));
    return s;
}

LookupList::LookupList(Database& db, LookupListConfig config)
    : m_db(db), m_config(std::move(config)), m_choice(m_config.initialChoice),
      m_order(m_config.initialOrder) {
    // Run through setChoice so that an out-of-range initialChoice is clamped and a choice that
    // brings its own order overrides initialOrder.
    setChoice(m_choice);
}

void LookupList::setChoice(int choice) {
    // Clamped into the list: with three choices, 7 becomes 2 and -1 becomes 0.
    m_choice = qBound(0, choice, int(m_config.choices.size()) - 1);
    if (chosen().order >= 0)
        setOrder(chosen().order);
}

void LookupList::setOrder(int order) {
    // With no orders the index stays 0, which MakeLookupSelection then treats as no order.
    m_order = m_config.orders.isEmpty() ? 0 : qBound(0, order, int(m_config.orders.size()) - 1);
}

bool LookupList::select(const QString& text, QString* error) {
    // Cleared first, so a failed select leaves no rows from the previous one.
    m_rows.clear();
    const LookupSelection s = MakeLookupSelection(m_config, m_choice, m_order, text);
    Query q(m_db, s.sql);
    // The rows are read once, front to back, so the query needs no backward scrolling.
    q.raw().setForwardOnly(true);
    // Everything choices produce an empty param and bind nothing.
    if (!s.param.isEmpty())
        q.bind(s.param, s.pattern);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    const int columns = int(m_config.columns.size());
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        m_rows.append(std::move(row));
    }
    return true;
}

QVariant LookupList::value(int row, const QString& column) const {
    const int i = m_config.columnIndex(column);
    // An unknown column name gives a null QVariant; row is not range-checked.
    return i >= 0 ? m_rows.at(row).at(i) : QVariant();
}

QString LookupList::displayText(int row, int column) const {
    const QVariant v = value(row, column);
    // Only columns marked number go through the mask; the others use QVariant's own text
    // conversion.
    return m_config.columns.at(column).number ? FormatMask(v.toDouble(), m_config.numberMask)
                                              : v.toString();
}

QString LookupList::clickText(int row) const {
    // Out-of-range rows and Everything choices give a null string.
    if (row < 0 || row >= rowCount() || chosen().match == LookupMatch::Everything)
        return QString();
    return value(row, chosen().column).toString();
}

QString LookupList::rowChoiceText(int row) const {
    if (m_config.rowChoice < 0 || row < 0 || row >= rowCount())
        return QString();
    // rowChoice must index config.choices when it is not -1.
    const QString text = value(row, m_config.choices.at(m_config.rowChoice).column).toString();
    // Null means "no row choice"; a row without a name still searches for "".
    return text.isNull() ? QStringLiteral("") : text;
}

ReportRows LookupList::reportRows() const {
    QStringList fields;
    for (const LookupColumn& c : m_config.columns)
        fields << c.name;
    // Field names follow config.columns in order, matching the positions select() filled each row
    // with.
    ReportRows rows(fields);
    for (const QVariantList& row : m_rows)
        rows.append(row);
    return rows;
}

} // namespace velmora
