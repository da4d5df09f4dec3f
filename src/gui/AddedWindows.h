#pragma once

#include "core/Forms.h"
#include "core/services/Services.h"
#include "gui/View.h"
#include "maps/SharedCatalogue.h"

namespace fd::gui {

// The windows the Game menu adds to the program's own: Choose map... and Show command
// line.... Each opens over the main window; the forms, services, catalogue and view must
// outlive it.
class AddedWindows {
  public:
    AddedWindows(Forms& forms, const Services& services, SharedCatalogue& maps, View& view);
    AddedWindows(const AddedWindows&) = delete;
    AddedWindows& operator=(const AddedWindows&) = delete;

    void chooseMap();
    void showCommandLine();

  private:
    Forms& forms_;
    Services services_;
    SharedCatalogue& maps_;
    View& view_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fd::gui
