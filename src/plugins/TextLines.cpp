/*
 * Cuts a text into lines, one a call, each a view into the text that leaves out the CR, LF or CR
 * LF ending it.
 */
#include "plugins/TextLines.h"

namespace fd {

std::optional<std::string_view> TextLines::next() {
    if (position_ >= text_.size()) {
        return std::nullopt;
    }
    const size_t start = position_;
    size_t end = start;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') {
        ++end;
    }
    position_ = end + 1;
    if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') {
        ++position_;
    }
    return text_.substr(start, end - start);
}

}  // namespace fd
