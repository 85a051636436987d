#pragma once

#include <QList>
#include <QString>

namespace velmora {

class Database;

struct Disease {
    QString name;  // sickness
    QString group; // sick_group
};

// Every disease of the register, ordered by name.
bool ReadDiseases(Database& db, QList<Disease>* diseases, QString* error);

// The first disease, in list order, whose name begins with the text; -1 when none.
int FindDisease(const QList<Disease>& diseases, const QString& text);

} // namespace velmora
