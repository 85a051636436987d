#pragma once

namespace velmora {

// Files and folders this process makes from now on are its owner's and
// group's alone (umask 007), as the clinic's computers share through a group.
void MakeNewFilesPrivate();

} // namespace velmora
