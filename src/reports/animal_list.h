#pragma once

#include "common/export_writer.h"
#include "print/report_document.h"

#include <QList>
#include <QString>

namespace velmora {

class Database;

// An animal of the register as the animal list shows it.
struct ListedAnimal {
    QString custNo;
    QString custName;
    QString custOwner;
    QString custType;
};

// How the animal list finds animals, in the order the window offers them.
enum class AnimalListSearch : quint8 { Name, PartOfName, Code, PartOfCode, Kind, All };

// The register's animals the search finds (the text matches only itself:
// "%" and "_" in it are plain characters), sorted by name or by code.
QList<ListedAnimal> FindAnimals(Database& db, AnimalListSearch search, const QString& text,
                                bool byCode, QString* error = nullptr);

// The printed list, numbered, with the date it was printed.
ReportDocument AnimalListDocument(const QList<ListedAnimal>& animals, const QString& printDate);

// Writes the list as the comma-separated file a spreadsheet opens.
ExportResult ExportAnimals(const QString& path, const QList<ListedAnimal>& animals);

} // namespace velmora
