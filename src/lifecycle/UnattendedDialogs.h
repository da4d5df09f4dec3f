#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "core/services/Dialogs.h"

namespace fd {

// The program's dialogs until nobody may be there to answer them: once a signal or the end of
// the desktop session starts the shut-down, or the shut-down has ended the event loop, messages
// go to a stream and file dialogs and texts asked count as cancelled, so no box can hold the
// program open.
class UnattendedDialogs : public Dialogs {
  public:
    // Each message written goes out behind the program's name: "fragdeck: ...".
    UnattendedDialogs(Dialogs& attended, std::ostream& out, std::string program = "fragdeck")
        : attended_(attended), out_(out), program_(std::move(program)) {}
    void setUnattended() { unattended_ = true; }
    bool unattended() const { return unattended_; }

    void message(const std::string& text) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    std::optional<std::string> askText(const TextRequest& request) override;
    void beginBusy() override { attended_.beginBusy(); }
    void endBusy() override { attended_.endBusy(); }

  private:
    Dialogs& attended_;
    std::ostream& out_;
    std::string program_;
    bool unattended_ = false;
};

}  // namespace fd
