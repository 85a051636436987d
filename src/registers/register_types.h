#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace velmora {

// One row of a register as the boxes show it: column name (upper case) -> text.
using RegisterRecord = QHash<QString, QString>;

enum class RegisterMode { Normal, Add, Edit };

// "normal", "add", "edit": the names the windows have always used for their state.
QString RegisterModeName(RegisterMode mode);

// One entry box of a register.
struct RegisterField {
    enum class Kind {
        Text,   // a line edit
        Choice, // an editable drop-down of `choices`
        Hidden, // kept out of sight and untouchable, so it keeps the value it was filled with
    };

    QString column;  // table column, upper case; also the bound value ":p" + lower-case column
    QString id;      // objectName suffix of the box ("Code" -> "codeEdit")
    QString caption; // empty for a second line under the same caption
    QString hint;    // shown beside the box
    bool hintAsTip = false; // the hint shows when the pointer rests on the box
    int limit = 0;          // characters the user may type; 0 = the column's width
    Kind kind = Kind::Text;
    QStringList choices;
    // Written as a number: an empty box becomes `emptyNumber`; without it, an
    // empty or unreadable box fails the save like a refused statement would.
    bool numeric = false;
    std::optional<QString> emptyNumber;
    // The text on add; without it the box is cleared, or keeps the shown row's
    // text when `keepOnAdd`.
    std::optional<QString> addValue;
    bool keepOnAdd = false;
    bool readOnly = false;  // shown but never typed into
    bool trimmed = false;   // stored without the blanks around it
    bool newColumn = false; // the window starts a new column of boxes here
    // Heading of the field's column in the grid of a list register; the caption when empty.
    QString listCaption;
    // A drop-down whose items after `choices` are the first column of this
    // statement, read when the window opens.
    QString choicesQuery;
};

// A plain text box: the common case of every register.
RegisterField TextField(const char* column, const char* id, const QString& caption, int limit,
                        const QString& hint = QString());

// Why a save was refused: the exact message and the box that gets the cursor.
struct Refusal {
    QString message;
    QString focusColumn;
};

// A save check; runs in the order the register lists them, before anything is written.
using RegisterCheck = std::function<std::optional<Refusal>(const RegisterRecord&)>;

// Refuses an empty (or blank) box.
RegisterCheck RequireText(const QString& column, const QString& message);
// Refuses a box whose text is not exactly one of `allowed`.
RegisterCheck RequireOneOf(const QString& column, const QStringList& allowed,
                           const QString& message);
// Refuses a box that ReadNumber cannot read, with IsValidNumber's message.
RegisterCheck RequireNumber(const QString& column);
// Refuses a box whose trimmed text is longer than its column of `table` holds.
RegisterCheck RequireFitsColumn(const QString& table, const QString& column,
                                const QString& message);

// A rule that rewrites boxes of the register when the cursor leaves a box or
// Enter is pressed in one: the boxes to rewrite (column -> text), none when empty.
using BoxAction = std::function<RegisterRecord(RegisterMode, const RegisterRecord& boxes)>;

// A number as a box shows it: plain decimals, no exponent, no trailing zeros
// (100000, 12.5), so that ReadNumber reads it back.
QString NumberText(double value);

// Values bound beside the boxes' own, for the register's `extraColumns`
// (columns the window does not show), by lower-case column name.
using ExtraBinds = std::function<void(RegisterMode, const RegisterRecord&, QVariantMap&)>;

// One way of searching the register: by a column, with the title of the text box.
struct SearchChoice {
    QString caption;  // "รหัส"
    QString column;   // upper case
    QString boxTitle; // "รหัสที่ต้องการค้นหา"
};

// The search panel's list: the register's table read in the chosen column's
// order; "กลับ" goes to the list's current row by code. Without list columns
// the panel is the text box alone: Enter goes straight to the row whose code
// equals the text (ignoring case) or whose chosen column begins with it.
struct SearchConfig {
    QStringList columns;  // columns of the list, upper case; the code first
    QStringList captions; // their headings
    QList<SearchChoice> choices;
    int initialChoice = 0;
    bool isEnabled() const { return !choices.isEmpty(); }
    bool hasList() const { return !columns.isEmpty(); }
};

// The search of a list register: a button over the grid opens a panel with a
// text box and the register's own rows; Enter moves the register to the first
// row whose `column` begins with the text (letter case counts).
struct ListSearchConfig {
    QString buttonCaption; // "ค้นหา"
    QString boxTitle;      // "ข้อมูลที่ต้องการค้นหา"
    QString column;        // upper case
    bool isEnabled() const { return !column.isEmpty(); }
};

// One order the list can be read in.
struct SortChoice {
    QString caption; // "กลุ่มโรค"
    QString column;  // upper case
};

// The addressed envelope of a register's row, read again by its key.
struct EnvelopeSource {
    QString nameColumn;
    QString address1Column;
    QString address2Column;
    QString provinceColumn;
    QString zipColumn;
    bool isEnabled() const { return !nameColumn.isEmpty(); }
};

// Where the register stands after an action.
enum class RowAfter { First, Last, SavedKey, Remembered, Unchanged };

// Everything that makes one register: a later register is mostly its fields and checks.
struct RegisterConfig {
    QString table;
    QString keyColumn;    // upper case: "CUST_NO", or "AUTO" for lists addressed by number
    bool autoKey = false; // rows are addressed by the database's number, never typed
    // The list's order; the key column when empty. Rows that tie are in key order.
    QString listOrder;
    // The switch "  จัดเรียงโดย  " over the list; the first choice is the opening
    // order when `listOrder` is empty. Empty: the list has the one order of `listOrder`.
    QList<SortChoice> sortChoices;
    // Typed codes are kept unique (ignoring letter case); lists addressed by
    // number have no code to check.
    bool uniqueKey = true;
    QString duplicateMessage = QStringLiteral("รหัสข้อมูลซ้ำ ...");
    QString duplicateEditMessage = QStringLiteral("รหัสข้อมูลซ้ำ ...");
    QList<RegisterField> fields;
    // Enter in a box moves to the box named here; kSaveTarget means the save button.
    QHash<QString, QString> enterNext;
    QList<RegisterCheck> checks;
    QStringList extraColumns; // written from `extraBinds`, upper case
    ExtraBinds extraBinds;
    QString failureMessage = QStringLiteral("ขณะนี้ ไม่สามารถบันทึกข้อมูลได้ ");
    QString cancelMessage = QStringLiteral("ข้อมูล ถูกยกเลิก... ");
    QString deleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
    RowAfter openAt = RowAfter::First;
    RowAfter afterAdd = RowAfter::SavedKey;
    // The edited row, wherever its new code sorts; Remembered stays at its old place.
    RowAfter afterEdit = RowAfter::SavedKey;
    RowAfter afterCancel = RowAfter::Last;
    RowAfter afterDelete = RowAfter::Last;
    // Boxes show the current row while browsing; a single-text list shows its
    // rows in a grid and fills its box only for an edit.
    bool boxesFollowRow = true;
    // "เพิ่ม Copy ข้อมูล": an add that starts from every box of the shown row.
    bool addAsCopy = false;
    // Rules by the box they belong to: when the cursor leaves it in add or
    // edit mode, and on Enter in it before the cursor moves on.
    QHash<QString, BoxAction> onLeave;
    QHash<QString, BoxAction> onEnter;
    SearchConfig search;
    ListSearchConfig listSearch;
    EnvelopeSource envelope;

    static inline const QString kSaveTarget = QStringLiteral("@save");

    const RegisterField* field(const QString& column) const;
    // The characters a box takes: the register's limit, never more than the column holds.
    int entryLimit(const RegisterField& field) const;
};

// A list of single texts addressed by number (kinds, usage texts): a grid of
// its rows over one box, ordered by the text; an empty box is refused with
// "ยังไม่มีข้อมูล...", Enter in the box moves to save, a new row is shown last.
RegisterConfig SingleTextListConfig(const QString& table, const QString& column, const char* id,
                                    const QString& caption);

// The statements that follow from a register's table, key and fields. Every
// value is bound under its lower-case column name; the update finds its row by
// "old_" + key (the code as it was read), so the code itself can change.
struct RegisterStatements {
    QString list;      // every row, in the register's order
    QString duplicate; // another row whose code equals :key ignoring letter case
    QString rowByKey;  // one row by :key
    QString insert;
    QString update;
    QString remove;
    QString keyParam; // "cust_no", "auto"
    QString oldKeyParam;

    static RegisterStatements derive(const RegisterConfig& config);
    // The search list of one choice.
    static QString searchList(const RegisterConfig& config, const SearchChoice& choice);
};

// Headings of a list register's grid, one per field.
QStringList ListCaptions(const RegisterConfig& config);

// Enter order: each column moves to the next one, the last to `last`
// (a column, or RegisterConfig::kSaveTarget).
QHash<QString, QString> EnterChain(const QStringList& columns, const QString& last);

} // namespace velmora
