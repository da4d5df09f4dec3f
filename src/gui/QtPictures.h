#pragma once

#include "core/services/FileSystem.h"
#include "core/services/Pictures.h"

namespace fd::gui {

// Whether Qt can show a picture file; needs Qt Gui only, so a program without windows decodes a
// plug-in's picture as the window would. The bytes come through the file system service, which
// opens regular files only and never waits on one, so a named pipe cannot hang the program; a
// picture counts only when it decodes whole.
class QtPictures : public Pictures {
  public:
    explicit QtPictures(const FileSystem& files) : files_(files) {}
    bool canLoad(const std::string& path) override;

  private:
    const FileSystem& files_;
};

}  // namespace fd::gui
