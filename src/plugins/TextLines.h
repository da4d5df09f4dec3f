#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace fd {

// The lines of a text, one at a time and without copies, so a file of any shape costs no more
// than its own bytes. A line ends at CR LF, a lone CR or a lone LF, as in every file the
// program reads; a last line without an end counts.
class TextLines {
  public:
    explicit TextLines(std::string_view text) : text_(text) {}

    // The next line without its end; nothing after the last. Inline: a large file has millions
    // of lines.
    std::optional<std::string_view> next() {
        const size_t size = text_.size();
        if (position_ >= size) {
            return std::nullopt;
        }
        const size_t start = position_;
        size_t end = start;
        while (end < size && text_[end] != '\r' && text_[end] != '\n') {
            ++end;
        }
        position_ = end + 1;
        if (position_ < size && text_[end] == '\r' && text_[position_] == '\n') {
            ++position_;
        }
        return text_.substr(start, end - start);
    }

  private:
    std::string_view text_;
    size_t position_ = 0;
};

}  // namespace fd
