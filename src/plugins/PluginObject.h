#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "plugins/PluginLoad.h"
#include "plugins/PluginPool.h"
#include "plugins/PluginSyntax.h"

namespace fd {

// A finished plug-in object: its kind, its "checked" flag and the values it kept, as views into
// the file's text, at most one per key and ten list entries in file order.
class PluginObject {
  public:
    explicit PluginObject(PluginKind kind) : kind_(kind) {}

    PluginKind kind() const { return kind_; }
    void check() { checked_ = true; }
    bool checked() const { return checked_; }
    void add(PluginKey key, std::string_view value) { values_[count_++] = {key, value}; }

    // The text of a key, or its default: "0" for the link, else empty.
    std::string_view text(PluginKey key) const;
    // The lenient reading of a key's text; 0 when the key was never written.
    double number(PluginKey key) const;
    PluginList list() const;

  private:
    // One value for each key before "list" in PluginKey, and the list entries; held in place,
    // since a large file finishes millions of objects.
    static constexpr size_t kMaxValues = static_cast<size_t>(PluginKey::List) + kComboListSlots;

    PluginKind kind_;
    bool checked_ = false;
    std::array<std::pair<PluginKey, std::string_view>, kMaxValues> values_{};
    size_t count_ = 0;
};

// Hands a finished object to the pool operation of its kind. A number that does not fit its
// width drops the object without a message; an unknown kind claims nothing.
void ClaimPluginObject(PluginLoad& load, const PluginObject& object);

}  // namespace fd
