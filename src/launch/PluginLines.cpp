#include "launch/PluginLines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/ConsoleWord.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "launch/LaunchState.h"

namespace fd {

namespace {

const char* const kLineEnd = "\r\n";

bool carriesCommand(std::string_view tag) {
    return !tag.empty() && tag != std::string_view(kFree);
}

// How the refusal names a pool combo box: by its tool tip, which the player sees on it, else
// by its place among the plug-in's lists.
std::string comboField(const ControlModel& combo, int number) {
    if (combo.toolTip().empty()) {
        return "the plug-in's list " + std::to_string(number);
    }
    return "the plug-in's list \"" + combo.toolTip() + "\"";
}

// The template's first "ST$", any case, stands for the combo box's text of the moment, as one
// word. False, with the refusal, when the text cannot be one.
bool addFilledTemplate(const ControlModel& combo, int number, std::string& script,
                       std::string& refusal) {
    const std::string_view tag = combo.tag();
    const size_t marker = FindIgnoreCase(tag, "ST$");
    if (marker == std::string_view::npos) {
        script.append(tag);
    } else {
        const ConsoleWord word = AsConsoleWord(combo.text());
        if (!word.holds.empty()) {
            refusal = ConsoleWordRefusal(comboField(combo, number), word.holds);
            return false;
        }
        script.append(tag.substr(0, marker)).append(word.word).append(tag.substr(marker + 3));
    }
    script += kLineEnd;
    return true;
}

constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();

int64_t flagNumber(const std::string& tag) {
    const double number = ReadLenientNumber(tag);
    if (std::isnan(number)) {
        return 0;
    }
    const double bounded =
        std::clamp(number, static_cast<double>(kMin32), static_cast<double>(kMax32));
    return RoundToInt32(bounded).value_or(0);
}

}  // namespace

std::string AddPluginLines(const MainForm& main, std::string& script) {
    for (int i = 1; i <= kPoolChecks; ++i) {
        const ControlModel& box = main.member(Pool::Check, i);
        if (carriesCommand(box.tag()) && IsChecked(box)) {
            script.append(" ").append(box.tag()).append(kLineEnd);
        }
    }
    for (int i = 1; i <= kPoolOptions; ++i) {
        const ControlModel& option = main.member(Pool::Option, i);
        const std::string_view command = KeyView(option.tag());
        if (carriesCommand(command) && option.chosen()) {
            script.append(" ").append(command).append(kLineEnd);
        }
    }
    for (int i = 1; i <= kPoolCombos; ++i) {
        const ControlModel& combo = main.member(Pool::Combo, i);
        std::string refusal;
        if (carriesCommand(combo.tag()) && !addFilledTemplate(combo, i, script, refusal)) {
            return refusal;
        }
    }
    return {};
}

int32_t FlagWindowSum(const FlagWindowForm& window) {
    int64_t sum = 0;
    for (int16_t i = 0; i < kFlagBoxes; ++i) {
        const ControlModel& box = window.box(i);
        if (carriesCommand(box.tag()) && IsChecked(box)) {
            sum += flagNumber(box.tag());
        }
    }
    // Twenty 32-bit values cannot leave 64 bits; clamping once keeps the order of the boxes
    // out of the result.
    return static_cast<int32_t>(std::clamp(sum, kMin32, kMax32));
}

}  // namespace fd
