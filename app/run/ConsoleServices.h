#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "core/services/Dialogs.h"
#include "core/services/Timers.h"
#include "lifecycle/UnattendedDialogs.h"

namespace fd {

// Nobody answers a box at a console: every message is written out as the window's unattended
// shut-down writes it, a file dialog counts as cancelled, and there is no pointer to show busy.
class ConsoleDialogs : public Dialogs {
  public:
    explicit ConsoleDialogs(std::ostream& out) : written_(*this, out, "fragdeck-run") {
        written_.setUnattended();
    }
    void message(const std::string& text) override { written_.message(text); }
    std::optional<std::string> chooseFile(const FileDialogRequest&) override {
        return std::nullopt;
    }
    void beginBusy() override {}
    void endBusy() override {}

  private:
    // Unattended from the start, so it never hands a message back to this object.
    UnattendedDialogs written_;
};

// fragdeck-run shows no windows and runs no event loop: there is no splash whose timer could
// fire, its work runs at once so no delay is ever waited for, and the program ends when its
// run returns, so there is nothing for quit to end.
class ConsoleTimers : public Timers {
  public:
    void startOnce(int, std::function<void()>) override {}
    void stop() override {}
    void runAfter(int, std::function<void()>) override {}
};

class ConsoleQuit : public Quit {
  public:
    void quit() override {}
};

}  // namespace fd
