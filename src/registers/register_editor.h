#pragma once

#include "data/failure_kind.h"
#include "registers/register_types.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class Database;

// What a save, a delete or a refusal hands back to the window.
struct RegisterOutcome {
    bool done = false;   // the database was written
    QString message;     // the exact text for the user; empty when nothing is shown
    QString focusColumn; // the box that gets the cursor after a refusal
    QString detail;      // the engine's text and the SQL after a failed statement
    DbFailure failure;   // how a statement failed; `message` is then the lock text
};

// Which buttons a register window enables, derived from its mode.
struct RegisterButtonStates {
    bool add = false;
    bool copy = false; // add as a copy of the shown row
    bool edit = false;
    bool remove = false;
    bool refresh = false;
    bool cancel = false;
    bool save = false;
    bool close = false;
    bool print = false;  // envelope, record card
    bool search = false; // the "?" beside the code
    bool navigation = false;
    bool pick = false; // pick lists that fill a box (the kind "?")
    bool boxesWritable = false;
};

// The work of a register window without the window: the list, the current row,
// the modes "normal"/"add"/"edit", the save with its checks, delete, the
// duplicate-code check and search positioning. Configured by a RegisterConfig.
class RegisterEditor {
public:
    RegisterEditor(Database& db, RegisterConfig config);

    const RegisterConfig& config() const { return m_config; }
    const RegisterStatements& statements() const { return m_sql; }

    // Reads the list and stands on the register's opening row.
    bool open(QString* error);
    // Rereads the list, staying on the current code when it is still there.
    bool reload(QString* error);

    // The list's order among the register's sort choices (0 without any).
    int sortChoice() const { return m_sortChoice; }
    // Rereads the list in the order of that choice, staying on the current row;
    // normal mode only, since an add or edit remembers a position in the list.
    bool sortBy(int choice, QString* error);

    int rowCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_current; } // -1 when the list is empty
    bool hasRow() const { return m_current >= 0; }
    const RegisterRecord& row(int index) const { return m_rows.at(index); }
    // The current row; an empty record when the list is empty.
    RegisterRecord current() const;
    QString currentKey() const;
    void moveTo(int index); // clamped to the list
    void first() { moveTo(0); }
    void last() { moveTo(rowCount() - 1); }
    void next();
    void previous();

    // Row of a code: the exact code first, else the code ignoring case; -1 when absent.
    int findKey(const QString& key) const;
    // The key column by code (ignoring case); any other column: the first row
    // whose text begins with `text`, letter case counting. -1 when absent.
    int findBy(const QString& column, const QString& text) const;
    // Moves to findBy(); stays put and returns false when nothing matches.
    bool locate(const QString& column, const QString& text);

    RegisterMode mode() const { return m_mode; }
    QString modeName() const { return RegisterModeName(m_mode); }
    // Starts an add; returns what the boxes show (defaults, or `shown` kept).
    RegisterRecord beginAdd(const RegisterRecord& shown = {});
    // Starts an add from every box of the current row, read again from the
    // row; an empty record and normal mode when there is no row.
    RegisterRecord beginAddCopy();
    // Starts an edit of the current row; returns the row. False-y (empty) when
    // there is no row, and the mode stays normal.
    RegisterRecord beginEdit();
    QString oldKey() const { return m_oldKey; }

    // The cursor left the code box: refuses a code that another row already
    // has (add mode, or a changed code in edit mode) and blocks the save until
    // a free code is given.
    std::optional<Refusal> checkCode(const QString& code);
    bool saveAllowed() const { return !m_duplicateBlocked; }

    // The items of every drop-down filled from a query, by column: the
    // field's own choices, then the query's first column.
    bool readChoices(QHash<QString, QStringList>* lists, QString* error);
    // The register's rules for leaving a box and for Enter in a box: the boxes
    // to rewrite. Nothing in normal mode, where the boxes are not the user's.
    RegisterRecord boxLeft(const QString& column, const RegisterRecord& boxes) const;
    RegisterRecord enterIn(const QString& column, const RegisterRecord& boxes) const;

    // Runs the checks in order, then inserts or updates by the old code in one
    // transaction, rereads and positions. A refusal or failure keeps the mode.
    RegisterOutcome save(const RegisterRecord& boxes);
    // Back to normal; returns the message to show (may be empty).
    QString cancel();
    // Deletes the current row (after the window asked), rereads and positions.
    RegisterOutcome remove();

    RegisterButtonStates buttons(bool panelOpen = false) const;

private:
    bool duplicateApplies(const QString& code) const;
    // 1 when a row has the code, 0 when none, -1 when the check cannot run.
    int codeExists(const QString& code, QString* error);
    // False with the column of the first number box that does not read as a number.
    bool bindValues(const RegisterRecord& boxes, QVariantMap* binds, QString* badColumn) const;
    QVariant keyValue(const QString& key) const;
    void place(RowAfter where, const QString& savedKey);

    Database& m_db;
    RegisterConfig m_config;
    RegisterStatements m_sql;
    QList<RegisterRecord> m_rows;
    int m_current = -1;
    RegisterMode m_mode = RegisterMode::Normal;
    QString m_oldKey;
    int m_remembered = -1;
    bool m_duplicateBlocked = false;
    int m_sortChoice = 0;
};

} // namespace velmora
