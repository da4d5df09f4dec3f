#include "launch/PluginLines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "launch/LaunchState.h"

namespace fd {

namespace {

bool carriesCommand(const std::string& tag) {
    return !tag.empty() && tag != kFree;
}

std::string member(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// The template's first "ST$", any case, stands for the combo box's text of the moment.
std::string filledTemplate(const std::string& tag, const std::string& text) {
    const size_t marker = FindIgnoreCase(tag, "ST$");
    if (marker == std::string::npos) {
        return tag;
    }
    return tag.substr(0, marker) + text + tag.substr(marker + 3);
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

std::vector<std::string> PluginLines(const MainForm& main) {
    std::vector<std::string> lines;
    for (int i = 1; i <= kPoolChecks; ++i) {
        const ControlModel& box = main.control(member("Check", i));
        if (carriesCommand(box.tag()) && IsChecked(box)) {
            lines.push_back(" " + box.tag());
        }
    }
    for (int i = 1; i <= kPoolOptions; ++i) {
        const ControlModel& option = main.control(member("Option", i));
        const std::string command = KeyPart(option.tag());
        if (carriesCommand(command) && option.chosen()) {
            lines.push_back(" " + command);
        }
    }
    for (int i = 1; i <= kPoolCombos; ++i) {
        const ControlModel& combo = main.control(member("Combo", i));
        if (carriesCommand(combo.tag())) {
            lines.push_back(filledTemplate(combo.tag(), combo.text()));
        }
    }
    return lines;
}

int32_t FlagWindowSum(const FlagWindowForm& window) {
    int64_t sum = 0;
    for (int16_t i = 0; i < kFlagBoxes; ++i) {
        const ControlModel& box = window.control("Check1", i);
        if (carriesCommand(box.tag()) && IsChecked(box)) {
            sum += flagNumber(box.tag());
        }
    }
    // Twenty 32-bit values cannot leave 64 bits; clamping once keeps the order of the boxes
    // out of the result.
    return static_cast<int32_t>(std::clamp(sum, kMin32, kMax32));
}

}  // namespace fd
