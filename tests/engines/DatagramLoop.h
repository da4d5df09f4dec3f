#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <thread>
#include <vector>

#include "engines/UdpSocket.h"

namespace fd::test {

// One thread that waits on many sockets and on timed tasks: the body of every stand-in. A task
// runs within some microseconds of its time (the loop spins through the last 200 us rather than
// trust the timer's wake-up), and a datagram carries the kernel's time of arrival. Sockets are
// added before start; tasks are scheduled before start or from the loop's own thread (the receiver
// or another task).
class DatagramLoop {
  public:
    using Clock = std::chrono::steady_clock;
    using Receiver = std::function<void(size_t socket, Datagram&& datagram)>;

    DatagramLoop();
    ~DatagramLoop();
    DatagramLoop(const DatagramLoop&) = delete;
    DatagramLoop& operator=(const DatagramLoop&) = delete;

    size_t add(std::unique_ptr<UdpSocket> socket);
    UdpSocket& socket(size_t index) { return *sockets_[index]; }
    const UdpSocket& socket(size_t index) const { return *sockets_[index]; }
    size_t size() const { return sockets_.size(); }

    void start(Receiver receiver);
    void at(Clock::time_point when, std::function<void()> task);
    // Ends the thread; waiting tasks are dropped.
    void stop();

  private:
    struct Task {
        Clock::time_point when;
        uint64_t order;
        std::function<void()> run;
        bool operator>(const Task& other) const {
            return when != other.when ? when > other.when : order > other.order;
        }
    };

    void run();
    void runDueTasks();
    int waitForWork();

    std::vector<std::unique_ptr<UdpSocket>> sockets_;
    std::priority_queue<Task, std::vector<Task>, std::greater<Task>> tasks_;
    uint64_t taskOrder_ = 0;
    Receiver receiver_;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace fd::test
