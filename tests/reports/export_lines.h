#pragma once

#include <QString>
#include <QStringList>

namespace velmora::test {

// An export file read back from code page 874 and split at its CR LFs; a
// single line naming the fault when the file is not that.
QStringList ReadExportLines(const QString& path);

} // namespace velmora::test
