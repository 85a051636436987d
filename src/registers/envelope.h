#pragma once

#include "print/report.h"
#include "registers/register_types.h"

namespace velmora {

class Database;

// An addressed envelope: the clinic as sender, a register's row as addressee.
struct EnvelopeData {
    QString senderName;    // kelsys.OF_NAME, trimmed
    QString senderAddress; // OF_ADD1, then OF_ADD2, OF_ADD4, OF_ZIP each after one blank
    QString name;
    QString address1;
    QString address2;
    QString provinceZip; // province + one blank + postcode
};

// Reads the clinic and the register row of `code` again. False with an empty *error
// when the row has gone (nothing to print), with the engine's text on failure.
bool ReadEnvelopeData(Database& db, const RegisterConfig& config, const QString& code,
                      EnvelopeData* data, QString* error);

// One A4 page with 10 mm margins; the addressee's lines wrap within a 100 x
// 60 mm address window as one block.
void BuildEnvelope(Report& report, const EnvelopeData& data);
ReportDocument EnvelopeDocument(const EnvelopeData& data);

} // namespace velmora
