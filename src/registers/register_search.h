#pragma once

#include "registers/register_types.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// The list of a register's search panel: its rows ordered by the chosen
// column, and the row that typing moves to.
class RegisterSearch {
public:
    RegisterSearch(Database& db, const RegisterConfig& config);

    const SearchConfig& config() const { return m_register.search; }
    int choice() const { return m_choice; }
    const SearchChoice& chosen() const { return config().choices.at(m_choice); }

    // Reads the list ordered by the choice's column; the list stands on its
    // first row. A search without a list only takes the choice.
    bool load(int choice, QString* error);

    int rowCount() const { return int(m_rows.size()); }
    // `column` indexes config().columns.
    QString value(int row, int column) const { return m_rows.at(row).value(column); }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // The chosen column and the code of the current row; empty without rows.
    QString currentValue() const;
    QString currentKey() const;

    // Moves to the first row whose chosen column begins with `text` (letter
    // case counts); stays put and returns false when no row does.
    bool locate(const QString& text);

private:
    Database& m_db;
    RegisterConfig m_register;
    int m_choice = 0;
    QList<QStringList> m_rows;
    int m_current = -1;
};

} // namespace velmora
