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
    static constexpr uint64_t kOnes = 0x0101010101010101;
    static constexpr uint64_t kHighs = 0x8080808080808080;

    // Eight bytes at a time: the first CR or LF of a word is found from the word itself.
    size_t lineEnd(size_t from) const {
        const char* const data = text_.data();
        const size_t size = text_.size();
        size_t at = from;
        for (; size - at >= 8; at += 8) {
            if (const uint64_t ends = lineEnds(data + at)) {
                return at + firstMarked(ends);
            }
        }
        while (at < size && data[at] != '\r' && data[at] != '\n') {
            ++at;
        }
        return at;
    }

    // The high bit of each byte that is a CR or an LF, with the first byte lowest whatever the
    // machine's byte order. Above a marked byte there may be false marks, never below, so the
    // lowest mark is exact.
    static uint64_t lineEnds(const char* bytes) {
        uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        word = __builtin_bswap64(word);
#endif
        const uint64_t cr = word ^ (kOnes * '\r');
        const uint64_t lf = word ^ (kOnes * '\n');
        return (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs;
    }

    // The byte of the lowest mark: the bytes below it, counted by adding up one per byte.
    static size_t firstMarked(uint64_t marks) {
        const uint64_t lowest = marks & (~marks + 1);
        const uint64_t below = ((lowest >> 7) - 1) & kOnes;
        return static_cast<size_t>((below * kOnes) >> 56);
    }

    std::string_view text_;
    size_t position_ = 0;
};

}  // namespace fd
