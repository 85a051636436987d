#include "treatment/animal_search.h"

#include "data/database.h"

namespace velmora {

namespace {

// '!' rather than a backslash: PostgreSQL reads a backslash by a server setting.
constexpr QChar kEscape = u'!';

QString ContainsPattern(const QString& text) {
    QString pattern(QLatin1Char('%'));
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == kEscape)
            pattern += kEscape;
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

const QString& Column(const AnimalRow& row, AnimalSearchKind kind) {
    switch (kind) {
    case AnimalSearchKind::Code:
        return row.code;
    case AnimalSearchKind::Owner:
        return row.owner;
    case AnimalSearchKind::Name:
    case AnimalSearchKind::PartOfName:
        break;
    }
    return row.name;
}

} // namespace

QString AnimalSearchLabel(AnimalSearchKind kind) {
    switch (kind) {
    case AnimalSearchKind::Code:
        return QStringLiteral("รหัส");
    case AnimalSearchKind::Name:
        return QStringLiteral("ชื่อ");
    case AnimalSearchKind::PartOfName:
        return QStringLiteral("ส่วนหนึ่งชื่อ-สกุล");
    case AnimalSearchKind::Owner:
        break;
    }
    return QStringLiteral("***ชื่อเจ้าของ");
}

bool AnimalSearch::load(AnimalSearchKind kind, QString* error) {
    m_kind = kind;
    m_rows.clear();
    // Ties keep code order, so the list reads the same every time.
    QString sql;
    switch (kind) {
    case AnimalSearchKind::Code:
        sql = QStringLiteral(R"(
            select cust_no, cust_name, cust_owner from cust_animal order by cust_no)");
        break;
    case AnimalSearchKind::Owner:
        sql = QStringLiteral(R"(
            select cust_no, cust_name, cust_owner from cust_animal order by cust_owner, cust_no)");
        break;
    case AnimalSearchKind::Name:
    case AnimalSearchKind::PartOfName:
        sql = QStringLiteral(R"(
            select cust_no, cust_name, cust_owner from cust_animal order by cust_name, cust_no)");
        break;
    }
    Query q(m_db, sql);
    q.raw().setForwardOnly(true);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    while (q.next())
        m_rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return true;
}

int AnimalSearch::findBeginning(const QString& text) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (Column(m_rows.at(i), m_kind).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

int AnimalSearch::findName(const QString& name) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).name == name)
            return i;
    return -1;
}

QString AnimalSearch::boxText(int row) const {
    if (row < 0 || row >= m_rows.size())
        return QString();
    return m_kind == AnimalSearchKind::Code ? m_rows.at(row).code : m_rows.at(row).name;
}

bool AnimalSearch::namesContaining(const QString& text, QStringList* names, QString* error) const {
    names->clear();
    // Both sides lowered so letter case never counts, on either engine.
    Query q(m_db, QStringLiteral(R"(
        select distinct cust_name from cust_animal
        where lower(cust_name) like lower(:cust_name) escape '!'
        order by cust_name)"));
    q.bind(QStringLiteral("cust_name"), ContainsPattern(text));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    while (q.next())
        names->append(q.value(0).toString());
    return true;
}

} // namespace velmora
