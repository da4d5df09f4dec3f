#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace fd::test {

// An X server of its own for a test, on a free display (Xvfb -displayfd).
class VirtualDisplay {
  public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":<number>", or empty when the server did not start.
    const std::string& name() const { return display_; }
    pid_t pid() const { return pid_; }
    // Ends the server at once, as a crash of the display would.
    void kill();

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// The window manager a desktop runs on the display (openbox): it decides, among other things,
// which window has the keys when another closes.
class WindowManager {
  public:
    explicit WindowManager(const std::string& display);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether it runs and manages the display.
    bool running() const { return running_; }

  private:
    pid_t pid_ = -1;
    bool running_ = false;
};

// Whether the display tools these tests need are installed.
bool HaveDisplayTools();
bool HaveWindowManager();

// Runs xdotool on the display; true when it succeeded.
bool Xdotool(const std::string& display, const std::string& arguments);

// The visible windows of a process whose title matches a pattern, as xdotool finds them.
std::vector<unsigned long> VisibleWindows(const std::string& display, pid_t pid,
                                          const std::string& titlePattern);

// Waits until a process shows at least that many windows of that title.
bool WaitForWindows(const std::string& display, pid_t pid, const std::string& titlePattern,
                    size_t count);

// Gives the program's main window the focus and types the keys (xdotool key names) into it.
bool PressKeys(const std::string& display, pid_t pid, const std::string& keys);

// Asks a window to close as a window manager does for its close box (WM_DELETE_WINDOW).
bool SendCloseRequest(const std::string& display, unsigned long window);

}  // namespace fd::test
