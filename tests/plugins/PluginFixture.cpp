/*
 * Puts plug-in text into the launcher's windows by way of test doubles, and turns the claimed pool
 * members into text lines that tests can compare as a whole. Both loaders first add the file to
 * the fake file system. After that, loadText calls the reader directly, while chooseAndLoad queues
 * a dialog answer and clicks the load button, so the button's handler runs too.
 */
#include "PluginFixture.h"

#include <fstream>
#include <sstream>

#include "plugins/PluginHandlers.h"
#include "plugins/PluginLifecycle.h"

namespace fd::test {

std::string CrLf(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Binary mode keeps the CR LF pairs unchanged. A file that cannot be opened gives an empty string,
// not a failure.
std::string PluginData(const std::string& name) {
    std::ifstream file(std::string(FRAGDECK_PLUGIN_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

namespace {

std::string place(const ControlModel& c) {
    return " @" + std::to_string(c.left()) + "," + std::to_string(c.top()) + " " +
           std::to_string(c.width()) + "x" + std::to_string(c.height());
}

std::string describe(const ControlModel& c) {
    std::string line = c.name();
    if (c.index()) {
        line += "(" + std::to_string(*c.index()) + ")";
    }
    const bool combo = c.kind() == ControlKind::ComboBox;
    line += " \"" + (combo ? c.text() : c.caption()) + "\" tag=\"" + c.tag() + "\"";
    if (!c.toolTip().empty()) {
        line += " tip=\"" + c.toolTip() + "\"";
    }
    if (c.kind() == ControlKind::CheckBox) {
        line += " value=" + std::to_string(c.value());
    }
    if (c.kind() == ControlKind::OptionButton) {
        line += c.chosen() ? " chosen" : " clear";
    }
    for (const std::string& item : c.list()) {
        line += " [" + item + "]";
    }
    // A combo box is shown by its text and without a height, so its line ends in "@0,0 w0" where
    // others end in "@0,0 0x0".
    line += combo ? " @" + std::to_string(c.left()) + "," + std::to_string(c.top()) + " w" +
                        std::to_string(c.width())
                  : place(c);
    return c.visible() ? line : line + " hidden";
}

}  // namespace

std::vector<std::string> ClaimedMembers(Forms& forms) {
    std::vector<std::string> claimed;
    for (const auto& c : forms.Fragdeck.controls()) {
        // The frame holds the pool and nothing else.
        if (c->container() == "frm_Plugin" && c->tag() != kFree) {
            claimed.push_back(describe(*c));
        }
    }
    for (int number : {1, 2}) {
        FlagWindowForm& window = forms.flagWindow(number);
        if (window.tag() != kFree) {
            const ControlModel& frame = window.control("frm_fw" + std::to_string(number));
            claimed.push_back(window.name() + " tag=\"" + window.tag() + "\" frame=\"" +
                              frame.caption() + "\" tip=\"" + frame.toolTip() + "\"");
        }
        // Boxes are looked at even when their window is free, because a box can be claimed without
        // its window.
        for (int16_t i = 0; i < kFlagBoxes; ++i) {
            const ControlModel& box = window.control("Check1", i);
            if (box.tag() != kFree) {
                claimed.push_back(window.name() + "." + describe(box));
            }
        }
    }
    return claimed;
}

// The header declares doubles before services, so doubles is already built when services is made
// from it.
PluginFixture::PluginFixture() : services(doubles.services()) {
    forms.Fragdeck.Basedir = "C:\\Games\\Quake\\Fragdeck";
    ConnectPluginHandlers(forms, services);
}

void PluginFixture::loadText(const std::string& text, const std::string& name) {
    const std::string path = std::string(kPlugins) + name;
    doubles.files.addFile(path, text);
    LoadPluginFile(forms, services, path);
}

void PluginFixture::chooseAndLoad(const std::string& name, const std::string& bytes) {
    const std::string path = std::string(kPlugins) + name;
    doubles.files.addFile(path, bytes);
    // The answer has to be queued before the click, which opens the dialog and returns only when
    // loading is over.
    doubles.dialogs.answerNextFile(path);
    main("LoadPlug").click();
}

}  // namespace fd::test
