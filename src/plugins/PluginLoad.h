#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Forms.h"
#include "core/services/Dialogs.h"

namespace fd {

// Whether a pool member or flag window is unclaimed; a claim compares the Tag thousands of
// times, so by its length first.
inline bool IsFreeTag(const std::string& tag) {
    return tag == std::string_view(kFree);
}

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
    ControlModel* freeLabel() { return labels_.firstFree(); }
    ControlModel* freeCheckBox() { return checks_.firstFree(); }
    ControlModel* freeOption() { return options_.firstFree(); }
    ControlModel* freeCombo() { return combos_.firstFree(); }
    // The first free box of flag window 1 or 2.
    ControlModel* freeFlagBox(int window) { return flagBoxes_[window - 1].firstFree(); }
    // The small button Com_fw1 or Com_fw2.
    ControlModel& flagWindowButton(int number) { return *buttons_[number - 1]; }

    void exceeded(PoolLimit limit);
    // Tells how many objects were dropped past the first message of their limit, if any.
    void finish();

  private:
    // The members of one kind. Nothing gives a claimed member back while a file is read, so
    // the search goes on from where the last one ended: a file of thousands of objects costs
    // one pass over the pool.
    template <size_t N>
    class Kind {
      public:
        std::array<ControlModel*, N> members{};
        ControlModel* firstFree() {
            while (next_ < N && !IsFreeTag(members[next_]->tag())) {
                ++next_;
            }
            return next_ < N ? members[next_] : nullptr;
        }

      private:
        size_t next_ = 0;
    };

    Forms& forms_;
    Dialogs& dialogs_;
    Kind<kPoolLabels> labels_;
    Kind<kPoolChecks> checks_;
    Kind<kPoolOptions> options_;
    Kind<kPoolCombos> combos_;
    std::array<ControlModel*, 2> buttons_{};
    std::array<Kind<kFlagBoxes>, 2> flagBoxes_;
    std::array<bool, kPoolLimits> told_{};
    int64_t laterDrops_ = 0;
};

}  // namespace fd
