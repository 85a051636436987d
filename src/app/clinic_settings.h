#pragma once

#include "data/failure_kind.h"

#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// A save of the profile or the settings: done, or the Thai text to show.
struct SettingsSaveResult {
    enum class Status { Saved, Refused, Failed };
    Status status = Status::Failed;
    QString message;
    QString field;     // the refused value's member name ("prefix3", "voucherTop"), for the cursor
    DbFailure failure; // how a statement failed; `message` is then the lock text
    bool ok() const { return status == Status::Saved; }
};

// ---- Clinic profile (kelsys) ----

struct ClinicProfile {
    QString ofNo; // branch code, written back as read
    QString name;
    QString taxId;
    QString address1;
    QString address2;
    QString province;
    QString zip;
    QString tel;
    QString fax;
    QString email;
};

bool LoadClinicProfile(Database& db, ClinicProfile* profile, QString* error);
// Updates the row whose OF_NO is `oldOfNo`. The name is stored trimmed, every
// other box as typed. An empty name is refused with "ไม่มีข้อมูลรหัส ... ".
SettingsSaveResult SaveClinicProfile(Database& db, const QString& oldOfNo,
                                     const ClinicProfile& profile);

// ---- Working settings (sevrsys, its copies in kelsys, app_appointment.txt) ----

// Captions of the choice lists, in list order (the stored value is the position).
QStringList TaxSystemChoices();
QStringList SaleVoucherLayouts();      // PAPER 0..6
QStringList TreatmentVoucherLayouts(); // PAPER1 0..5
QStringList VoucherPaperChoices();     // BLANK
QStringList LogoChoices();             // LOGO
QStringList RecordCardChoices();       // CARD_TYPE
QStringList AppointmentCardChoices();  // app_appointment.txt

struct WorkingSettings {
    QString servNo; // key of the sevrsys row as read
    int taxSystem = 0;
    int saleLayout = 0;
    int treatmentLayout = 0;
    QString category; // CATAGORY, never shown, written back as read
    int recordCard = 0;
    int appointmentCard = 0;
    int blank = 0;
    int logo = 0;
    QString remark2; // never shown, written back as read
    QString prefix1, prefix2, prefix3, prefix4;
    QString kelsysPrefix1, kelsysPrefix2; // written back to kelsys as read
    QString treatmentTitle;               // LINE2
    QString saleTitle;                    // LINE3
    // Margins as the boxes hold them; converted on saving.
    QString voucherTop, voucherLeft, labelTop, labelLeft;
    int comPort = 0;
};

// The appointment-card layout in app_appointment.txt: the digit on its first
// line, or 0 when the file is missing, unreadable or holds no layout number.
int ReadAppointmentCard(const QString& path);

// Reads both rows and app_appointment.txt. A stored value outside its list
// shows the first choice.
bool LoadWorkingSettings(Database& db, const QString& appointmentFile, WorkingSettings* settings,
                         QString* error);

// Checks the prefixes (4 characters once trimmed) and the margins (numbers
// 0 to 20) before anything is written; then updates sevrsys and the copies in
// kelsys in one transaction and replaces app_appointment.txt.
SettingsSaveResult SaveWorkingSettings(Database& db, const QString& appointmentFile,
                                       const WorkingSettings& settings);

} // namespace velmora
