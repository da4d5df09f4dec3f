#include "plugins/OpenObjects.h"

#include <cstdint>

namespace fd {

namespace {

constexpr uint8_t kKindBits = 0x0F;
constexpr uint8_t kInBody = 0x10;
constexpr uint8_t kChecked = 0x20;

// Seven bits a byte, low bits first: small numbers, the usual ones, take one byte.
void putNumber(std::string& out, uint64_t number) {
    while (number >= 0x80) {
        out += static_cast<char>((number & 0x7F) | 0x80);
        number >>= 7;
    }
    out += static_cast<char>(number);
}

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

struct Entry {
    PluginKey key;
    uint64_t offset;
    uint64_t length;
};

Entry getEntry(const std::string& in, size_t& position) {
    const auto key = static_cast<PluginKey>(in[position++]);
    const uint64_t offset = getNumber(in, position);
    return Entry{key, offset, getNumber(in, position)};
}

}  // namespace

void OpenObjects::clear() {
    bytes_.clear();
    top_ = 0;
}

void OpenObjects::open(PluginKind kind) {
    const size_t back = empty() ? 0 : bytes_.size() - top_;
    top_ = bytes_.size();
    bytes_ += static_cast<char>(kind);
    putNumber(bytes_, back);
}

PluginKind OpenObjects::kind() const {
    return static_cast<PluginKind>(static_cast<uint8_t>(bytes_[top_]) & kKindBits);
}

bool OpenObjects::inBody() const {
    return (static_cast<uint8_t>(bytes_[top_]) & kInBody) != 0;
}

void OpenObjects::enterBody() {
    bytes_[top_] = static_cast<char>(bytes_[top_] | kInBody);
}

void OpenObjects::check() {
    bytes_[top_] = static_cast<char>(bytes_[top_] | kChecked);
}

size_t OpenObjects::valuesStart() const {
    size_t position = top_ + 1;
    getNumber(bytes_, position);
    return position;
}

void OpenObjects::append(PluginKey key, std::string_view value) {
    bytes_ += static_cast<char>(key);
    putNumber(bytes_, static_cast<uint64_t>(value.data() - text_.data()));
    putNumber(bytes_, value.size());
}

void OpenObjects::set(PluginKey key, std::string_view value) {
    if (kind() == PluginKind::Unknown) {
        return;
    }
    for (size_t position = valuesStart(); position < bytes_.size();) {
        const size_t start = position;
        if (getEntry(bytes_, position).key == key) {
            bytes_.erase(start, position - start);
            break;
        }
    }
    append(key, value);
}

void OpenObjects::addListEntry(std::string_view value) {
    if (kind() == PluginKind::Unknown || value.empty()) {
        return;
    }
    int entries = 0;
    for (size_t position = valuesStart(); position < bytes_.size();) {
        entries += getEntry(bytes_, position).key == PluginKey::List ? 1 : 0;
    }
    if (entries < kComboListSlots) {
        append(PluginKey::List, value);
    }
}

PluginObject OpenObjects::close() {
    const auto header = static_cast<uint8_t>(bytes_[top_]);
    PluginObject object(static_cast<PluginKind>(header & kKindBits));
    if ((header & kChecked) != 0) {
        object.check();
    }
    size_t position = top_ + 1;
    const uint64_t back = getNumber(bytes_, position);
    while (position < bytes_.size()) {
        const Entry entry = getEntry(bytes_, position);
        object.add(entry.key, text_.substr(entry.offset, entry.length));
    }
    bytes_.resize(top_);
    top_ -= back;
    return object;
}

}  // namespace fd
