/*
 * Sets umask 007 on Unix; elsewhere the call does nothing.
 */
#include "app/file_mode.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace velmora {

void MakeNewFilesPrivate() {
#ifdef Q_OS_UNIX
    ::umask(007);
#endif
}

} // namespace velmora
