/*
 * Ties ten check boxes to a sum of bits. A click goes through OnWarbandsBoxClick into gctemp and
 * the shown sum; ApplyWarbandsValue goes the other way, from a sum to the boxes. The frame's Tag
 * keeps the two directions apart.
 */
#include "ui/WarbandsOptions.h"

#include "core/NumberText.h"
#include "core/TextHelpers.h"

namespace fd {

namespace {

const char* const kFrame = "frm_warbands";

void showSum(MainForm& main, int32_t sum) {
    main.control("temp1var").setSimpleText(Decimal(sum));
}

}  // namespace

const std::vector<FlagBox>& WarbandsBoxes() {
    // The bits are distinct powers of two, so a sum names one set of boxes: 5 stands for nolight
    // (4) and sameclass (1).
    static const std::vector<FlagBox> boxes = {
        {"beacon", 512}, {"keystone", 256}, {"pulsar", 128}, {"nochange", 64}, {"changemode", 32},
        {"details", 16}, {"halfdamage", 8}, {"nolight", 4},  {"monster", 2},   {"sameclass", 1},
    };
    return boxes;
}

void OnWarbandsBoxClick(MainForm& main, const FlagBox& box) {
    if (main.control(kFrame).tag() == kNoClick) {
        return;
    }
    main.gctemp = AddFlagBit(main.gctemp, box.bit, main.control(box.name).value() != 0);
    showSum(main, main.gctemp);
}

void ApplyWarbandsValue(Forms& forms, int32_t value) {
    MainForm& main = forms.Fragdeck;
    showSum(main, value);
    ControlModel& frame = main.control(kFrame);
    // The Tag must be set before the boxes change and reset afterwards; otherwise a click handler
    // run by a changing box would alter gctemp and overwrite the shown sum.
    frame.setTag(kNoClick);
    CheckBoxesForSum(main, WarbandsBoxes(), value);
    frame.setTag("");
}

void ApplyWarbandsEnabling(MainForm& main) {
    const bool enabled = EqualsIgnoreCase(main.control("mod").text(), "wband") && main.GAME == 1;
    main.control(kFrame).setEnabled(enabled);
    for (const FlagBox& box : WarbandsBoxes()) {
        main.control(box.name).setEnabled(enabled);
    }
    for (const char* name :
         {"label_wband_general", "label_wband_subgames", "label_wband_temp1var", "temp1var"}) {
        main.control(name).setEnabled(enabled);
    }
}

void ConnectWarbandsOptions(MainForm& main) {
    for (const FlagBox& box : WarbandsBoxes()) {
        // The box is copied into the handler, while main is held by reference and must outlive it.
        main.control(box.name).onClick([&main, box] { OnWarbandsBoxClick(main, box); });
    }
}

}  // namespace fd
