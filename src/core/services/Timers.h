#pragma once

#include <functional>

namespace fd {

// The splash window's one-shot timer, other delays on the window's thread, and the end of the
// process.
class Timers {
  public:
    virtual ~Timers() = default;
    virtual void startOnce(int milliseconds, std::function<void()> onTick) = 0;
    virtual void stop() = 0;
    // Runs onTick once when the time has passed, beside the splash timer and any number of
    // others; it cannot be stopped, so onTick checks whether it still matters.
    virtual void runAfter(int milliseconds, std::function<void()> onTick) = 0;
};

class Quit {
  public:
    virtual ~Quit() = default;
    virtual void quit() = 0;
};

}  // namespace fd
