#pragma once

#include <functional>

namespace fd {

// The splash window's one-shot timer and the end of the process.
class Timers {
  public:
    virtual ~Timers() = default;
    virtual void startOnce(int milliseconds, std::function<void()> onTick) = 0;
    virtual void stop() = 0;
};

class Quit {
  public:
    virtual ~Quit() = default;
    virtual void quit() = 0;
};

}  // namespace fd
