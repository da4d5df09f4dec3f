#pragma once

#include "core/ControlModel.h"

class QWidget;

namespace fd::gui {

// The widget that shows one control, with the player's input wired into the model: typing sets
// the text, picking an item sets the text to it, a check box sets the value, an option button
// becomes chosen, a button or tab clicks. Nothing for kinds that are not drawn (menu items,
// timers, file dialogs).
QWidget* CreateControlWidget(ControlModel& control, QWidget* parent);

// Puts one property of the model into its widget; the widget raises no input while it does.
void ShowProperty(const ControlModel& control, QWidget& widget, Property property);

// Puts every property of the model into its widget.
void ShowAll(const ControlModel& control, QWidget& widget);

// Whether clicks on the control count as clicks on its window's surface.
bool IsPassive(ControlKind kind);

}  // namespace fd::gui
