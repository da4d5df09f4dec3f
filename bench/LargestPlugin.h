#pragma once

#include <string>

namespace fd::bench {

// A plug-in that fills every member of the pool exactly.
std::string LargestPlugin();

}  // namespace fd::bench
