/*
 * Builds in memory the text of one plug-in with as many labels, check boxes, options and combos as
 * the pool constants name, plus two buttons with a flag window each. Object frames the lines of
 * one object in braces with CRLF line ends, Placed gives the lines that the placed kinds share,
 * and LargestPlugin adds what a kind needs besides.
 */
#include "LargestPlugin.h"

#include <vector>

#include "core/Forms.h"

namespace fd::bench {

namespace {

void Object(std::string& text, const std::string& keyword, const std::vector<std::string>& body) {
    text += keyword + "\r\n{\r\n";
    for (const std::string& line : body) {
        text += "  " + line + "\r\n";
    }
    text += "}\r\n";
}

std::vector<std::string> Placed(const std::string& name, int i) {
    return {"name: " + name + " " + std::to_string(i),
            "xpos: 120",
            "ypos: " + std::to_string(240 * i),
            "width: 1500",
            "height: 255",
            "help: Tip for " + name};
}

}  // namespace

std::string LargestPlugin() {
    std::string text;
    Object(text, "FragdeckPlugin", {"name: Everything"});
    Object(text, "info", {"name: Everything", "line: Fills the whole pool.", "line:"});
    for (int i = 1; i <= fd::kPoolLabels; ++i) {
        Object(text, "label", Placed("Label", i));
    }
    for (int i = 1; i <= fd::kPoolChecks; ++i) {
        auto body = Placed("Check", i);
        body.push_back("commandifchecked: set check" + std::to_string(i) + " 1");
        body.push_back("checked");
        Object(text, "checkbox", body);
    }
    for (int i = 1; i <= fd::kPoolOptions; ++i) {
        auto body = Placed("Option", i);
        body.push_back("commandifchecked: set mode " + std::to_string(i));
        body.push_back("link: mode");
        Object(text, "optionbutton", body);
    }
    for (int i = 1; i <= fd::kPoolCombos; ++i) {
        auto body = Placed("Combo", i);
        body.push_back("command: set combo" + std::to_string(i) + " ST$");
        for (int item = 1; item <= 10; ++item) {
            body.push_back("list: " + std::to_string(item * 10));
        }
        Object(text, "combobox", body);
    }
    for (int number = 1; number <= 2; ++number) {
        Object(text, "button", Placed("...", number));
        // Written out here, not through Object, because the flag boxes have to stand between its
        // braces; the closing one follows the loop.
        text += "flagwindow\r\n{\r\nname: Flags\r\nhelp: Flags\r\ncommand: flags" +
                std::to_string(number) + "\r\n";
        for (int i = 0; i < fd::kFlagBoxes; ++i) {
            auto body = Placed("Flag", i);
            // The shift gives 1, 2, 4, 8 and starts over. Each is a single digit, so the decimal
            // text from to_string is also right after &H; 16 would come out as &H16, which is 22.
            body.push_back("numberifchecked: &H" + std::to_string(1 << (i % 4)));
            Object(text, "flagbox", body);
        }
        text += "}\r\n";
    }
    return text;
}

}  // namespace fd::bench
