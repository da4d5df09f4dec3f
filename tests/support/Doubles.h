#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/services/Services.h"
#include "support/MemoryFileSystem.h"

namespace fd::test {

// Records every start; can be told to refuse.
class RecordingProcesses : public Processes {
  public:
    struct Start {
        std::string executable;
        std::string commandLine;
        std::string workingDirectory;
        WindowState state;
        std::vector<std::string> leadingArguments;
    };
    using Processes::start;
    StartResult start(const std::string& executable,
                      const std::vector<std::string>& leadingArguments,
                      const std::string& commandLine, const std::string& workingDirectory,
                      WindowState state) override;
    StartResult restartSelf(const std::string& workingDirectory) override;

    std::vector<Start> starts;
    std::vector<std::string> restarts;
    std::string failWith;  // non-empty: every start fails with this text
};

// Answers file dialogs and texts asked from scripts and records every message and request. An
// empty script answers as a cancelled dialog.
class ScriptedDialogs : public Dialogs {
  public:
    void message(const std::string& text) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    std::optional<std::string> askText(const TextRequest& request) override;
    void beginBusy() override;
    void endBusy() override;

    void answerNextFile(std::optional<std::string> path) { fileAnswers.push_back(std::move(path)); }
    void answerNextText(std::optional<std::string> text) { textAnswers.push_back(std::move(text)); }

    std::vector<std::string> messages;
    std::vector<FileDialogRequest> requests;
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<TextRequest> textRequests;
    std::deque<std::optional<std::string>> textAnswers;
    int busyDepth = 0;
    int busyCount = 0;
    // Runs inside message(), for tests that act while a message box is up.
    std::function<void(const std::string&)> onMessage;
};

// Reversible stand-in for the per-user protection.
class FakeSecrets : public Secrets {
  public:
    std::optional<std::string> protect(const std::string& text) override;
    std::optional<std::string> unprotect(const std::string& protectedText) override;
    std::string keyLocation() const override { return keyFile; }
    bool fail = false;
    std::string keyFile = "C:\\Users\\Player\\AppData\\Roaming\\Fragdeck\\secret.key";
};

class ScriptedRandom : public Random {
  public:
    void seedFromClock() override { ++seeds; }
    double next() override;
    std::deque<double> numbers;
    int seeds = 0;
};

class ManualTimers : public Timers {
  public:
    void startOnce(int milliseconds, std::function<void()> onTick) override;
    void stop() override;
    void runAfter(int milliseconds, std::function<void()> onTick) override;
    // Fires the running timer, as its interval passing would.
    void fire();
    bool running() const { return static_cast<bool>(tick_); }
    int interval = 0;
    // Runs the delays that wait, oldest first, as their time passing would.
    void passDelays();
    std::vector<int> delays;  // every delay asked for, in milliseconds

  private:
    std::function<void()> tick_;
    std::deque<std::function<void()>> waiting_;
};

class RecordingQuit : public Quit {
  public:
    void quit() override { ++calls; }
    int calls = 0;
};

// Pictures load unless their path is listed as broken.
class ScriptedPictures : public Pictures {
  public:
    bool canLoad(const std::string& path) override;
    std::vector<std::string> broken;
    std::vector<std::string> loaded;
};

// Keeps each work back until the test lets it run, as a slow thread would; its done follows.
class HeldWork : public BackgroundWork {
  public:
    void run(std::function<void()> work, std::function<void()> done) override;
    // Runs the oldest work held and then its done; false when none waits.
    bool finishNext();
    size_t waiting() const { return held_.size(); }

  private:
    std::deque<std::pair<std::function<void()>, std::function<void()>>> held_;
};

// All doubles together, handed out as the program's services.
struct TestServices {
    MemoryFileSystem files;
    RecordingProcesses processes;
    FakeSecrets secrets;
    ScriptedRandom random;
    ScriptedDialogs dialogs;
    ManualTimers timers;
    RecordingQuit quit;
    ScriptedPictures pictures;
    WorkAtOnce work;

    Services services() {
        return Services{files, processes, secrets, random, dialogs, timers, quit, pictures, work};
    }
    // A launch on the real system: its files and processes, the doubles for the rest.
    Services servicesWith(FileSystem& realFiles, Processes& realProcesses) {
        return Services{realFiles, realProcesses, secrets,  random, dialogs,
                        timers,    quit,          pictures, work};
    }
};

}  // namespace fd::test
