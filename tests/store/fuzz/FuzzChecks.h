#pragma once

#include <string>
#include <vector>

namespace fd::fuzz {

// Stops the run at the first broken rule; libFuzzer keeps the input that did it.
inline void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

inline bool HoldsLineEnd(const std::string& text) {
    return text.find('\r') != std::string::npos || text.find('\n') != std::string::npos;
}

}  // namespace fd::fuzz
