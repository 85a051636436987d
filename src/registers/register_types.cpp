/*
 * Builds register configurations and the SQL they run: mode names, field and check factories, and
 * number text. Each check is a closure holding its column and message by value that returns a
 * Refusal naming the box to focus. RegisterStatements::derive turns a config into list, duplicate,
 * lookup, delete, insert and update statements whose ":name" parameters are lower-cased column
 * names, which RegisterEditor binds by the same rule.
 */
#include "registers/register_types.h"

#include "common/thai_text.h"
#include "data/schema.h"
#include "data/thai_order.h"

#include <QLocale>

namespace velmora {

QString RegisterModeName(RegisterMode mode) {
    switch (mode) {
    case RegisterMode::Normal:
        return QStringLiteral("normal");
    case RegisterMode::Add:
        return QStringLiteral("add");
    case RegisterMode::Edit:
        return QStringLiteral("edit");
    }
    // Reached only for a value outside the three enumerators.
    return QString();
}

// Column and id are read as Latin-1; every other field option keeps its default.
RegisterField TextField(const char* column, const char* id, const QString& caption, int limit,
                        const QString& hint) {
    RegisterField f;
    f.column = QString::fromLatin1(column);
    f.id = QString::fromLatin1(id);
    f.caption = caption;
    f.hint = hint;
    f.limit = limit;
    return f;
}

RegisterCheck RequireText(const QString& column, const QString& message) {
    return [column, message](const RegisterRecord& r) -> std::optional<Refusal> {
        // A code of blanks addresses nothing a user could type again.
        if (r.value(column).trimmed().isEmpty())
            return Refusal{message, column};
        return std::nullopt;
    };
}

// Compared untrimmed and with letter case counting: "Male " is refused when only "Male" is
// allowed.
RegisterCheck RequireOneOf(const QString& column, const QStringList& allowed,
                           const QString& message) {
    return [column, allowed, message](const RegisterRecord& r) -> std::optional<Refusal> {
        if (!allowed.contains(r.value(column)))
            return Refusal{message, column};
        return std::nullopt;
    };
}

// The refusal text comes from IsValidNumber, not from the caller.
RegisterCheck RequireNumber(const QString& column) {
    return [column](const RegisterRecord& r) -> std::optional<Refusal> {
        QString message;
        if (!IsValidNumber(r.value(column).trimmed(), &message))
            return Refusal{message, column};
        return std::nullopt;
    };
}

// The width is read once, when the check is built; a width of 0 or less turns the check off.
// Example: width 10 and " ABCDEFGHIJK " trims to 11 characters and is refused.
RegisterCheck RequireFitsColumn(const QString& table, const QString& column,
                                const QString& message) {
    const int width = ColumnWidth(table, column);
    return [column, width, message](const RegisterRecord& r) -> std::optional<Refusal> {
        if (width > 0 && r.value(column).trimmed().size() > width)
            return Refusal{message, column};
        return std::nullopt;
    };
}

QString NumberText(double value) {
    // QVariant's text of a double turns 100000 into "1e+05".
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// A one-column list keyed by the numbered AUTO column: Enter in its box goes straight to save, a
// new entry lands on the last row, and the box does not follow the row moved to.
RegisterConfig SingleTextListConfig(const QString& table, const QString& column, const char* id,
                                    const QString& caption) {
    RegisterConfig c;
    c.table = table;
    c.keyColumn = QStringLiteral("AUTO");
    c.autoKey = true;
    c.listOrder = column;
    RegisterField text;
    text.column = column;
    text.id = QString::fromLatin1(id);
    text.caption = caption;
    c.fields = {text};
    c.enterNext = EnterChain({column}, RegisterConfig::kSaveTarget);
    c.checks = {RequireText(column, QStringLiteral("ยังไม่มีข้อมูล..."))};
    c.openAt = RowAfter::First;
    c.afterAdd = RowAfter::Last;
    c.afterCancel = RowAfter::Unchanged;
    c.afterDelete = RowAfter::Last;
    c.cancelMessage.clear(); // the list's cancel only clears its box
    c.boxesFollowRow = false;
    return c;
}

const RegisterField* RegisterConfig::field(const QString& column) const {
    for (const RegisterField& f : fields)
        if (f.column == column)
            return &f;
    return nullptr;
}

// Example: limit 50 on a column 30 wide gives 30; limit 0 gives the column width; without a known
// width the limit stands.
int RegisterConfig::entryLimit(const RegisterField& f) const {
    const int width = ColumnWidth(table, f.column);
    if (f.limit <= 0)
        return width;
    // A box that took more than its column holds would store a value other
    // windows cut or refuse.
    return width > 0 ? qMin(f.limit, width) : f.limit;
}

RegisterStatements RegisterStatements::derive(const RegisterConfig& c) {
    RegisterStatements s;
    const QString key = SqlColumn(c.keyColumn);
    // Example: key column "CODE" gives the parameters ":code" and ":old_code".
    s.keyParam = c.keyColumn.toLower();
    s.oldKeyParam = QStringLiteral("old_") + s.keyParam;
    // Rows that tie in the chosen order keep one order between rereads, so
    // a remembered position finds the same row again.
    QString by = c.listOrder;
    if (by.isEmpty() && !c.sortChoices.isEmpty())
        by = c.sortChoices.first().column;
    // Example: list order "NAME" with key "CODE" orders by the NAME term, then CODE; ordering by
    // the key alone needs no tie-breaker.
    const QString order = by.isEmpty() || by == c.keyColumn
                              ? key
                              : OrderTerm(SqlColumn(by)) + QStringLiteral(", ") + key;
    s.list = QStringLiteral(R"(select * from %1 order by %2)").arg(c.table, order);
    // Codes are compared trimmed and in any letter case; an edit does not
    // find its own row.
    s.duplicate = QStringLiteral(R"(select %2 from %1 where lower(%2) = lower(:%3) and %2 <> :%4)")
                      .arg(c.table, key, s.keyParam, s.oldKeyParam);
    s.rowByKey = QStringLiteral(R"(select * from %1 where %2 = :%3)").arg(c.table, key, s.keyParam);
    s.remove = QStringLiteral(R"(delete from %1 where %2 = :%3)").arg(c.table, key, s.keyParam);

    QStringList columns, params, sets;
    QStringList written;
    for (const RegisterField& f : c.fields)
        written << f.column;
    // bindValues binds only fields, so the values for extraColumns can come only from extraBinds.
    written << c.extraColumns;
    for (const QString& column : written) {
        columns << SqlColumn(column);
        params << QLatin1Char(':') + column.toLower();
        sets << SqlColumn(column) + QStringLiteral(" = :") + column.toLower();
    }
    s.insert =
        QStringLiteral(R"(insert into %1 (%2) values (%3))")
            .arg(c.table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    // The where clause takes the old key, so an edit that changes the code still writes onto the
    // row that had the old one.
    s.update = QStringLiteral(R"(update %1 set %2 where %3 = :%4)")
                   .arg(c.table, sets.join(QStringLiteral(", ")), key, s.oldKeyParam);
    return s;
}

// Lists only the search columns, ordered by the chosen one with no key tie-breaker, unlike the
// register's own list.
QString RegisterStatements::searchList(const RegisterConfig& c, const SearchChoice& choice) {
    QStringList columns;
    for (const QString& column : c.search.columns)
        columns << SqlColumn(column);
    return QStringLiteral(R"(select %1 from %2 order by %3)")
        .arg(columns.join(QStringLiteral(", ")), c.table, OrderTerm(SqlColumn(choice.column)));
}

QStringList ListCaptions(const RegisterConfig& c) {
    QStringList captions;
    // A field's listCaption, when set, replaces its box caption as the list heading.
    for (const RegisterField& f : c.fields)
        captions << (f.listCaption.isEmpty() ? f.caption : f.listCaption);
    return captions;
}

// Each column leads to the next, and the last to `last`: EnterChain({"A", "B"}, "save") gives A to
// B and B to save. A repeated column keeps its later successor.
QHash<QString, QString> EnterChain(const QStringList& columns, const QString& last) {
    QHash<QString, QString> next;
    for (int i = 0; i < columns.size(); ++i)
        next.insert(columns.at(i), i + 1 < columns.size() ? columns.at(i + 1) : last);
    return next;
}

} // namespace velmora
