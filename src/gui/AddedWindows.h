#pragma once

#include "core/Forms.h"
#include "core/services/FileSystem.h"
#include "gui/View.h"
#include "maps/MapCatalogue.h"

namespace fd::gui {

// The windows the Game menu adds to the program's own: Choose map... and Show command
// line.... Each opens over the main window; the forms, files and view must outlive it.
class AddedWindows {
  public:
    AddedWindows(Forms& forms, const FileSystem& files, View& view);
    AddedWindows(const AddedWindows&) = delete;
    AddedWindows& operator=(const AddedWindows&) = delete;

    void chooseMap();
    void showCommandLine();

  private:
    Forms& forms_;
    const FileSystem& files_;
    View& view_;
    // Kept for the whole run: the packs are read once while they stay unchanged.
    MapCatalogue catalogue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fd::gui
