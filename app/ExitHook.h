#pragma once

#include <functional>

namespace fd {

// Runs an action if the process ends through exit() while the hook lives. Qt ends the program
// so when its display goes away: from inside the event loop, with no event first. One hook at a
// time; its end disarms it, so a normal return from main runs nothing.
class ExitHook {
  public:
    explicit ExitHook(std::function<void()> action);
    ~ExitHook();
    ExitHook(const ExitHook&) = delete;
    ExitHook& operator=(const ExitHook&) = delete;

  private:
    std::function<void()> action_;
};

}  // namespace fd
