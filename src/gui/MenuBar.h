#pragma once

#include <map>

#include "core/FormModel.h"

class QAction;
class QMenuBar;

namespace fd::gui {

// Fills a menu bar from the form's menu items: an item that holds items is a menu, one without
// is an entry of the bar itself. Every action follows its model and clicks it when triggered.
std::map<const ControlModel*, QAction*> BuildMenuBar(FormModel& form, QMenuBar& bar);

// Whether the form has a menu bar at all.
bool HasMenus(const FormModel& form);

}  // namespace fd::gui
