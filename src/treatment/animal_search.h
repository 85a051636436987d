#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// How the animal search page looks an animal up. The fourth choice is
// captioned as an identity number but searches by the owner's name.
enum class AnimalSearchKind { Code, Name, PartOfName, Owner };

// The label over the search box for a kind.
QString AnimalSearchLabel(AnimalSearchKind kind);

struct AnimalRow {
    QString code;  // cust_no
    QString name;  // cust_name
    QString owner; // cust_owner
};

// The animal list of the search page, ordered by the kind's column, and the
// look-ups of its box.
class AnimalSearch {
public:
    explicit AnimalSearch(Database& db) : m_db(db) {}

    // Reads the list again ordered for `kind`; on failure the list is empty.
    bool load(AnimalSearchKind kind, QString* error);
    AnimalSearchKind kind() const { return m_kind; }
    const QList<AnimalRow>& rows() const { return m_rows; }

    // The first row, in list order, whose column of the kind begins with the
    // text (letter case aside); -1 when none does. Part of name looks at names.
    int findBeginning(const QString& text) const;
    // The first row of the animal with exactly that name; -1 when none.
    int findName(const QString& name) const;
    // What a click on a row, or a found row, puts in the box: the code when
    // searching by code, else the animal's name (for the owner search too).
    QString boxText(int row) const;

    // The animal names holding the text anywhere, each once, by name. The
    // text is bound; its "%" and "_" match only themselves.
    bool namesContaining(const QString& text, QStringList* names, QString* error) const;

private:
    Database& m_db;
    AnimalSearchKind m_kind = AnimalSearchKind::Name;
    QList<AnimalRow> m_rows;
};

} // namespace velmora
