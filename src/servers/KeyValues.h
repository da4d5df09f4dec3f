#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace fd {

// Keys and values in the order a server gave them (an info string, the rules), as bytes,
// packed into one buffer: a server list of thousands of rows holds many of them.
class KeyValues {
  public:
    struct Pair {
        std::string_view key;
        std::string_view value;
        bool operator==(const Pair& other) const {
            return key == other.key && value == other.value;
        }
    };

    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Pair;
        using difference_type = std::ptrdiff_t;
        using pointer = const Pair*;
        using reference = const Pair&;

        Iterator(std::string_view bytes, size_t at);
        const Pair& operator*() const { return pair_; }
        const Pair* operator->() const { return &pair_; }
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return at_ == other.at_; }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

      private:
        void read();
        std::string_view bytes_;
        size_t at_;
        Pair pair_;
    };

    // Neither may hold a NUL byte; the readers refuse those before.
    void add(std::string_view key, std::string_view value);
    // The first value given for the key.
    std::optional<std::string_view> find(std::string_view key) const;
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Iterator begin() const { return Iterator(bytes_, 0); }
    Iterator end() const { return Iterator(bytes_, bytes_.size()); }
    void shrinkToFit() { bytes_.shrink_to_fit(); }

    bool operator==(const KeyValues& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const KeyValues& other) const { return !(*this == other); }

  private:
    std::string bytes_;  // key NUL value NUL, pair after pair
    uint32_t count_ = 0;
};

}  // namespace fd
