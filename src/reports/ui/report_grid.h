#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace velmora {

// A read-only grid of whole rows with these captions, for the record searches.
QTableWidget* MakeReportGrid(const QString& objectName, const QStringList& captions,
                             QWidget* parent);

} // namespace velmora
