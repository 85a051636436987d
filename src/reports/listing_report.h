#pragma once

#include "print/report_document.h"
#include "print/report_rows.h"

#include <QList>
#include <QString>

namespace velmora {

// A column of a plain listing: its caption and the field it prints. A column
// without a field prints the line's running number.
struct ListingColumn {
    QString caption;
    QString field;
    double x = 0;
    double width = 0;
};

// How a plain listing frames its lines: the title, a line under it (the
// doctor, the printing date; none when empty), where the page number goes,
// and whether a rule closes the list.
struct ListingFrame {
    QString title;
    QString subtitle;
    bool pageNumberInFooter = false;
    bool closingRule = false;
};

// A Letter portrait listing, one line per row, captions between two rules
// on every page and a rule in the page footer.
ReportDocument ListingDocument(const ListingFrame& frame, const QList<ListingColumn>& columns,
                               const ReportRows& rows);

} // namespace velmora
