#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace fd::bench {

// Plug-in files of one shape repeated to a size, to see how reading scales with it.
struct PluginShape {
    const char* name;
    const char* what;
};

const std::vector<PluginShape>& PluginShapes();

// The shape's text, of exactly `bytes` bytes when the shape allows it (a repeated unit may
// leave a few bytes short). Empty for an unknown name.
std::string MakePluginShape(const std::string& name, size_t bytes);

}  // namespace fd::bench
