/*
 * Stores pairs in one buffer and finds them by walking it from the start; the views handed out
 * point into that buffer, so an add can leave them dangling.
 */
#include "servers/KeyValues.h"

namespace fd {

KeyValues::Iterator::Iterator(std::string_view bytes, size_t at) : bytes_(bytes), at_(at) {
    read();
}

KeyValues::Iterator& KeyValues::Iterator::operator++() {
    // The 2 counts both NULs: past "a" and "bc" it moves 1 + 2 + 2 = 5 bytes, to the next pair or
    // to end().
    at_ += pair_.key.size() + pair_.value.size() + 2;
    read();
    return *this;
}

void KeyValues::Iterator::read() {
    if (at_ >= bytes_.size()) {
        pair_ = {};
        return;
    }
    const size_t keyEnd = bytes_.find('\0', at_);
    const size_t valueEnd = bytes_.find('\0', keyEnd + 1);
    pair_.key = bytes_.substr(at_, keyEnd - at_);
    pair_.value = bytes_.substr(keyEnd + 1, valueEnd - keyEnd - 1);
}

void KeyValues::add(std::string_view key, std::string_view value) {
    bytes_.append(key);
    bytes_ += '\0';
    bytes_.append(value);
    bytes_ += '\0';
    ++count_;
}

std::optional<std::string_view> KeyValues::find(std::string_view key) const {
    for (const Pair& pair : *this) {
        if (pair.key == key) {
            return pair.value;
        }
    }
    return std::nullopt;
}

}  // namespace fd
