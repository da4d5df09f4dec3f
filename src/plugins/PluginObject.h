#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Forms.h"
#include "core/services/Dialogs.h"
#include "plugins/PluginPool.h"
#include "plugins/PluginSyntax.h"

namespace fd {

// The values one plug-in object has collected so far. Only keys that were written are held,
// so a deep stack of open objects stays small.
class PluginObject {
  public:
    explicit PluginObject(PluginKind kind) : kind_(kind) {}

    PluginKind kind() const { return kind_; }

    // A later value of a key replaces the earlier one.
    void set(PluginKey key, std::string value);
    // Fills the first empty one of the ten list slots; an empty value fills none.
    void addListEntry(std::string value);
    void check() { checked_ = true; }

    bool checked() const { return checked_; }
    // The text of a key, or its default: "0" for the link, else empty.
    std::string text(PluginKey key) const;
    // The lenient reading of a key's text; 0 when the key was never written.
    double number(PluginKey key) const;
    PluginList list() const;

  private:
    const std::string* find(PluginKey key) const;
    int listCount() const;

    PluginKind kind_;
    bool checked_ = false;
    std::vector<std::pair<PluginKey, std::string>> values_;
};

// Hands a finished object to the pool operation of its kind. A number that does not fit its
// width drops the object without a message; an unknown kind claims nothing.
void ClaimPluginObject(Forms& forms, Dialogs& dialogs, const PluginObject& object);

}  // namespace fd
