#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "plugins/PluginLoad.h"
#include "plugins/PluginPool.h"
#include "plugins/PluginSyntax.h"

namespace fd {

// A plug-in object: its kind, its "checked" flag and the values it kept, as views into the
// file's text, at most one per key and ten list entries in file order. Each key has its own
// slot, since a large file sets and reads millions of values.
class PluginObject {
  public:
    explicit PluginObject(PluginKind kind = PluginKind::Unknown) : kind_(kind) {}

    // Makes this a new object of the kind; cheaper than assigning one, since the old values
    // stay in place unread.
    void restart(PluginKind kind) {
        kind_ = kind;
        checked_ = false;
        written_ = 0;
        listCount_ = 0;
    }

    PluginKind kind() const { return kind_; }
    void check() { checked_ = true; }
    bool checked() const { return checked_; }

    // A key before "list" in PluginKey; a later value replaces the earlier one.
    void set(PluginKey key, std::string_view value) {
        const auto slot = static_cast<size_t>(key);
        values_[slot] = value;
        written_ |= static_cast<uint16_t>(1U << slot);
    }
    bool has(PluginKey key) const { return (written_ >> static_cast<size_t>(key) & 1U) != 0; }
    // Adds a list entry unless ten are held.
    void addListEntry(std::string_view value) {
        if (listCount_ < list_.size()) {
            list_[listCount_++] = value;
        }
    }
    size_t listCount() const { return listCount_; }
    std::string_view listEntry(size_t i) const { return list_[i]; }

    // The text of a key, or its default: "0" for the link, else empty.
    std::string_view text(PluginKey key) const;
    // The lenient reading of a key's text; 0 when the key was never written.
    double number(PluginKey key) const;
    PluginList list() const;

  private:
    static constexpr size_t kKeys = static_cast<size_t>(PluginKey::List);

    PluginKind kind_;
    bool checked_ = false;
    uint16_t written_ = 0;
    std::array<std::string_view, kKeys> values_{};
    PluginList list_{};
    size_t listCount_ = 0;
};

// Hands a finished object to the pool operation of its kind. A number that does not fit its
// width drops the object without a message; an unknown kind claims nothing.
void ClaimPluginObject(PluginLoad& load, const PluginObject& object);

}  // namespace fd
