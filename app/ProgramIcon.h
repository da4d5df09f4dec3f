#pragma once

#include <QIcon>

namespace fd {

// The program's icon in every size the package installs.
QIcon ProgramIcon();

}  // namespace fd
