/*
 * Reads a search panel's rows with the statement built by RegisterStatements::searchList, as one
 * text per configured search column, and keeps a current row that typed text moves by prefix.
 * m_register is a copy of the config passed in, so later changes to the caller's config do not
 * reach it.
 */
#include "registers/register_search.h"

#include "data/database.h"

namespace velmora {

RegisterSearch::RegisterSearch(Database& db, const RegisterConfig& config)
    : m_db(db), m_register(config), m_choice(config.search.initialChoice) {}

bool RegisterSearch::load(int choice, QString* error) {
    // Clamped into the choice list: asking for 5 with three choices loads choice 2.
    m_choice = qBound(0, choice, int(config().choices.size()) - 1);
    m_rows.clear();
    m_current = -1;
    // A search without a list finds its row in the register itself.
    if (!config().hasList())
        return true;
    Query q(m_db, RegisterStatements::searchList(m_register, chosen()));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < config().columns.size(); ++i)
            row << q.value(i).toString();
        m_rows.append(row);
    }
    m_current = m_rows.isEmpty() ? -1 : 0;
    return true;
}

void RegisterSearch::setCurrentRow(int row) {
    m_current = m_rows.isEmpty() ? -1 : qBound(0, row, rowCount() - 1);
}

QString RegisterSearch::currentValue() const {
    // indexOf gives -1 when the chosen column is not among the listed columns, and the value is
    // then empty.
    const int column = config().columns.indexOf(chosen().column);
    return m_current >= 0 && column >= 0 ? m_rows.at(m_current).value(column) : QString();
}

QString RegisterSearch::currentKey() const {
    // The code is the first column of every search list.
    return m_current >= 0 ? m_rows.at(m_current).value(0) : QString();
}

bool RegisterSearch::locate(const QString& text) {
    const int column = config().columns.indexOf(chosen().column);
    for (int i = 0; i < rowCount(); ++i) {
        if (m_rows.at(i).value(column).startsWith(text, Qt::CaseSensitive)) {
            m_current = i;
            return true;
        }
    }
    return false;
}

} // namespace velmora
