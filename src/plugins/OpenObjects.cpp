/*
 * Keeps a stack of nested objects with just the innermost one unpacked. Opening an object packs
 * the one around it onto the end of packed_, and closing it unpacks that one again, so the last
 * packed object always reaches to the end of the string. Values are stored as offsets and lengths
 * within text_, never as copies.
 */
#include "plugins/OpenObjects.h"

#include <cstdint>

namespace fd {

namespace {

// The kind shares its byte with the two flags, so a PluginKind value must stay below 16.
constexpr uint8_t kKindBits = 0x0F;
constexpr uint8_t kInBody = 0x10;
constexpr uint8_t kChecked = 0x20;

// Seven bits a byte, low bits first: small numbers, the usual ones, take one byte.
constexpr size_t kNumberBytes = 10;

// The high bit says that another byte follows: 300 is written as 0xAC 0x02. The caller must have
// room for up to ten bytes.
char* putNumber(char* out, uint64_t number) {
    while (number >= 0x80) {
        *out++ = static_cast<char>((number & 0x7F) | 0x80);
        number >>= 7;
    }
    *out++ = static_cast<char>(number);
    return out;
}

// A packed object at its longest: the header, the distance back, and a key, a place and a
// length for each key before "list" and each list entry.
constexpr size_t kEntryBytes = 1 + 2 * kNumberBytes;
// pack writes without checking for room, so this must grow with any addition to the packed form.
constexpr size_t kMaxPacked =
    1 + kNumberBytes + (static_cast<size_t>(PluginKey::List) + kComboListSlots) * kEntryBytes;

// Moves position past the number. It relies on bytes written by putNumber, as it has no other end
// than a byte without the high bit.
uint64_t getNumber(const std::string& in, size_t& position) {
    uint64_t number = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<uint8_t>(in[position++]);
        number |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return number;
        }
    }
}

}  // namespace

void OpenObjects::clear() {
    packed_.clear();
    top_ = 0;
    depth_ = 0;
}

void OpenObjects::open(PluginKind kind) {
    // The object around must be packed before restart wipes it.
    if (!empty()) {
        pack();
    }
    innermost_.restart(kind);
    inBody_ = false;
    ++depth_;
}

void OpenObjects::set(PluginKey key, std::string_view value) {
    if (kind() != PluginKind::Unknown) {
        innermost_.set(key, value);
    }
}

void OpenObjects::addListEntry(std::string_view value) {
    if (kind() != PluginKind::Unknown && !value.empty()) {
        innermost_.addListEntry(value);
    }
}

// Needs an open object, as depth_ is unsigned and would wrap below zero.
void OpenObjects::close() {
    if (--depth_ > 0) {
        unpack();
    }
}

char* OpenObjects::putEntry(char* out, PluginKey key, std::string_view value) const {
    *out++ = static_cast<char>(key);
    // The offset is a difference of pointers, so value must be a view into text_.
    out = putNumber(out, static_cast<uint64_t>(value.data() - text_.data()));
    return putNumber(out, value.size());
}

// Written into a buffer of the longest size and appended at once, not a byte at a time.
void OpenObjects::pack() {
    // With the last object at 12 and 20 bytes packed, back is 8. unpack later takes it from 20 to
    // find 12 again.
    const size_t back = packed_.empty() ? 0 : packed_.size() - top_;
    top_ = packed_.size();
    const PluginObject& o = innermost_;
    char bytes[kMaxPacked];
    char* out = bytes;
    *out++ = static_cast<char>(static_cast<uint8_t>(o.kind()) | (inBody_ ? kInBody : 0) |
                               (o.checked() ? kChecked : 0));
    out = putNumber(out, back);
    for (size_t key = 0; key < static_cast<size_t>(PluginKey::List); ++key) {
        if (o.has(static_cast<PluginKey>(key))) {
            out = putEntry(out, static_cast<PluginKey>(key), o.text(static_cast<PluginKey>(key)));
        }
    }
    for (size_t i = 0; i < o.listCount(); ++i) {
        out = putEntry(out, PluginKey::List, o.listEntry(i));
    }
    packed_.append(bytes, static_cast<size_t>(out - bytes));
}

void OpenObjects::unpack() {
    const auto header = static_cast<uint8_t>(packed_[top_]);
    innermost_.restart(static_cast<PluginKind>(header & kKindBits));
    inBody_ = (header & kInBody) != 0;
    if ((header & kChecked) != 0) {
        innermost_.check();
    }
    size_t position = top_ + 1;
    const uint64_t back = getNumber(packed_, position);
    // No count is stored: the values run to the end of packed_.
    while (position < packed_.size()) {
        const auto key = static_cast<PluginKey>(packed_[position++]);
        // Read in a statement of its own, because the order in which arguments are evaluated is
        // not fixed.
        const uint64_t offset = getNumber(packed_, position);
        const std::string_view value = text_.substr(offset, getNumber(packed_, position));
        if (key == PluginKey::List) {
            innermost_.addListEntry(value);
        } else {
            innermost_.set(key, value);
        }
    }
    packed_.resize(top_);
    top_ -= back;
}

}  // namespace fd
