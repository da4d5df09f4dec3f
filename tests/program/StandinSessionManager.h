#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace fd::test {

// The stand-in session manager as a process of its own, driven through its standard input and
// read from its standard output (standin_session_manager.cpp).
class StandinSessionManager {
  public:
    StandinSessionManager();
    ~StandinSessionManager();
    StandinSessionManager(const StandinSessionManager&) = delete;
    StandinSessionManager& operator=(const StandinSessionManager&) = delete;

    // The SESSION_MANAGER value for its client; empty when it did not start.
    const std::string& address() const { return address_; }
    // Sends one command: "checkpoint", "logout" or "die".
    bool send(const std::string& command);
    // Waits for a report line, passing over others (the transcript keeps them); false when it
    // did not come in time.
    bool expect(const std::string& report, std::chrono::seconds timeout = std::chrono::seconds(20));
    // Every line it reported, for failure messages.
    const std::string& transcript() const { return transcript_; }

  private:
    std::string nextLine(std::chrono::seconds timeout);

    pid_t pid_ = -1;
    int commands_ = -1;
    int reports_ = -1;
    std::string pending_;
    std::string address_;
    std::string transcript_;
};

}  // namespace fd::test
