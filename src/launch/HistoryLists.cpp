/*
 * Puts the text in use just below the first entry of each history list, or first in an empty one.
 */
#include "launch/HistoryLists.h"

#include <string>

#include "core/TextHelpers.h"

namespace fd {

void MoveToHistoryTop(ControlModel& combo) {
    const std::string text = combo.text();
    if (IsNoneOrEmpty(text)) {
        return;
    }
    bool known = false;
    // Going backwards keeps the indexes still to be visited valid after a removal, and duplicates
    // go too.
    for (int i = combo.listCount() - 1; i >= 0; --i) {
        if (combo.item(i) == text) {
            combo.removeItem(i);
            known = true;
        }
    }
    combo.insertItem(text, combo.listCount() == 0 ? 0 : 1);
    // Moving a known text does not lengthen the list, so only a new one pushes out the last entry.
    if (!known && combo.listCount() > kHistoryLimit) {
        combo.removeItem(combo.listCount() - 1);
    }
}

void UpdateHistoryLists(MainForm& main) {
    for (const char* name : {"level", "mod", "misc", "AddConfig", "connect"}) {
        MoveToHistoryTop(main.control(name));
    }
}

}  // namespace fd
