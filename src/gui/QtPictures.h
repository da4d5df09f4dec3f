#pragma once

#include "core/services/Pictures.h"

namespace fd::gui {

// Whether Qt can read a picture file. Needs Qt Gui only, so a program without windows decodes
// a plug-in's picture as the window would.
class QtPictures : public Pictures {
  public:
    bool canLoad(const std::string& path) override;
};

}  // namespace fd::gui
