#pragma once

#include "tickets/voucher_number.h"

#include "print/report.h"

#include <QString>

namespace velmora {

class Database;
struct Session;

// What an appointment card prints: the clinic's profile and the visit's row.
struct AppointmentCardData {
    // kelsys
    QString clinicName;
    QString clinicAddress; // of_add1, of_add2, of_add4, of_zip, each trimmed and spaced
    QString clinicContact; // "Tel. ..", " Fax. ..", " Email : ..", each when there is one
    QString clinicTaxId;
    bool prePrinted = false; // LINE1 "0": the card's captions and frames are printed on it
    QString logoPath;        // logo.bmp when LINE4 is not "0"; empty prints none
    double topMm = 0;        // PRN_TOP
    double leftMm = 0;       // PRN_LEFT
    // The visit
    QString number; // the voucher number, dashed: "VS01-1-000042"
    QString visitDate;
    QString animalName;
    QString owner;
    QString ownerAddress; // the animal's address lines, empty ones left out
    QString doctor;
    QString appDate;
    QString appTime;
    QString appFor;
};

// Reads the clinic and the visit of that number. False with an empty *error
// when the visit is not there (nothing to print), with the engine's text when
// a read fails.
bool ReadAppointmentCard(Database& db, const Session& session, const QString& servNo,
                         AppointmentCardData* data, QString* error);

// Both cards print on a page of 8.5 x 5.5 inches: top and left margins from
// the clinic's settings, the bottom margin 22 mm less the top. The narrow
// card is one column about 60 mm wide; the wide card takes the page. On
// pre-printed stationery only the title, the clinic's heading and the data
// print (and the wide card's signature captions).
void BuildNarrowAppointmentCard(Report& report, const AppointmentCardData& data);
void BuildWideAppointmentCard(Report& report, const AppointmentCardData& data);
ReportDocument AppointmentCardDocument(const AppointmentCardData& data, bool wide);

} // namespace velmora
