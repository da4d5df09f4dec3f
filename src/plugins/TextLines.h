#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
        const size_t end = lineEnd(start);
        position_ = end + 1;
        if (position_ < size && text_[end] == '\r' && text_[position_] == '\n') {
            ++position_;
        }
        return text_.substr(start, end - start);
    }

  private:
    // Skips eight bytes at a time while none of them is a CR or an LF.
    size_t lineEnd(size_t from) const {
        const char* const data = text_.data();
        const size_t size = text_.size();
        size_t at = from;
        for (; size - at >= sizeof(uint64_t); at += sizeof(uint64_t)) {
            if (holdsLineEnd(data + at)) {
                while (!isLineEnd(data[at])) {
                    ++at;
                }
                return at;
            }
        }
        while (at < size && !isLineEnd(data[at])) {
            ++at;
        }
        return at;
    }

    static bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

    static bool holdsLineEnd(const char* bytes) {
        constexpr uint64_t kOnes = 0x0101010101010101;
        constexpr uint64_t kHighs = 0x8080808080808080;
        uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        // A byte of the word is zero exactly where the word held the character.
        const uint64_t cr = word ^ (kOnes * '\r');
        const uint64_t lf = word ^ (kOnes * '\n');
        return ((((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs) != 0;
    }

    std::string_view text_;
    size_t position_ = 0;
};

}  // namespace fd
