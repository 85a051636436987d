#pragma once

#include "print/report.h"
#include "registers/register_types.h"

#include <optional>

namespace velmora {

struct Session;

// What an animal's record card prints.
struct RecordCardData {
    QString clinicName;
    QString clinicAddress1;
    QString clinicAddress2;
    QString clinicProvince;
    QString clinicZip;
    QString clinicTel;
    QString clinicFax;
    QString clinicEmail;
    QString code;
    QString name;
    QString birth;
    QString blood;
    QString picturePath; // the animal's picture or the placeholder; empty prints none
};

// The clinic from the session values, the animal from its row.
RecordCardData MakeRecordCardData(const Session& session, const RegisterRecord& animal);

// Layout 1..4 for `sevrsys`.`CARD_TYPE` "0".."3"; 0 for any other value.
int RecordCardLayout(const QString& cardType);
// The two clinic contact lines of a layout (1..4).
QStringList RecordCardContactLines(int layout, const RecordCardData& data);

// A folded card on an A5 sheet: the appointment table on the left half, the
// animal on the right. False, and nothing built, for a card type without a layout.
// Every text keeps to its place on the card face: a long clinic name or
// address prints smaller, a long value is cut with "…".
bool BuildRecordCard(Report& report, const QString& cardType, const RecordCardData& data);
std::optional<ReportDocument> RecordCardDocument(const QString& cardType,
                                                 const RecordCardData& data);

} // namespace velmora
