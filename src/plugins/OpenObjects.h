#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plugins/PluginObject.h"
#include "plugins/PluginSyntax.h"

namespace fd {

// The objects a reader has open, innermost last, packed into one byte string so that even a
// file that is nothing but nested objects costs less than its own size. Each object is a
// header byte (kind, body begun, "checked" read), the distance back to the object before it,
// and its values, each a key and the place of its text in the file. Only the innermost object
// takes values, and it holds at most one per key and ten list entries, so it stays short.
class OpenObjects {
  public:
    // The values are kept as places in text, which outlives the stack.
    explicit OpenObjects(std::string_view text) : text_(text) {}

    bool empty() const { return bytes_.empty(); }
    void clear();

    void open(PluginKind kind);
    PluginKind kind() const;
    bool inBody() const;
    void enterBody();
    void check();
    // A later value of a key replaces the earlier one; an unknown kind keeps nothing. The value
    // must lie within the text.
    void set(PluginKey key, std::string_view value);
    // Adds a list entry unless it is empty or ten are held.
    void addListEntry(std::string_view value);

    // Takes the innermost object off the stack.
    PluginObject close();

  private:
    size_t valuesStart() const;
    void append(PluginKey key, std::string_view value);

    std::string_view text_;
    std::string bytes_;
    size_t top_ = 0;  // where the innermost object starts
};

}  // namespace fd
