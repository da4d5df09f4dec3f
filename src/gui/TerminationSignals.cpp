/*
 * A pipe carries each request from signal context to the event loop. The constructor opens it,
 * watches its read end and only then installs the handler; a byte written there wakes the
 * notifier, and readSignal() empties the pipe and runs the action. The ends are file-level
 * variables because a signal handler is given no object, and a non-negative read end also marks
 * that an instance is in charge.
 */
#include "gui/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

namespace fd::gui {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
int pipeEnds[2] = {-1, -1};

extern "C" void onTerminationSignal(int) {
    // The signal may land between a failed call and the check of its errno, which write() could
    // overwrite.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request; the byte is not needed then.
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

bool openPipe() {
    // Without O_NONBLOCK a full pipe would hang the handler, and the loop in readSignal() would
    // block once the pipe is empty.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0) {
        return true;
    }
    pipeEnds[0] = pipeEnds[1] = -1;
    return false;
}

void closePipe() {
    for (int& end : pipeEnds) {
        if (end >= 0) {
            ::close(end);
            end = -1;
        }
    }
}

void handleSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) {
        ::sigaction(number, &action, nullptr);
    }
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {
    if (pipeEnds[0] >= 0 || !openPipe()) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { readSignal(); });
    handleSignals(onTerminationSignal);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) {
        return;
    }
    // The handler goes first, so that no signal writes to a closed descriptor, and the notifier
    // goes before the descriptor it watches.
    handleSignals(SIG_DFL);
    notifier_.reset();
    closePipe();
}

void TerminationSignals::readSignal() {
    char bytes[16];
    // Draining everything makes several signals that arrived together run the action once.
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (onSignal_) {
        onSignal_();
    }
}

}  // namespace fd::gui
