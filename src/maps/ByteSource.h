#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/FileSystem.h"

namespace fd {

// One file's bytes, read a part at a time, so a pack's directory and a map's entities can be
// read without loading the rest.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    // Exactly length bytes from offset; nothing when the file does not hold them all.
    virtual std::optional<std::string> read(uint64_t offset, size_t length) const = 0;

    bool holds(uint64_t offset, uint64_t length) const {
        return offset <= size() && length <= size() - offset;
    }
};

// An open file, as long as it was when opened.
class FileBytes : public ByteSource {
  public:
    explicit FileBytes(const FileReader& file) : file_(file), size_(file.stamp().size) {}

    uint64_t size() const override { return size_; }
    std::optional<std::string> read(uint64_t offset, size_t length) const override;

  private:
    const FileReader& file_;
    uint64_t size_;
};

// Bytes already in memory; the caller keeps them alive.
class MemoryBytes : public ByteSource {
  public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}

    uint64_t size() const override { return bytes_.size(); }
    std::optional<std::string> read(uint64_t offset, size_t length) const override;

  private:
    std::string_view bytes_;
};

// A little-endian 32-bit signed number at the start of four bytes, as both games store them.
int32_t LittleInt32(std::string_view bytes, size_t at);

}  // namespace fd
