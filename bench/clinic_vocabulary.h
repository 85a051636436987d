#pragma once

#include "product_catalogue.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace velmora {

// A sub-district with its district, province and postcode.
struct Area {
    QString line2; // "ต.สุเทพ อ.เมืองเชียงใหม่"
    QString province;
    QString zip;
    double weight; // how many of the clinic's clients live there
};

struct AnimalKind {
    QString name;
    Species species;
    double share;
    double minWeight, maxWeight; // kg
    int lifeYears;
};

// A doctor or an employee, with the years (from the first year of the
// records) in which they worked at the clinic.
struct StaffMember {
    QString code;
    QString name;
    QString licence; // doctors only
    double commission;
    double salary;
    int firstYear;
    int lastYear;
};

struct Supplier {
    QString code;
    QString name;
    QList<DrugKind> kinds; // what it delivers
    QString term;
    double discount;
};

// A group of diseases and how the visits of that group go: what the owner
// reports, what the doctor finds and does, which fees and drugs the lines
// carry, and when the animal is asked back.
struct DiseaseGroup {
    QString code;
    double share; // of all visits
    QStringList diseases;
    QStringList complaints;
    QStringList diagnoses;
    QStringList treatments;
    QList<QPair<DrugKind, double>> drugKinds;
    QList<QPair<QString, double>> fees; // fee base name, chance per visit
    int minDrugLines;
    int maxDrugLines;
    double appointmentChance;
    QList<int> appointmentDays;
    QStringList appointmentPurposes;
    double labChance;
    QStringList labTests; // purposes of the tests a doctor orders for this group
};

struct LabValue {
    QString label;
    double low, high; // plausible range
    int decimals;
    QString unit;
};

// A laboratory test: its purpose, the values it measures and what the
// examiner may find.
struct LabTest {
    QString purpose;
    QList<LabValue> values;
    QStringList findings;
};

struct ClinicProfile {
    QString name, address1, address2, province, zip, taxId, tel, fax, email;
};

// The Thai words the generated clinic is made of: plain data that the
// generator draws from with its own seeded random numbers.
struct ClinicVocabulary {
    QStringList maleNames;
    QStringList femaleNames;
    QStringList surnames;
    QStringList shopWords;
    QStringList roads;
    QList<Area> areas;
    QList<Area> businessAreas; // where the suppliers are
    QList<AnimalKind> animalKinds;
    QStringList dogNames;
    QStringList catNames;
    QStringList allergies;
    QStringList bloodGroupsDog;
    QStringList bloodGroupsCat;
    QList<StaffMember> doctors;
    QList<StaffMember> employees;
    QList<Supplier> suppliers;
    QList<DiseaseGroup> diseaseGroups;
    QList<LabTest> labTests;
    QStringList appointmentTimes;
    ClinicProfile clinic;
};

const ClinicVocabulary& Vocabulary();

} // namespace velmora
