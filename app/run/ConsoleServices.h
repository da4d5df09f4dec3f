#pragma once

#include "core/services/Timers.h"

namespace fd {

// fragdeck-run shows no windows and runs no event loop: there is no splash whose timer could
// fire, and the program ends when its run returns, so there is nothing for quit to end.
class ConsoleTimers : public Timers {
  public:
    void startOnce(int, std::function<void()>) override {}
    void stop() override {}
};

class ConsoleQuit : public Quit {
  public:
    void quit() override {}
};

}  // namespace fd
