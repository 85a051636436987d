/*
 * Keeps a register's rows in memory as column-to-text records and tracks the current index through
 * the normal, add and edit modes. beginAdd, beginAddCopy or beginEdit set the mode and remember
 * the starting row, and checkCode may block Save while a typed code is taken. save runs the
 * configured checks and binds the boxes, then checks for duplicates and writes inside one write
 * transaction, rereads the list and places the cursor by the config's RowAfter rule. m_sql is
 * derived again from m_config whenever the list order changes, and every reread tries to stay on
 * the same key.
 */
#include "registers/register_editor.h"

#include "common/thai_text.h"
#include "data/database.h"

#include <QSqlRecord>

namespace velmora {

namespace {

// Empty boxes are stored as empty text, never NULL, so "= ''" finds them.
QString storedText(const QString& text) {
    // Only a null text is replaced, since isNull and not isEmpty is tested; a non-null text, empty
    // or not, passes unchanged.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace

// m_sql can be derived from m_config here because the header declares m_config before m_sql, and
// members are initialised in declaration order, after the move.
RegisterEditor::RegisterEditor(Database& db, RegisterConfig config)
    : m_db(db), m_config(std::move(config)), m_sql(RegisterStatements::derive(m_config)) {}

bool RegisterEditor::sortBy(int choice, QString* error) {
    if (m_mode != RegisterMode::Normal || choice < 0 || choice >= m_config.sortChoices.size())
        return false;
    // Only listOrder changes before the statements are derived again; derive adds the key column
    // as a tie-breaker, so rows that tie on the chosen column still come back in one order.
    m_sortChoice = choice;
    m_config.listOrder = m_config.sortChoices.at(choice).column;
    m_sql = RegisterStatements::derive(m_config);
    return reload(error);
}

bool RegisterEditor::open(QString* error) {
    // Resetting first makes reload keep no key from an earlier list: currentKey is empty, keptRow
    // is -1, and moveTo(-1) clamps to row 0 before openAt is applied.
    m_current = -1;
    if (!reload(error))
        return false;
    place(m_config.openAt, QString());
    return true;
}

bool RegisterEditor::reload(QString* error) {
    // Both are taken before the read because m_rows is replaced; the key is tried first, and the
    // index is the fallback.
    const QString keptKey = currentKey();
    const int keptRow = m_current;
    Query q(m_db, m_sql.list);
    if (!q.exec()) {
        *error = q.errorWithSql();
        return false;
    }
    QList<RegisterRecord> rows;
    while (q.next()) {
        const QSqlRecord rec = q.raw().record();
        RegisterRecord r;
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant value = q.value(i);
            // Column names are upper-cased so records are keyed the same way whatever case the
            // driver reports. Doubles go through NumberText so 100000 reads back as "100000"
            // rather than exponent form, and any other value becomes text, with a NULL stored as
            // empty text.
            r.insert(rec.fieldName(i).toUpper(), value.typeId() == QMetaType::Double
                                                     ? NumberText(value.toDouble())
                                                     : storedText(value.toString()));
        }
        rows.append(r);
    }
    // The rows are swapped only after the read, so a failed exec returns with the old rows and
    // position untouched.
    m_rows = rows;
    // Example: on row 5 with code "B7", if "B7" is now at row 3 the cursor goes to 3; if it is
    // gone, row 5 is clamped to the new list, e.g. row 4 of five rows.
    const int again = keptKey.isEmpty() ? -1 : findKey(keptKey);
    m_current = -1;
    moveTo(again >= 0 ? again : keptRow);
    return true;
}

RegisterRecord RegisterEditor::current() const {
    return hasRow() ? m_rows.at(m_current) : RegisterRecord();
}

QString RegisterEditor::currentKey() const {
    return hasRow() ? m_rows.at(m_current).value(m_config.keyColumn) : QString();
}

// Any index, even -1 or one past the end, lands on a real row when there is one: in a five-row
// list qBound(0, 7, 4) gives 4.
void RegisterEditor::moveTo(int index) {
    if (m_rows.isEmpty()) {
        m_current = -1;
        return;
    }
    m_current = qBound(0, index, rowCount() - 1);
}

// At the ends moveTo clamps, so next on the last row and previous on the first stay where they
// are.
void RegisterEditor::next() {
    if (hasRow())
        moveTo(m_current + 1);
}

void RegisterEditor::previous() {
    if (hasRow())
        moveTo(m_current - 1);
}

// Two passes so an exact match wins over a case-insensitive one: with rows "a1" then "A1", the key
// "A1" finds its own row, not the first.
int RegisterEditor::findKey(const QString& key) const {
    const QString& column = m_config.keyColumn;
    for (int i = 0; i < rowCount(); ++i)
        if (m_rows.at(i).value(column) == key)
            return i;
    for (int i = 0; i < rowCount(); ++i)
        if (m_rows.at(i).value(column).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Only the key column ignores case. A prefix search on any other column is case-sensitive and
// returns the first match in list order, so the sort choice decides which of several matches is
// found.
int RegisterEditor::findBy(const QString& column, const QString& text) const {
    if (column == m_config.keyColumn)
        return findKey(text);
    for (int i = 0; i < rowCount(); ++i)
        if (m_rows.at(i).value(column).startsWith(text, Qt::CaseSensitive))
            return i;
    return -1;
}

bool RegisterEditor::locate(const QString& column, const QString& text) {
    const int found = findBy(column, text);
    if (found < 0)
        return false;
    moveTo(found);
    return true;
}

// Remembers the current row for a Remembered placement after save or cancel, and clears m_oldKey,
// which tells the duplicate check that there is no own row to leave out. A field's box is its
// addValue when set, else the shown text when keepOnAdd, else empty.
RegisterRecord RegisterEditor::beginAdd(const RegisterRecord& shown) {
    m_mode = RegisterMode::Add;
    m_remembered = m_current;
    m_oldKey.clear();
    m_duplicateBlocked = false;
    RegisterRecord boxes;
    for (const RegisterField& f : m_config.fields) {
        if (f.addValue)
            boxes.insert(f.column, *f.addValue);
        else
            boxes.insert(f.column, f.keepOnAdd ? shown.value(f.column) : QString());
    }
    return boxes;
}

// The row is read before beginAdd, whose defaults are then discarded. Every field takes the row's
// text, the key included, so a register with unique typed codes refuses the copy on save unless
// the code is changed.
RegisterRecord RegisterEditor::beginAddCopy() {
    if (!hasRow())
        return {};
    const RegisterRecord row = current();
    beginAdd();
    RegisterRecord boxes;
    for (const RegisterField& f : m_config.fields)
        boxes.insert(f.column, row.value(f.column));
    return boxes;
}

// m_oldKey keeps the code as it was, so the update can address the row by it after the code box
// changes, and the duplicate query can leave this row out.
RegisterRecord RegisterEditor::beginEdit() {
    if (!hasRow())
        return {};
    m_mode = RegisterMode::Edit;
    m_remembered = m_current;
    m_oldKey = currentKey();
    m_duplicateBlocked = false;
    return current();
}

// Registers without unique keys, or with numbered keys, are never checked.
bool RegisterEditor::duplicateApplies(const QString& code) const {
    if (!m_config.uniqueKey || m_config.autoKey)
        return false;
    if (m_mode == RegisterMode::Add)
        return true;
    // An edit that keeps its code finds only itself.
    return m_mode == RegisterMode::Edit && code.trimmed() != m_oldKey;
}

// Runs the duplicate statement with the trimmed code; any returned row counts as a match.
int RegisterEditor::codeExists(const QString& code, QString* error) {
    Query q(m_db, m_sql.duplicate);
    q.bind(m_sql.keyParam, code.trimmed());
    // An add has no row of its own to leave out: "" (never NULL, which would
    // make the comparison unknown and hide every duplicate).
    q.bind(m_sql.oldKeyParam, storedText(m_mode == RegisterMode::Edit ? m_oldKey : QString()));
    if (!q.exec()) {
        *error = q.errorWithSql();
        return -1;
    }
    return q.next() ? 1 : 0;
}

std::optional<Refusal> RegisterEditor::checkCode(const QString& code) {
    if (!duplicateApplies(code)) {
        m_duplicateBlocked = false;
        return std::nullopt;
    }
    QString error;
    // A check that cannot run blocks nothing here: the save checks again and
    // reports the failure.
    m_duplicateBlocked = codeExists(code, &error) == 1;
    if (!m_duplicateBlocked)
        return std::nullopt;
    // The refusal points the cursor at the key box, and m_duplicateBlocked keeps Save off through
    // buttons() until a later check clears it.
    const QString message =
        m_mode == RegisterMode::Add ? m_config.duplicateMessage : m_config.duplicateEditMessage;
    return Refusal{message, m_config.keyColumn};
}

// Stops at the first query that fails, leaving in lists the columns read so far. Fields without a
// choicesQuery get no entry in the map.
bool RegisterEditor::readChoices(QHash<QString, QStringList>* lists, QString* error) {
    for (const RegisterField& f : m_config.fields) {
        if (f.choicesQuery.isEmpty())
            continue;
        Query q(m_db, f.choicesQuery);
        if (!q.exec()) {
            *error = q.errorWithSql();
            return false;
        }
        QStringList items = f.choices;
        while (q.next())
            items << q.value(0).toString();
        lists->insert(f.column, items);
    }
    return true;
}

RegisterRecord RegisterEditor::boxLeft(const QString& column, const RegisterRecord& boxes) const {
    // A column without a rule gives an empty BoxAction from QHash::value, which tests false, so
    // the caller gets an empty record and rewrites nothing.
    const BoxAction action = m_config.onLeave.value(column);
    return action && m_mode != RegisterMode::Normal ? action(m_mode, boxes) : RegisterRecord();
}

RegisterRecord RegisterEditor::enterIn(const QString& column, const RegisterRecord& boxes) const {
    const BoxAction action = m_config.onEnter.value(column);
    return action && m_mode != RegisterMode::Normal ? action(m_mode, boxes) : RegisterRecord();
}

// Numbered keys are bound as integers so they compare against the numeric key column; typed codes
// are bound as non-null text.
QVariant RegisterEditor::keyValue(const QString& key) const {
    if (m_config.autoKey)
        return key.toLongLong();
    return storedText(key);
}

// Parameter names are the lower-cased column names, the same ":column" placeholders
// RegisterStatements::derive writes. A numeric box that is empty after trimming takes the field's
// emptyNumber text when one is set before ReadNumber reads it; e.g. "" with emptyNumber "0" binds
// 0.0. extraBinds runs last and sees every bind already made.
bool RegisterEditor::bindValues(const RegisterRecord& boxes, QVariantMap* binds,
                                QString* badColumn) const {
    for (const RegisterField& f : m_config.fields) {
        const QString param = f.column.toLower();
        QString text = boxes.value(f.column);
        // A code is found again by what a user types: blanks around it would
        // make a second "A001" that no search reaches.
        if (f.column == m_config.keyColumn || f.trimmed)
            text = text.trimmed();
        if (!f.numeric) {
            binds->insert(param, storedText(text));
            continue;
        }
        QString number = text.trimmed();
        if (number.isEmpty() && f.emptyNumber)
            number = *f.emptyNumber;
        const std::optional<double> value = ReadNumber(number);
        if (!value) {
            *badColumn = f.column;
            return false;
        }
        binds->insert(param, *value);
    }
    if (m_config.extraBinds)
        m_config.extraBinds(m_mode, boxes, *binds);
    return true;
}

RegisterOutcome RegisterEditor::save(const RegisterRecord& boxes) {
    RegisterOutcome out;
    if (m_mode == RegisterMode::Normal)
        return out;
    // Checks run in config order and the first refusal ends the save, so that order decides which
    // message is shown and which box gets the cursor.
    for (const RegisterCheck& check : m_config.checks) {
        if (const std::optional<Refusal> refusal = check(boxes)) {
            out.message = refusal->message;
            out.focusColumn = refusal->focusColumn;
            return out;
        }
    }
    // Trimmed as bindValues trims the key, so the duplicate check and the later positioning use
    // the code that is written.
    const QString key = boxes.value(m_config.keyColumn).trimmed();
    QVariantMap binds;
    if (!bindValues(boxes, &binds, &out.focusColumn)) {
        // Refused before anything is written; the cursor goes to the box.
        out.message = m_config.failureMessage;
        return out;
    }

    // The check and the write share one write-locked transaction, so two
    // computers cannot add the same code at once.
    Transaction tx(m_db, Transaction::Kind::Write);
    if (!tx.ok()) {
        out.message = m_config.failureMessage;
        out.detail = tx.error();
        out.failure = m_db.lastFailure();
        return out;
    }
    // The code is checked again under the lock, because checkCode ran earlier and another computer
    // may have saved the same code since.
    if (duplicateApplies(key)) {
        const int exists = codeExists(key, &out.detail);
        if (exists != 0) {
            if (exists < 0)
                out.failure = m_db.lastFailure();
            // Only a found duplicate blocks Save; a check that could not run clears the block so
            // the user can try again.
            m_duplicateBlocked = exists == 1;
            out.message = exists < 0                    ? m_config.failureMessage
                          : m_mode == RegisterMode::Add ? m_config.duplicateMessage
                                                        : m_config.duplicateEditMessage;
            out.focusColumn = exists < 0 ? QString() : m_config.keyColumn;
            return out;
        }
    }
    const bool adding = m_mode == RegisterMode::Add;
    Query write(m_db, adding ? m_sql.insert : m_sql.update);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        write.bind(it.key(), it.value());
    // An update finds its row by the code it had before the edit, bound as a number for numbered
    // registers, so a changed code is written onto that row.
    if (!adding)
        write.bind(m_sql.oldKeyParam, keyValue(m_oldKey));
    if (!write.exec()) {
        out.message = m_config.failureMessage;
        out.detail = write.errorWithSql();
        out.failure = m_db.lastFailure();
        return out;
    }
    // Another computer deleted the row meanwhile: nothing was saved.
    if (!adding && write.rowsAffected() < 1) {
        out.message = m_config.failureMessage;
        return out;
    }
    if (!tx.commit()) {
        out.message = m_config.failureMessage;
        out.detail = tx.error();
        out.failure = m_db.lastFailure();
        return out;
    }

    // Written: the window leaves add or edit whatever the reread does, so a
    // second click cannot write the row twice.
    out.done = true;
    m_mode = RegisterMode::Normal;
    m_duplicateBlocked = false;
    QString error;
    if (!reload(&error)) {
        out.message = m_config.failureMessage;
        out.detail = error;
        out.failure = m_db.lastFailure();
        return out;
    }
    // A list addressed by number keeps its number through an edit.
    const QString savedKey = !adding && m_config.autoKey ? m_oldKey : key;
    place(adding ? m_config.afterAdd : m_config.afterEdit, savedKey);
    return out;
}

// m_remembered is left as set by beginAdd or beginEdit, so an afterCancel of Remembered returns to
// the row the add or edit started from.
QString RegisterEditor::cancel() {
    if (m_mode == RegisterMode::Normal)
        return QString();
    m_mode = RegisterMode::Normal;
    m_duplicateBlocked = false;
    m_oldKey.clear();
    place(m_config.afterCancel, QString());
    return m_config.cancelMessage;
}

RegisterOutcome RegisterEditor::remove() {
    RegisterOutcome out;
    if (m_mode != RegisterMode::Normal || !hasRow())
        return out;
    Query q(m_db, m_sql.remove);
    // Bound through keyValue, so a numbered register deletes by number and a typed code by its
    // text.
    q.bind(m_sql.keyParam, keyValue(currentKey()));
    if (!q.exec()) {
        out.message = m_config.failureMessage;
        out.detail = q.errorWithSql();
        out.failure = m_db.lastFailure();
        return out;
    }
    // Another computer deleted the row meanwhile: say so, and show the list as it is now.
    out.done = q.rowsAffected() > 0;
    if (!out.done)
        out.message = m_config.failureMessage;
    QString error;
    if (!reload(&error)) {
        out.message = m_config.failureMessage;
        out.detail = error;
        out.failure = m_db.lastFailure();
        return out;
    }
    // Placement runs even when nothing was deleted, since the reread list may differ from the one
    // shown.
    place(m_config.afterDelete, QString());
    return out;
}

// SavedKey falls back to the row reload already chose when the key is not found. Remembered is
// clamped by moveTo, so a remembered row past the end of a shorter list becomes the last row.
void RegisterEditor::place(RowAfter where, const QString& savedKey) {
    switch (where) {
    case RowAfter::First:
        first();
        break;
    case RowAfter::Last:
        last();
        break;
    case RowAfter::SavedKey: {
        const int found = findKey(savedKey);
        moveTo(found >= 0 ? found : m_current);
        break;
    }
    case RowAfter::Remembered:
        moveTo(m_remembered);
        break;
    case RowAfter::Unchanged:
        moveTo(m_current);
        break;
    }
}

// An open panel turns off every button. Boxes stay writable in add or edit mode even then, while
// Save, Cancel and pick wait for the panel to close.
RegisterButtonStates RegisterEditor::buttons(bool panelOpen) const {
    RegisterButtonStates b;
    const bool editing = m_mode != RegisterMode::Normal;
    const bool browsing = !editing && !panelOpen;
    b.add = browsing;
    b.copy = browsing && hasRow() && m_config.addAsCopy;
    b.edit = browsing && hasRow();
    b.remove = browsing && hasRow();
    b.refresh = browsing;
    b.close = browsing;
    b.print = browsing && hasRow();
    b.search = browsing;
    b.navigation = browsing && hasRow();
    b.cancel = editing && !panelOpen;
    b.save = editing && !panelOpen && saveAllowed();
    b.pick = editing && !panelOpen;
    b.boxesWritable = editing;
    return b;
}

} // namespace velmora
