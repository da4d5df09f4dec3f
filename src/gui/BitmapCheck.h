#pragma once

#include <string_view>

namespace fd::gui {

// Whether a Windows bitmap's pixel array, as its headers give it, lies within the file. Qt's
// bitmap reader leaves missing rows blank instead of failing, and starts the pixels right after
// the headers and the colour table when the file says they start within them. Any header
// values, however large, are weighed without overflow.
bool BitmapIsWhole(std::string_view bytes);

}  // namespace fd::gui
