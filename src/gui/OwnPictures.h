#pragma once

#include <QPixmap>
#include <string>

namespace fd::gui {

// The program's own pictures by their resource names (":/fragdeck/logo", ":/fragdeck/banner"),
// drawn rather than shipped; a null pixmap for any other name.
QPixmap OwnPicture(const std::string& name);

// An own picture or a picture file; a null pixmap when neither can be shown.
QPixmap LoadPicture(const std::string& nameOrPath);

}  // namespace fd::gui
