#include "registers/register_types.h"

#include "data/schema.h"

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
    return QString();
}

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

RegisterCheck RequireOneOf(const QString& column, const QStringList& allowed,
                           const QString& message) {
    return [column, allowed, message](const RegisterRecord& r) -> std::optional<Refusal> {
        if (!allowed.contains(r.value(column)))
            return Refusal{message, column};
        return std::nullopt;
    };
}

const RegisterField* RegisterConfig::field(const QString& column) const {
    for (const RegisterField& f : fields)
        if (f.column == column)
            return &f;
    return nullptr;
}

int RegisterConfig::entryLimit(const RegisterField& f) const {
    const int width = ColumnWidth(table, f.column);
    if (f.limit <= 0)
        return width;
    // A box that took more than its column holds would store a value other
    // windows cut or refuse.
    return width > 0 ? qMin(f.limit, width) : f.limit;
}

QHash<QString, QString> EnterChain(const QStringList& columns, const QString& last) {
    QHash<QString, QString> next;
    for (int i = 0; i < columns.size(); ++i)
        next.insert(columns.at(i), i + 1 < columns.size() ? columns.at(i + 1) : last);
    return next;
}

} // namespace velmora
