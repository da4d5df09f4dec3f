#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plugins/PluginObject.h"
#include "plugins/PluginSyntax.h"

namespace fd {

// The objects a reader has open. Only the innermost one takes values, so it alone is held
// unpacked; the ones around it wait packed into one byte string, so that even a file that is
// nothing but nested objects costs less than its own size. Each packed object is a header byte
// (kind, body begun, "checked" read), the distance back to the packed object before it, and
// its values, each a key and the place of its text in the file.
class OpenObjects {
  public:
    // The values are kept as places in text, which outlives the stack.
    explicit OpenObjects(std::string_view text) : text_(text) {}

    bool empty() const { return depth_ == 0; }
    void clear();

    void open(PluginKind kind);
    PluginKind kind() const { return innermost_.kind(); }
    bool inBody() const { return inBody_; }
    void enterBody() { inBody_ = true; }
    void check() { innermost_.check(); }
    // A later value of a key replaces the earlier one; an unknown kind keeps nothing. The value
    // must lie within the text.
    void set(PluginKey key, std::string_view value);
    // Adds a list entry unless it is empty or ten are held.
    void addListEntry(std::string_view value);

    // The innermost object, valid until the next change of the stack.
    const PluginObject& innermost() const { return innermost_; }
    // Takes the innermost object off the stack.
    void close();

  private:
    void pack();
    void unpack();
    char* putEntry(char* out, PluginKey key, std::string_view value) const;

    std::string_view text_;
    std::string packed_;
    size_t top_ = 0;  // where the last packed object starts
    size_t depth_ = 0;
    PluginObject innermost_;
    bool inBody_ = false;
};

}  // namespace fd
