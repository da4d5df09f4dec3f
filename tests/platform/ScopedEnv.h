/*
 * Changes one environment variable on construction and puts its earlier state back on destruction;
 * nested scopes for the same name must end in reverse order.
 */
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace fd::test {

// Sets (or, with nothing, removes) an environment variable for a scope.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = ::getenv(name_.c_str())) {
            // Copied at once, since a later setenv may invalidate the text getenv returned.
            saved_ = old;
        }
        apply(value);
    }
    ~ScopedEnv() { apply(saved_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

    std::string name_;
    // Empty if the variable was unset, so the destructor removes it again.
    std::optional<std::string> saved_;
};

}  // namespace fd::test
