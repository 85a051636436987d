#include "labels/label_job.h"

#include "common/thai_text.h"

namespace velmora {

QString LabelCodeMessage(Symbology symbology, const QString& code) {
    if (symbology == Symbology::Ean13) {
        if (code.size() != 13)
            return kEan13LengthMessage;
    } else if (code.isEmpty() || code.size() > 12 || code.size() % 2 != 0) {
        return kCode128LengthMessage;
    }
    // Letters in an EAN-13, a wrong check digit, Thai in a Code 128: the
    // bars would not carry the code, so nothing prints.
    return Barcode::encode(symbology, code).error();
}

bool ReadLabelMargins(const QString& top, const QString& left, LabelJob* job, QString* message) {
    const std::optional<double> topMm = ReadNumber(top.trimmed());
    if (!topMm || *topMm < 0) {
        *message = kTopMarginMessage;
        return false;
    }
    const std::optional<double> leftMm = ReadNumber(left.trimmed());
    if (!leftMm || *leftMm < 0) {
        *message = kLeftMarginMessage;
        return false;
    }
    job->topMm = *topMm;
    job->leftMm = *leftMm;
    return true;
}

} // namespace velmora
