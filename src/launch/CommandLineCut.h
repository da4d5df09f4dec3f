#pragma once

#include <string>

namespace fd {

// What the launch appends to the command line once it is within the limit.
constexpr const char* kScriptSwitch = " +exec FD.cfg";

// The first 123 bytes of a command line, the engines' limit before the script switch, without
// the start of a UTF-8 character whose end was cut off.
std::string CutCommandLine(const std::string& line);

}  // namespace fd
