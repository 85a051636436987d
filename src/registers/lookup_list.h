#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace velmora {

class Database;
class ReportRows;

// How a choice of a lookup list selects rows with the user's text.
enum class LookupMatch {
    BeginsWith, // the column begins with the text
    Contains,   // the column holds the text anywhere
    Everything, // every row, whatever the box holds
};

// One column a lookup list reads; shown in its grid when it has a caption.
struct LookupColumn {
    QString name;        // lower case: the table column, or the name of `expression`
    QString caption;     // grid heading; empty keeps the column out of the grid
    QString expression;  // SQL computing the value; empty reads the table column `name`
    bool number = false; // right-aligned and shown with the list's number mask
};

// One item of the choice " ค้นหาโดย ": what the box is titled and how it selects.
struct LookupChoice {
    QString caption; // "1. ชื่อ"
    QString boxTitle; // "ชื่อสินค้า ที่ต้องการค้นหา"
    QString column; // compared with the text, and what a click copies into the box
    LookupMatch match = LookupMatch::BeginsWith;
    // The sort order choosing it brings (an index of the orders); -1 keeps the
    // order as it is.
    int order = -1;
};

// One item of the sort order.
struct LookupOrder {
    QString caption;
    QStringList columns; // the order, first key first
};

// Everything that makes one read-only lookup list: the price list, the barcode
// window, the medical-record search and the animal report are each one of these.
struct LookupListConfig {
    QString table;
    QList<LookupColumn> columns;
    QList<LookupChoice> choices;
    QString choiceTitle = QStringLiteral(" ค้นหาโดย ");
    int initialChoice = 0;
    QList<LookupOrder> orders;
    // Without a title the user is not offered the orders: the choices bring them.
    QString orderTitle;
    int initialOrder = 0;
    // The choice a double-click searches by, with the clicked row's value of its
    // column; -1: a double-click does nothing more than a click.
    int rowChoice = -1;
    QString numberMask = QStringLiteral("##,###,##0.00");

    int columnIndex(const QString& name) const;
    // How many characters the longest value of a column takes: a number as
    // wide as its mask, a text as its table column holds; 0 when unknown.
    int columnChars(int column) const;
};

// A LIKE pattern that finds `text` literally: "%", "_" and the escape
// character in the user's text match only themselves.
QString LikeBeginsWith(const QString& text);
QString LikeContains(const QString& text);

// The statement of one selection and the value it binds.
struct LookupSelection {
    QString sql;
    QString param;   // the compared column's name; empty when nothing is bound
    QString pattern; // the LIKE pattern made from the user's text
};
LookupSelection MakeLookupSelection(const LookupListConfig& config, int choice, int order,
                                    const QString& text);

// The work of a lookup-list window without the window: the choice, the order,
// the rows of the last selection, and what a click or double-click puts in the box.
class LookupList {
public:
    LookupList(Database& db, LookupListConfig config);

    const LookupListConfig& config() const { return m_config; }
    int choice() const { return m_choice; }
    const LookupChoice& chosen() const { return m_config.choices.at(m_choice); }
    void setChoice(int choice);
    int order() const { return m_order; }
    void setOrder(int order);

    // Runs the selection of the current choice and order for the box's text.
    // On failure the rows are gone and *error holds the engine's text.
    bool select(const QString& text, QString* error);

    bool isEmpty() const { return m_rows.isEmpty(); }
    int rowCount() const { return int(m_rows.size()); }
    // `column` indexes config().columns.
    QVariant value(int row, int column) const { return m_rows.at(row).at(column); }
    QVariant value(int row, const QString& column) const;
    // As the grid shows it: numbers through the number mask.
    QString displayText(int row, int column) const;

    // What a click on a row puts in the box: its value of the chosen column.
    // A null text when the choice compares nothing.
    QString clickText(int row) const;
    // What a double-click searches for: the row's value of the row choice's
    // column (select it under config().rowChoice). A null text when the list
    // has no row choice.
    QString rowChoiceText(int row) const;

    // The rows of the selection for a print form, fields named as the columns.
    ReportRows reportRows() const;

private:
    Database& m_db;
    LookupListConfig m_config;
    int m_choice = 0;
    int m_order = 0;
    QList<QVariantList> m_rows;
};

} // namespace velmora
