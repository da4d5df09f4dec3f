#pragma once

#include <functional>

namespace fd {

// Work too long for the window's thread: reading many files, resolving names. The work runs
// elsewhere and must touch nothing the window's thread uses meanwhile; its result is handed
// over in done, which runs on the window's thread.
class BackgroundWork {
  public:
    virtual ~BackgroundWork() = default;
    virtual void run(std::function<void()> work, std::function<void()> done) = 0;
};

// Runs the work and then done at once, on the caller's thread: for programs without a window
// and for tests.
class WorkAtOnce final : public BackgroundWork {
  public:
    void run(std::function<void()> work, std::function<void()> done) override {
        work();
        done();
    }
};

}  // namespace fd
