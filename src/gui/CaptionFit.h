#pragma once

#include <QRect>

#include "core/ControlModel.h"

class QWidget;

namespace fd::gui {

// Widens a check box, option button or label of the program's own windows to its whole
// caption as far as the room beside it is free; where the room is too small, the control
// takes a narrower or smaller face of its window's font, never below 7 points.
void FitCaption(const ControlModel& control, QWidget& widget, QRect& place);

}  // namespace fd::gui
