#include "ExitHook.h"

#include <cstdlib>
#include <utility>

namespace fd {

namespace {

// The armed hook's action; exit() runs while main's frame, and with it the hook, still stands.
std::function<void()>* armed = nullptr;

void runArmedHook() {
    if (armed != nullptr) {
        std::function<void()>* action = armed;
        armed = nullptr;
        (*action)();
    }
}

}  // namespace

ExitHook::ExitHook(std::function<void()> action) : action_(std::move(action)) {
    static const bool registered = std::atexit(runArmedHook) == 0;
    if (registered && armed == nullptr) {
        armed = &action_;
    }
}

ExitHook::~ExitHook() {
    if (armed == &action_) {
        armed = nullptr;
    }
}

}  // namespace fd
