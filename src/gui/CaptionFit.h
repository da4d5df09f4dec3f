#pragma once

#include <QRect>

#include "core/ControlModel.h"

class QWidget;

namespace fd::gui {

// Widens a check box, option button or label of the program's own windows to its whole
// caption as far as the room beside it is free. The font stays the window's: one face in
// every window.
void FitCaption(const ControlModel& control, QWidget& widget, QRect& place);

}  // namespace fd::gui
