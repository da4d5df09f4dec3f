#pragma once

#include <QTimer>

#include "core/services/Timers.h"

namespace fd::gui {

// The splash timer as a single-shot Qt timer on the event loop; each delay a timer of its own.
class QtTimers : public Timers {
  public:
    QtTimers();
    void startOnce(int milliseconds, std::function<void()> onTick) override;
    void stop() override;
    void runAfter(int milliseconds, std::function<void()> onTick) override;

  private:
    QTimer timer_;
    std::function<void()> onTick_;
};

// Ends the event loop, and with it the process.
class QtQuit : public Quit {
  public:
    void quit() override;
};

}  // namespace fd::gui
