#pragma once

#include <array>
#include <cstdint>

#include "core/Forms.h"
#include "core/services/Dialogs.h"

namespace fd {

// The pool limits whose drops the player is told about.
enum class PoolLimit { Labels, CheckBoxes, OptionButtons, ComboBoxes, FlagWindows };

constexpr int kPoolLimits = 5;

// The pool as one plug-in load claims from it. The members are looked up once, since a large
// file claims thousands of times. Each limit shows its message for the first object it drops;
// the later drops of the load are counted and told in one message by finish, so a file full of
// objects cannot bury the player under modal boxes.
class PluginLoad {
  public:
    PluginLoad(Forms& forms, Dialogs& dialogs);

    Forms& forms() { return forms_; }

    // The first free member of a kind in pool order; nothing when every one is claimed.
    ControlModel* freeLabel() { return firstFree(labels_); }
    ControlModel* freeCheckBox() { return firstFree(checks_); }
    ControlModel* freeOption() { return firstFree(options_); }
    ControlModel* freeCombo() { return firstFree(combos_); }
    // The first free box of flag window 1 or 2.
    ControlModel* freeFlagBox(int window) { return firstFree(flagBoxes_[window - 1]); }
    // The small button Com_fw1 or Com_fw2.
    ControlModel& flagWindowButton(int number) { return *buttons_[number - 1]; }

    void exceeded(PoolLimit limit);
    // Tells how many objects were dropped past the first message of their limit, if any.
    void finish();

  private:
    template <size_t N>
    static ControlModel* firstFree(const std::array<ControlModel*, N>& members) {
        for (ControlModel* member : members) {
            if (member->tag() == kFree) {
                return member;
            }
        }
        return nullptr;
    }

    Forms& forms_;
    Dialogs& dialogs_;
    std::array<ControlModel*, kPoolLabels> labels_{};
    std::array<ControlModel*, kPoolChecks> checks_{};
    std::array<ControlModel*, kPoolOptions> options_{};
    std::array<ControlModel*, kPoolCombos> combos_{};
    std::array<ControlModel*, 2> buttons_{};
    std::array<std::array<ControlModel*, kFlagBoxes>, 2> flagBoxes_{};
    std::array<bool, kPoolLimits> told_{};
    int64_t laterDrops_ = 0;
};

}  // namespace fd
