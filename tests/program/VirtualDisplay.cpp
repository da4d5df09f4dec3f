/*
 * Runs an X server and a window manager as child processes and lets the tests find, focus and
 * close windows on that server. VirtualDisplay has the server report its display number, and the
 * resulting name is what the other functions take. An empty name means that the server did not
 * start. Windows appear some time after the action that opens them, so the waiting functions poll
 * instead of looking once. Keys go through xdotool, while close requests are sent directly through
 * Xlib.
 */
#include "VirtualDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace fd::test {

VirtualDisplay::VirtualDisplay() {
    int ends[2];
    // A plain pipe without O_CLOEXEC, because the server must keep the writing end across execl to
    // report its number.
    if (::pipe(ends) != 0) {
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ends[0]);
        const std::string fd = std::to_string(ends[1]);
        ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    // The number and its line end come in two writes; the server fails when the pipe closes
    // between them.
    std::string number;
    char c = 0;
    // The parent has closed its writing end, so a server that fails to start ends the read instead
    // of blocking it. c is then not a line end and display_ stays empty. A report of "99" and a
    // line end gives ":99".
    while (pid_ > 0 && ::read(ends[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    ::close(ends[0]);
    if (c == '\n' && !number.empty()) {
        display_ = ":" + number;
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

// SIGKILL gives the server no chance to shut down in order, so its clients see a broken
// connection. With pid_ at -1 a second call and the destructor do nothing.
void VirtualDisplay::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

namespace {

// Whether a window manager has announced itself on the display's root window.
bool Managed(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    // The call also returns Success when the property is missing, with no items, so the count
    // decides.
    const bool found =
        XGetWindowProperty(x, DefaultRootWindow(x),
                           XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &items, &left, &value) == Success &&
        items == 1;
    if (value != nullptr) {
        XFree(value);
    }
    XCloseDisplay(x);
    return found;
}

}  // namespace

WindowManager::WindowManager(const std::string& display) {
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setenv("DISPLAY", display.c_str(), 1);
        ::execl("/usr/bin/openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Waits about 5 seconds (200 times 25 ms). running_ stays false when openbox could not be
    // executed or did not announce itself in time.
    for (int i = 0; pid_ > 0 && i < 200 && !running_; ++i) {
        running_ = Managed(display);
        if (!running_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
}

WindowManager::~WindowManager() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool HaveWindowManager() {
    return ::access("/usr/bin/openbox", X_OK) == 0;
}

bool HaveDisplayTools() {
    return ::access("/usr/bin/Xvfb", X_OK) == 0 && ::access("/usr/bin/xdotool", X_OK) == 0;
}

// The line goes through the shell, so the caller has to quote patterns with special characters.
// True means that xdotool exited with 0.
bool Xdotool(const std::string& display, const std::string& arguments) {
    return std::system(
               ("DISPLAY=" + display + " xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<unsigned long> VisibleWindows(const std::string& display, pid_t pid,
                                          const std::string& titlePattern) {
    // With --all a window must match both the pid and the title; xdotool otherwise accepts either.
    // The pattern stands in single quotes and must not contain one.
    const std::string command = "DISPLAY=" + display +
                                " xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
                                " --name '" + titlePattern + "' 2>/dev/null";
    std::vector<unsigned long> windows;
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) {
        return windows;
    }
    unsigned long id = 0;
    // %lu skips the line ends between the ids, and the loop stops at the end of the output. No
    // match gives an empty list.
    while (std::fscanf(out, "%lu", &id) == 1) {
        windows.push_back(id);
    }
    ::pclose(out);
    return windows;
}

bool WaitForWindows(const std::string& display, pid_t pid, const std::string& titlePattern,
                    size_t count) {
    for (int i = 0; i < 200; ++i) {
        // More windows than asked for are enough too, so this cannot show that a window has gone.
        if (VisibleWindows(display, pid, titlePattern).size() >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool PressKeys(const std::string& display, pid_t pid, const std::string& keys) {
    // Keys go to the window that has the focus, so the program's own window must get it first.
    if (!Xdotool(display, "search --all --sync --onlyvisible --pid " + std::to_string(pid) +
                              " --name '^Fragdeck$' windowfocus --sync")) {
        return false;
    }
    // The focus can arrive after windowfocus returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return Xdotool(display, "key --delay 200 " + keys);
}

// Sends the message a window manager sends for the close box, so none has to be running. True
// tells that the event was sent, not that the window closed.
bool SendCloseRequest(const std::string& display, unsigned long window) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // Format 32 means that the data is read as longs, whatever their size on the platform.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x, window, False, NoEventMask, &event) != 0;
    // Makes sure that the server has processed the event before the connection closes.
    XSync(x, False);
    XCloseDisplay(x);
    return sent;
}

}  // namespace fd::test
