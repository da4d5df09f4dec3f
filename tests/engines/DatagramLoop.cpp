/*
 * Runs one thread that alternates between due tasks and waiting for datagrams, which it hands to
 * the receiver. ppoll sleeps until a socket is readable, the next task is near or stop writes to
 * the wake pipe. The task queue has no lock, so once the thread runs, only code on that thread may
 * schedule.
 */
#include "engines/DatagramLoop.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace fd::test {

namespace {

// Enough from one socket before the others get their turn.
constexpr int kDatagramsPerTurn = 64;
// A timer wakes a loaded machine's thread 50 to 250 us late: the rest is spun.
constexpr auto kSpinBefore = std::chrono::microseconds(200);

}  // namespace

DatagramLoop::DatagramLoop() {
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("cannot make a pipe: " + std::string(std::strerror(errno)));
    }
}

DatagramLoop::~DatagramLoop() {
    stop();
    ::close(wake_[0]);
    ::close(wake_[1]);
}

size_t DatagramLoop::add(std::unique_ptr<UdpSocket> socket) {
    // The index returned here is the one the receiver gets with each datagram.
    sockets_.push_back(std::move(socket));
    return sockets_.size() - 1;
}

void DatagramLoop::start(Receiver receiver) {
    receiver_ = std::move(receiver);
    thread_ = std::thread([this] { run(); });
}

void DatagramLoop::at(Clock::time_point when, std::function<void()> task) {
    // The running number keeps tasks with the same time in the order they were added.
    tasks_.push(Task{when, taskOrder_++, std::move(task)});
}

void DatagramLoop::stop() {
    // The flag is set before the byte is written, so the woken thread sees it. The byte is not
    // read back, so a ppoll that starts later returns at once too. A second call finds nothing to
    // join.
    stopping_ = true;
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_[1], &wake, 1);
    if (thread_.joinable()) {
        thread_.join();
    }
}

void DatagramLoop::runDueTasks() {
    while (!tasks_.empty() && tasks_.top().when <= Clock::now()) {
        // The task is copied and popped before it runs, because it may schedule others and so move
        // the queue's contents.
        const std::function<void()> task = tasks_.top().run;
        tasks_.pop();
        task();
    }
}

// Milliseconds are too coarse for a reply delay: ppoll waits to the nanosecond, to shortly before
// the next task, and the clock is watched from there.
int DatagramLoop::waitForWork() {
    if (!tasks_.empty() && tasks_.top().when - Clock::now() <= kSpinBefore) {
        const Clock::time_point due = tasks_.top().when;
        while (Clock::now() < due) {
        }
        return 0;
    }
    static thread_local std::vector<pollfd> waits;
    waits.clear();
    // The wake pipe takes place 0, so socket i - 1 belongs to entry i below.
    waits.push_back({wake_[0], POLLIN, 0});
    for (const auto& socket : sockets_) {
        waits.push_back({socket->descriptor(), POLLIN, 0});
    }
    timespec timeout{};
    // A null timeout lets ppoll wait without limit when no task is queued.
    timespec* wait = nullptr;
    if (!tasks_.empty()) {
        // Time passes after the check above, so the rest could turn negative, which ppoll refuses.
        // A task 1.5 s away gives a wait of 1.4998 s: tv_sec 1 and tv_nsec 499800000.
        const auto left =
            std::max(Clock::duration::zero(), tasks_.top().when - Clock::now() - kSpinBefore);
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timeout.tv_sec = static_cast<time_t>(nanoseconds / 1000000000);
        timeout.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
        wait = &timeout;
    }
    const int ready = ::ppoll(waits.data(), waits.size(), wait, nullptr);
    if (ready <= 0) {
        return 0;
    }
    for (size_t i = 1; i < waits.size(); ++i) {
        if ((waits[i].revents & POLLIN) == 0) {
            continue;
        }
        // Datagrams beyond the limit stay in the socket, and the next ppoll reports it readable
        // again.
        for (int n = 0; n < kDatagramsPerTurn; ++n) {
            auto datagram = sockets_[i - 1]->receiveWaiting();
            if (!datagram) {
                break;
            }
            receiver_(i - 1, std::move(*datagram));
        }
    }
    return ready;
}

// The timer slack is set to 1 ns for this thread, since the usual slack would delay each wake-up
// further.
void DatagramLoop::run() {
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    while (!stopping_) {
        runDueTasks();
        waitForWork();
    }
}

}  // namespace fd::test
