#pragma once

#include "servers/ServerRow.h"

namespace fd {

// The sources the window lists on its left, in that order.
enum class SourceItem { All, Lan, Internet, Favourites, Recent };
constexpr int kSourceItems = 5;

// "All", "LAN", "Internet", "Favourites", "Recent".
const char* SourceCaption(SourceItem item);
ServerSources SourcesOf(SourceItem item);

}  // namespace fd
