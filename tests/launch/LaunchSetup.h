#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Forms.h"

namespace fd::test {

// A launcher state told as a short chain of choices, so a table row reads like the player's
// actions: LaunchSetup().quake2().spawnServer().text("playernum", "12").
class LaunchSetup {
  public:
    LaunchSetup& quake2() {
        return step([](Forms& f) { f.Fragdeck.GAME = 2; });
    }
    // A control of the main window.
    LaunchSetup& text(const char* control, std::string value) {
        return step([control, value](Forms& f) { f.Fragdeck.control(control).setText(value); });
    }
    LaunchSetup& check(const char* control, int16_t value = 1) {
        return step([control, value](Forms& f) { f.Fragdeck.control(control).setValue(value); });
    }
    LaunchSetup& choose(const char* control) {
        return step([control](Forms& f) { f.Fragdeck.control(control).setChosen(true); });
    }
    LaunchSetup& spawnServer() { return check("mpgame").choose("checkmulti"); }
    LaunchSetup& connectTo(std::string server) {
        return check("mpgame").choose("option_connect").text("connect", std::move(server));
    }
    // A check box of the Disable dialog.
    LaunchSetup& disable(const char* box) {
        return step([box](Forms& f) { f.Disable.control(box).setValue(1); });
    }
    LaunchSetup& advanced(const char* control, std::string value) {
        return step([control, value](Forms& f) { f.Advanced.control(control).setText(value); });
    }
    LaunchSetup& step(std::function<void(Forms&)> change) {
        steps_.push_back(std::move(change));
        return *this;
    }
    void applyTo(Forms& forms) const {
        // Start-up makes Quake the game when nothing else did.
        if (forms.Fragdeck.GAME == 0) {
            forms.Fragdeck.GAME = 1;
        }
        for (const auto& change : steps_) {
            change(forms);
        }
    }

  private:
    std::vector<std::function<void(Forms&)>> steps_;
};

// The first worked example: a Quake listen server for eight with a modification and a map.
inline LaunchSetup QuakeListenServerExample() {
    return LaunchSetup()
        .text("mod", "mymod")
        .text("level", "e1m1")
        .text("ram", "16")
        .spawnServer()
        .choose("listen")
        .text("playernum", "8")
        .text("hostname", "MyServer")
        .text("timelimit", "20");
}

// Lines joined as the script holds them: each ended by CR LF.
inline std::string ScriptOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

}  // namespace fd::test
