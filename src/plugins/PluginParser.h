#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// The lines of the one plug-in file being read, in order.
class PluginLineCursor {
  public:
    explicit PluginLineCursor(const std::vector<std::string>& lines) : lines_(lines) {}
    // The next line, or nullptr at the end of the file.
    const std::string* next() { return position_ < lines_.size() ? &lines_[position_++] : nullptr; }

  private:
    const std::vector<std::string>& lines_;
    size_t position_ = 0;
};

// Reads the object whose keyword line was just read, up to and including its closing brace,
// and claims it there; nested objects are claimed at their own closing braces, so before the
// object that holds them. Open objects wait on an explicit stack: no depth of nesting reaches
// the call stack. When the file ends first, every object still open is dropped unclaimed,
// since its closing brace never came.
void ParsePluginObject(Forms& forms, Services& services, const std::string& keywordLine,
                       PluginLineCursor& lines);

// Reads a plug-in's top level: each keyword line starts an object; braces, properties, flag
// lines and empty lines there are skipped.
void ReadPluginLines(Forms& forms, Services& services, const std::vector<std::string>& lines);

}  // namespace fd
