#pragma once

#include "core/services/Dialogs.h"

namespace fd::gui {

// Message boxes, the file dialog, the text entry and the busy pointer as Qt shows them.
class QtDialogs : public Dialogs {
  public:
    void message(const std::string& text) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    std::optional<std::string> askText(const TextRequest& request) override;
    void beginBusy() override;
    void endBusy() override;

  private:
    int busyDepth_ = 0;
};

}  // namespace fd::gui
