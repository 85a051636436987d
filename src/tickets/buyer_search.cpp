/*
 * Loads and searches the buyer list behind a ticket's buyer search page. MakeBuyerSearchConfig
 * builds the three search kinds every window shares and appends the window's own fourth kind.
 * BuyerSearch::load must run before findBeginning, findName and boxText, because they read the
 * rows it fills and the kind it sets. Searching by part of a name goes back to the database with
 * an escaped LIKE pattern instead of scanning the loaded rows.
 */
#include "tickets/buyer_search.h"

#include "data/database.h"
#include "data/thai_order.h"

namespace velmora {

namespace {

// '!' rather than a backslash: PostgreSQL reads a backslash by a server setting.
constexpr QChar kEscape = u'!';

// Wraps the text in % so it matches anywhere, and puts ! before each %, _ or ! so they match
// literally. For example, 50%_off becomes %50!%!_off%, and an empty text becomes %%, which matches
// every name.
QString ContainsPattern(const QString& text) {
    QString pattern(QLatin1Char('%'));
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == kEscape)
            pattern += kEscape;
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

} // namespace

BuyerSearchConfig MakeBuyerSearchConfig(const QString& table, const QString& objectPrefix,
                                        const QString& thirdColumn,
                                        const QStringList& columnCaptions,
                                        const BuyerSearchKind& fourth) {
    BuyerSearchConfig c;
    c.table = table;
    c.columns = {QStringLiteral("cust_no"), QStringLiteral("cust_name"), thirdColumn};
    c.columnCaptions = columnCaptions;
    c.objectPrefix = objectPrefix;
    const QString code = QStringLiteral("รหัส");
    const QString name = QStringLiteral("ชื่อ");
    // Code search orders by and shows column 0, while name and part-of-name use column 1. Of the
    // three kinds built here, only the third sets partOfName.
    c.kinds = {{code, code, objectPrefix + QStringLiteral("ByCodeRadio"), 0, 0},
               {name, name, objectPrefix + QStringLiteral("ByNameRadio"), 1, 1},
               {QStringLiteral("ส่วนของชื่อ-สกุล"), QStringLiteral("ส่วนหนึ่งชื่อ-สกุล"),
                objectPrefix + QStringLiteral("ByPartRadio"), 1, 1, true},
               fourth};
    return c;
}

const QString& BuyerRow::column(int column) const {
    // Any index other than 0 or 1 returns the third column, so an unexpected index still yields a
    // value.
    return column == 0 ? code : column == 1 ? name : third;
}

BuyerSearch::BuyerSearch(Database& db, BuyerSearchConfig config)
    : m_db(db), m_config(std::move(config)) {}

bool BuyerSearch::load(int kind, QString* error) {
    // An out-of-range kind is clamped to the first or last kind, so kind() stays within the list;
    // with four kinds, 7 becomes 3.
    m_kind = qBound(0, kind, int(m_config.kinds.size()) - 1);
    // The rows are cleared before the query, so a failure cannot leave the previous kind's rows
    // behind.
    m_rows.clear();
    const QStringList& columns = m_config.columns;
    const QString order = columns.at(this->kind().column);
    // Ties keep code order, so the list reads the same every time.
    QString sql = QStringLiteral(R"(select %1 from %2 order by %3)")
                      .arg(columns.join(QStringLiteral(", ")), m_config.table, OrderTerm(order));
    // When the list is already ordered by code, the tiebreak is left off because it would repeat
    // the same column.
    if (order != columns.first())
        sql += QStringLiteral(", ") + columns.first();
    Query q(m_db, sql);
    // The query is forward-only, since its rows are read once, in order, into m_rows.
    q.raw().setForwardOnly(true);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    while (q.next())
        m_rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return true;
}

int BuyerSearch::findBeginning(const QString& text) const {
    const int column = kind().column;
    // The scan runs in list order, so the first hit is the earliest under the kind's ordering. An
    // empty text matches row 0 whenever there are rows.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).column(column).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

int BuyerSearch::findName(const QString& name) const {
    // Compares the name exactly and case-sensitively, whatever the current kind is.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).name == name)
            return i;
    return -1;
}

QString BuyerSearch::boxText(int row) const {
    // Out-of-range rows, including the -1 the finds return, give an empty string.
    if (row < 0 || row >= m_rows.size())
        return QString();
    return m_rows.at(row).column(kind().boxColumn);
}

bool BuyerSearch::namesContaining(const QString& text, QStringList* names, QString* error) const {
    names->clear();
    // Both sides lowered so letter case never counts, on either engine.
    const QString name = m_config.columns.at(1);
    // The bind placeholder is named after the name column; group by keeps each name once, and the
    // names come ordered by the thai collation.
    Query q(m_db, QStringLiteral(R"(
        select %1 from %2
        where lower(%1) like lower(:%1) escape '!'
        group by %1 order by %1 collate thai)")
                      .arg(name, m_config.table));
    q.bind(name, ContainsPattern(text));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    while (q.next())
        names->append(q.value(0).toString());
    return true;
}

} // namespace velmora
