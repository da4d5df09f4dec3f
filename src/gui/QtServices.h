#pragma once

#include <QTimer>

#include "core/services/FileSystem.h"
#include "core/services/Pictures.h"
#include "core/services/Timers.h"

namespace fd::gui {

// The splash timer as a single-shot Qt timer on the event loop.
class QtTimers : public Timers {
  public:
    QtTimers();
    void startOnce(int milliseconds, std::function<void()> onTick) override;
    void stop() override;

  private:
    QTimer timer_;
    std::function<void()> onTick_;
};

// Ends the event loop, and with it the process.
class QtQuit : public Quit {
  public:
    void quit() override;
};

// Whether Qt can show a picture file. The bytes come through the file system service, which
// opens regular files only and never waits on one, so a named pipe cannot hang the program; a
// picture counts only when it decodes whole.
class QtPictures : public Pictures {
  public:
    explicit QtPictures(const FileSystem& files) : files_(files) {}
    bool canLoad(const std::string& path) override;

  private:
    const FileSystem& files_;
};

}  // namespace fd::gui
