/*
 * Appends numbers, text and padding to one growing byte string, which becomes a finished binary
 * file. Appending calls return the builder, so a header reads as one chain in file order. Bytes
 * once appended stay as they are, so an offset or count must be known before it is written.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace fd::test {

// Builds a file in the engines' byte order, little-endian whatever the host.
class LittleEndian {
  public:
    LittleEndian& u8(uint8_t value) {
        bytes_.push_back(static_cast<char>(value));
        return *this;
    }
    LittleEndian& i16(int16_t value) { return unsignedBytes(static_cast<uint16_t>(value), 2); }
    LittleEndian& i32(int32_t value) { return unsignedBytes(static_cast<uint32_t>(value), 4); }
    LittleEndian& f32(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return unsignedBytes(bits, 4);
    }
    // A text in a fixed-width field, padded with NULs.
    LittleEndian& name(const std::string& text, size_t width) {
        bytes_ += text.substr(0, width);
        // std::min keeps the unsigned subtraction from wrapping when the text is longer than the
        // field; such a text is cut and gets no NUL. "frame1" in 16 bytes gets 10 NULs.
        bytes_.append(width - std::min(width, text.size()), '\0');
        return *this;
    }
    LittleEndian& raw(const std::string& bytes) {
        bytes_ += bytes;
        return *this;
    }
    LittleEndian& padTo(size_t multiple) {
        while (bytes_.size() % multiple != 0) {
            bytes_.push_back('\0');
        }
        return *this;
    }
    size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

  private:
    LittleEndian& unsignedBytes(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
        return *this;
    }

    std::string bytes_;
};

}  // namespace fd::test
