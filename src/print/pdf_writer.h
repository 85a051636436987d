#pragma once

#include "print/report_document.h"

#include <QString>

namespace velmora {

// Writes the document to a PDF file with its fonts embedded. Writes through a
// temporary file, so a failure leaves no half-written PDF. Returns false with a
// Thai message for the user in *error when the document is invalid or the file
// cannot be written.
bool WriteReportPdf(const ReportDocument& document, const QString& path, QString* error = nullptr);

} // namespace velmora
