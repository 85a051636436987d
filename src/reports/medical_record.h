#pragma once

#include "print/report_document.h"

#include <QList>
#include <QString>

namespace velmora {

class Database;

// An animal of the register as the record search lists it.
struct RegisteredAnimal {
    QString custNo;
    QString custName;
    QString custOwner;
};

// What the record search lists by and sorts on.
enum class AnimalSearchKey : quint8 { Code, Name, Owner };

// The animal register sorted by the key's column.
QList<RegisteredAnimal> RegisteredAnimals(Database& db, AnimalSearchKey order,
                                          QString* error = nullptr);
// The key's value of an animal.
QString AnimalKeyValue(const RegisteredAnimal& animal, AnimalSearchKey key);

// A visit as the medical record and the treatment history show it.
struct RecordVisit {
    QString servNo;
    QString servDate;
    QString custNo;
    QString custName;
    QString makerName;
    QString rem;  // diagnosis
    QString rem2; // symptoms, examination and treatment
};

// The treatment visits of one animal, in the order they were entered
// (voucher numbers run with entry).
QList<RecordVisit> AnimalVisits(Database& db, const QString& custNo, QString* error = nullptr);
// The record page's text: each visit's date, diagnosis and treatment notes, then "---จบ---".
QString MedicalRecordText(const QList<RecordVisit>& visits);

// Every ticket recorded under exactly this animal name, visits and counter
// sales alike, in the order they were entered.
QList<RecordVisit> VisitsByAnimalName(Database& db, const QString& custName,
                                      QString* error = nullptr);
// Every ticket, for the "see all" list.
QList<RecordVisit> AllVisits(Database& db, QString* error = nullptr);

// The printed treatment history of the name: a block per visit with its
// symptoms and diagnosis, wrapped to their full length.
ReportDocument TreatmentHistoryDocument(const QString& custName, const QList<RecordVisit>& visits);

} // namespace velmora
