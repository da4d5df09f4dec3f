/*
 * Implements the test doubles behind the program's services. They record what the program asks for
 * and answer from queues or flags that the test sets beforehand. Timers and background work do not
 * run by themselves: the program's callbacks are stored until the test fires them, on the test's
 * own thread, which keeps the order of events fixed.
 */
#include "support/Doubles.h"

#include <algorithm>
#include <utility>

namespace fd::test {

StartResult RecordingProcesses::start(const std::string& executable,
                                      const std::vector<std::string>& leadingArguments,
                                      const std::string& commandLine,
                                      const std::string& workingDirectory, WindowState state) {
    // A refused start returns before it is recorded, so starts holds successful ones only.
    if (!failWith.empty()) {
        return StartResult{false, failWith};
    }
    starts.push_back(Start{executable, commandLine, workingDirectory, state, leadingArguments});
    return StartResult{true, ""};
}

StartResult RecordingProcesses::restartSelf(const std::string& workingDirectory) {
    if (!failWith.empty()) {
        return StartResult{false, failWith};
    }
    restarts.push_back(workingDirectory);
    return StartResult{true, ""};
}

void ScriptedDialogs::message(const std::string& text) {
    messages.push_back(text);
    // The text is recorded first, so onMessage already finds it in messages.
    if (onMessage) {
        onMessage(text);
    }
}

std::optional<std::string> ScriptedDialogs::chooseFile(const FileDialogRequest& request) {
    requests.push_back(request);
    if (fileAnswers.empty()) {
        return std::nullopt;
    }
    // An answer may itself be nullopt, which lets a script cancel one dialog and answer the next.
    auto answer = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::askText(const TextRequest& request) {
    textRequests.push_back(request);
    if (textAnswers.empty()) {
        return std::nullopt;
    }
    auto answer = std::move(textAnswers.front());
    textAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::beginBusy() {
    // busyDepth falls again in endBusy and shows whether calls are balanced; busyCount only grows.
    ++busyDepth;
    ++busyCount;
}

void ScriptedDialogs::endBusy() {
    --busyDepth;
}

std::optional<std::string> FakeSecrets::protect(const std::string& text) {
    if (fail) {
        return std::nullopt;
    }
    // Reversing makes the result differ from most inputs, yet unprotect restores it: "abc" becomes
    // "cba" and back. A palindrome stays the same.
    return std::string(text.rbegin(), text.rend());
}

std::optional<std::string> FakeSecrets::unprotect(const std::string& protectedText) {
    if (fail) {
        return std::nullopt;
    }
    return std::string(protectedText.rbegin(), protectedText.rend());
}

double ScriptedRandom::next() {
    if (numbers.empty()) {
        return 0.0;
    }
    const double n = numbers.front();
    numbers.pop_front();
    return n;
}

void ManualTimers::startOnce(int milliseconds, std::function<void()> onTick) {
    interval = milliseconds;
    // There is one timer, so starting again replaces the waiting tick.
    tick_ = std::move(onTick);
}

void ManualTimers::stop() {
    tick_ = nullptr;
}

void HeldWork::run(std::function<void()> work, std::function<void()> done) {
    held_.emplace_back(std::move(work), std::move(done));
}

bool HeldWork::finishNext() {
    if (held_.empty()) {
        return false;
    }
    // The pair leaves the queue before it runs, so work that queues more work adds it behind the
    // others and leaves this one intact.
    auto [work, done] = std::move(held_.front());
    held_.pop_front();
    work();
    done();
    return true;
}

void ManualTimers::runAfter(int milliseconds, std::function<void()> onTick) {
    delays.push_back(milliseconds);
    waiting_.push_back(std::move(onTick));
}

void ManualTimers::passDelays() {
    // Delays added by a running tick are run in this same call, so a tick that keeps asking for
    // another would never let the loop end.
    while (!waiting_.empty()) {
        auto tick = std::move(waiting_.front());
        waiting_.pop_front();
        tick();
    }
}

void ManualTimers::fire() {
    auto tick = std::move(tick_);
    // Cleared before the call, so the tick can start the timer again without losing it. The
    // explicit nullptr is needed because a moved-from std::function has no specified content.
    tick_ = nullptr;
    if (tick) {
        tick();
    }
}

bool ScriptedPictures::canLoad(const std::string& path) {
    // Recorded even when the picture is broken, so loaded lists attempts.
    loaded.push_back(path);
    return std::find(broken.begin(), broken.end(), path) == broken.end();
}

}  // namespace fd::test
