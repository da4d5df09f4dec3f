#pragma once

#include "core/services/Dialogs.h"

namespace fd::gui {

// Message boxes, the file dialog and the busy pointer as Qt shows them.
class QtDialogs : public Dialogs {
  public:
    void message(const std::string& text) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    void beginBusy() override;
    void endBusy() override;

  private:
    int busyDepth_ = 0;
};

}  // namespace fd::gui
