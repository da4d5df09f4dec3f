/*
 * Keeps the flag boxes and their sum in step in both directions. A click changes window.dflags and
 * shows it, while ApplyDeathmatchFlags starts from a given sum and sets the boxes. Setting a box
 * can run its click, so the window's Tag silences the handler during the second.
 */
#include "ui/DeathmatchFlags.h"

#include "core/NumberText.h"
#include "ui/DialogWindows.h"

namespace fd {

namespace {

void showSum(DmflagsForm& window, int32_t sum) {
    window.control("dmflagsvar").setSimpleText(Decimal(sum));
}

}  // namespace

const std::vector<FlagBox>& DeathmatchBoxes() {
    // CheckBoxesForSum needs this falling order of bits.
    static const std::vector<FlagBox> boxes = {
        {"dmflag32768", 32768}, {"dmflag16384", 16384}, {"dmflag8192", 8192}, {"dmflag4096", 4096},
        {"dmflag2048", 2048},   {"dmflag1024", 1024},   {"dmflag512", 512},   {"dmflag256", 256},
        {"dmflag128", 128},     {"dmflag64", 64},       {"dmflag16", 16},     {"dmflag8", 8},
        {"dmflag4", 4},         {"dmflag2", 2},         {"dmflag1", 1},
    };
    return boxes;
}

void OnDeathmatchBoxClick(DmflagsForm& window, const FlagBox& box) {
    if (window.tag() == kNoClick) {
        return;
    }
    // The box already has its new state here: with dflags at 20, checking dmflag8 gives 28 and
    // unchecking it gives 20 again.
    window.dflags = AddFlagBit(window.dflags, box.bit, window.control(box.name).value() != 0);
    showSum(window, window.dflags);
}

void ApplyDeathmatchFlags(Forms& forms, int32_t value) {
    DmflagsForm& window = forms.dmflags;
    showSum(window, value);
    // Without this, the boxes changed below would add or remove their bits in dflags.
    window.setTag(kNoClick);
    CheckBoxesForSum(window, DeathmatchBoxes(), value);
    window.setTag("");
}

void ConnectDeathmatchFlags(Forms& forms) {
    DmflagsForm& window = forms.dmflags;
    for (const FlagBox& box : DeathmatchBoxes()) {
        window.control(box.name).onClick([&window, box] { OnDeathmatchBoxClick(window, box); });
    }
    ConnectDialogButtons(forms.Fragdeck, forms.Fragdeck.control("com_dmflags"), window,
                         window.control("Command4"));
}

}  // namespace fd
