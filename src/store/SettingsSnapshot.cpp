/*
 * Holds ten settings as text in cancelinfo, so that edits can be undone and the values from before
 * them can still be asked for. The table kSlots ties each index to a control and tells whether its
 * value or its text is kept. Taking, restoring and looking up all go through that table, which
 * keeps them agreed on the order.
 */
#include "store/SettingsSnapshot.h"

#include <cstddef>
#include <iterator>

#include "core/NumberText.h"

namespace fd {

namespace {

struct SnapshotSlot {
    const char* control;
    bool checkBox;
};

// cancelinfo1..10 in order; Cancel puts them back in the same order.
constexpr SnapshotSlot kSlots[10] = {
    {"QuakeDir", false},      {"fd_cfgs", false},    {"CloseFD", true},
    {"Showsplash", true},     {"save", true},        {"Quake2dir", false},
    {"commandfile", false},   {"commandline", true}, {"QuakeGameDir", false},
    {"Quake2GameDir", false},
};
// The loops run to the size of cancelinfo while they index kSlots, so a difference in length has
// to stop the build.
static_assert(std::size(kSlots) == std::tuple_size<decltype(SettingsForm::cancelinfo)>::value);

}  // namespace

void TakeSettingsSnapshot(SettingsForm& settings) {
    for (size_t i = 0; i < settings.cancelinfo.size(); ++i) {
        const ControlModel& c = settings.control(kSlots[i].control);
        settings.cancelinfo[i] = kSlots[i].checkBox ? Decimal(c.value()) : c.text();
    }
    settings.snapshotTaken = true;
}

void RestoreSettingsSnapshot(SettingsForm& settings) {
    if (!settings.snapshotTaken) {
        return;
    }
    for (size_t i = 0; i < settings.cancelinfo.size(); ++i) {
        ControlModel& c = settings.control(kSlots[i].control);
        const std::string& held = settings.cancelinfo[i];
        if (!kSlots[i].checkBox) {
            c.setText(held);
            continue;
        }
        const auto value = ReadInt16(held);
        if (value == 0 || value == 1) {
            c.setValue(*value);
        }
    }
}

std::string SettingInEffect(const SettingsForm& settings, const std::string& control) {
    for (size_t i = 0; i < settings.cancelinfo.size(); ++i) {
        if (control != kSlots[i].control) {
            continue;
        }
        // If QuakeDir is edited from A to B, the answer stays A while the dialog is open and
        // becomes B once OK has hidden it.
        if (settings.visible() && settings.snapshotTaken) {
            return settings.cancelinfo[i];
        }
        const ControlModel& c = settings.control(control);
        return kSlots[i].checkBox ? Decimal(c.value()) : c.text();
    }
    // A control outside the table gives the same empty text as a setting that is empty.
    return {};
}

}  // namespace fd
