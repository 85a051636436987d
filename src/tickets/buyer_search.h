#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// One choice of a buyer search's " ค้นหาโดย ": which list column it orders by
// and looks the typed text up in, and which column a found or clicked row
// puts in the box. Columns count from 0: code, name, the third.
struct BuyerSearchKind {
    QString caption;
    QString label; // over the search box
    QString objectName;
    int column = 1;
    int boxColumn = 1;
    // Part of a name: a second list of the names holding the text anywhere.
    bool partOfName = false;
};

// What the ticket's buyer is looked up in: the visit's animals or the
// counter sale's customers.
struct BuyerSearchConfig {
    QString table;              // never the user's text
    QStringList columns;        // code, name and a third column of the table
    QStringList columnCaptions; // the list's captions
    QList<BuyerSearchKind> kinds;
    // Widget names begin with it: "animal" gives animalSearchPage, animalsTable.
    QString objectPrefix;
    // Opening the page puts the first row's value in the box rather than
    // leaving it empty.
    bool fillBoxOnStart = false;
};

// A buyer search over `table` (code, name and `thirdColumn`) by code, by
// name and by part of the name, as every ticket window looks its buyer up,
// and a fourth way of the window's own. Widget names begin with `objectPrefix`.
BuyerSearchConfig MakeBuyerSearchConfig(const QString& table, const QString& objectPrefix,
                                        const QString& thirdColumn,
                                        const QStringList& columnCaptions,
                                        const BuyerSearchKind& fourth);

// One row of the list: the config's three columns.
struct BuyerRow {
    QString code;
    QString name;
    QString third;

    const QString& column(int column) const;
};

// The list of a buyer search page, ordered by the kind's column, and the
// look-ups of its box.
class BuyerSearch {
public:
    BuyerSearch(Database& db, BuyerSearchConfig config);

    const BuyerSearchConfig& config() const { return m_config; }

    // Reads the list again ordered for the kind (an index into the config's
    // kinds); on failure the list is empty.
    bool load(int kind, QString* error);
    int kindIndex() const { return m_kind; }
    const BuyerSearchKind& kind() const { return m_config.kinds.at(m_kind); }
    const QList<BuyerRow>& rows() const { return m_rows; }

    // The first row, in list order, whose column of the kind begins with the
    // text (letter case aside); -1 when none does.
    int findBeginning(const QString& text) const;
    // The first row of the buyer with exactly that name; -1 when none.
    int findName(const QString& name) const;
    // What a click on a row, or a found row, puts in the box.
    QString boxText(int row) const;

    // The names holding the text anywhere, each once, by name. The text is
    // bound; its "%" and "_" match only themselves.
    bool namesContaining(const QString& text, QStringList* names, QString* error) const;

private:
    Database& m_db;
    BuyerSearchConfig m_config;
    int m_kind = 0;
    QList<BuyerRow> m_rows;
};

} // namespace velmora
