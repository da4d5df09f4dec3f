/*
 * Gathers the pool's controls for one load and reports what did not fit. The constructor looks
 * every member up once and keeps pointers, so the forms must outlive the object. During the load,
 * exceeded shows or counts each drop, and finish has to come after the last claim to tell the
 * count.
 */
#include "plugins/PluginLoad.h"

#include <string>

#include "core/NumberText.h"

namespace fd {

namespace {

template <size_t N>
void lookUp(std::array<ControlModel*, N>& members, MainForm& main, Pool pool) {
    for (size_t i = 0; i < N; ++i) {
        members[i] = &main.member(pool, static_cast<int>(i + 1));
    }
}

// In the order of PoolLimit.
const char* const kLimitMessages[kPoolLimits] = {
    "Plug-in exceeds limit for labels(24).",        "Plug-in exceeds limit for checkboxes(20).",
    "Plug-in exceeds limit for optionbuttons(10).", "Plug-in exceeds limit for comboboxes(8).",
    "Plug-in exceeds limit for flagwindows(2).",
};

}  // namespace

PluginLoad::PluginLoad(Forms& forms, Dialogs& dialogs) : forms_(forms), dialogs_(dialogs) {
    MainForm& main = forms.Fragdeck;
    lookUp(labels_.members, main, Pool::Label);
    lookUp(checks_.members, main, Pool::Check);
    lookUp(options_.members, main, Pool::Option);
    lookUp(combos_.members, main, Pool::Combo);
    for (int window : {1, 2}) {
        buttons_[window - 1] = &main.control("Com_fw" + std::to_string(window));
        for (int16_t i = 0; i < kFlagBoxes; ++i) {
            flagBoxes_[window - 1].members[i] = &forms.flagWindow(window).box(i);
        }
    }
}

void PluginLoad::exceeded(PoolLimit limit) {
    // The enum value indexes both this array and kLimitMessages, so the three must keep the same
    // order.
    bool& told = told_[static_cast<size_t>(limit)];
    if (told) {
        ++laterDrops_;
        return;
    }
    told = true;
    dialogs_.message(kLimitMessages[static_cast<size_t>(limit)]);
}

void PluginLoad::finish() {
    // Three labels too many give one limit message and a count of 2 here. The count is one sum
    // over the limits.
    if (laterDrops_ > 0) {
        dialogs_.message(Decimal(laterDrops_) +
                         " more objects were dropped: the Plug-in tab has no room for them.");
    }
    laterDrops_ = 0;
}

}  // namespace fd
