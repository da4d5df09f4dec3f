#pragma once

#include <QIcon>

namespace fd {

// The program's icon in every size the package installs.
QIcon ProgramIcon();

// Gives the program its icon once its first window is on screen: reading every picture before
// would hold up that window's first frame.
void SetProgramIconAfterFirstFrame();

}  // namespace fd
