#pragma once

#include "core/ControlModel.h"

class QComboBox;
class QListWidget;
class QWidget;

namespace fd::gui {

// The folder list: its model's text is the open folder and its list the entries, full paths
// of the folders from the root down to the open one, then of its sub-folders. Opening an entry
// (double click or Enter) makes it the model's text; a click clicks the control.
QWidget* CreateFolderList(ControlModel& control, QWidget* parent);
void ShowFolderEntries(const ControlModel& control, QListWidget& list);

// The drive list: the model's list is the drives, its text the chosen one; choosing a drive
// makes it the text.
QWidget* CreateDriveList(ControlModel& control, QWidget* parent);

}  // namespace fd::gui
