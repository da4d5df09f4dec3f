#pragma once

#include <string_view>

#include "core/Forms.h"
#include "core/services/Services.h"

namespace fd {

// Reads a plug-in's text into the pool, line by line from its bytes. At the top level each
// keyword line starts an object; braces, properties, flag lines and empty lines there are
// skipped. An object is claimed at its closing brace and nested objects at theirs, so before
// the object that holds them; open objects wait on a packed stack of their own, so no depth of
// nesting reaches the call stack or costs more than the file. When the file ends first, every
// object still open is dropped unclaimed, since its closing brace never came. After the last
// line the drops past each limit's first message are told in one message.
void ReadPluginText(Forms& forms, Services& services, std::string_view text);

}  // namespace fd
