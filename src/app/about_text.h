#pragma once

#include <QString>

namespace velmora {

// The name of the text the About window shows, kept in the program's working folder.
inline QString AboutTextFileName() {
    return QStringLiteral("Velmora20LC.txt");
}

// The text of Velmora20LC.txt in `workingFolder`: UTF-8, or code page 874 as
// older installations wrote it; empty when the file is missing or unreadable.
QString ReadAboutText(const QString& workingFolder);

} // namespace velmora
