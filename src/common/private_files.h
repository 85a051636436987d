#pragma once

#include <QFileDevice>
#include <QString>

namespace velmora {

// What the program's own files and folders allow: their owner and group read
// and write (0660, folders 0770), others nothing. The clinic's computers share
// the data folder through a group; a patient's data is no one else's.
constexpr QFileDevice::Permissions kPrivateFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
constexpr QFileDevice::Permissions kPrivateFolderPermissions =
    kPrivateFilePermissions | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup;

// Gives the file or folder at `path` those permissions.
bool MakePrivate(const QString& path);

// ".<computer>.part": the ending of a file being written before it replaces
// its target. Fixed per computer, so a killed run's leftover is found and
// removed by the next, and computers sharing a folder never share one.
QString PartFileEnding();

} // namespace velmora
