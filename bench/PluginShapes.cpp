/*
 * Makes plug-in texts of a wanted size, each stressing the reader in its own way. One table pairs
 * every shape's name and description with the function that builds its text; PluginShapes hands
 * out the descriptions and MakePluginShape finds a function by name and calls it. A new shape
 * therefore needs only a new entry in the table.
 */
#include "PluginShapes.h"

#include <functional>

namespace fd::bench {

namespace {

// Adds whole units only, so the text never exceeds the size: "{\r" in 5 bytes gives 4. The unit
// must not be empty, or the loop would not end.
std::string repeated(const std::string& unit, size_t bytes) {
    std::string text;
    text.reserve(bytes);
    while (text.size() + unit.size() <= bytes) {
        text += unit;
    }
    return text;
}

// Objects opened `levels` deep, each with its opening unit, then all closed.
std::string nested(const std::string& opening, size_t bytes) {
    // The 2 is the closing "}\r" of each level. With the opening "x\r{\r" a level takes 6 bytes,
    // so 100 bytes give 16 levels and a text of 96.
    const size_t levels = bytes / (opening.size() + 2);
    std::string text;
    text.reserve(bytes);
    for (size_t i = 0; i < levels; ++i) {
        text += opening;
    }
    for (size_t i = 0; i < levels; ++i) {
        text += "}\r";
    }
    return text;
}

std::string wrapped(const std::string& head, char fill, const std::string& tail, size_t bytes) {
    // The sizes are unsigned, so the comparison keeps the subtraction from wrapping. When head and
    // tail alone reach the size, the fill is empty and the text may be longer than asked.
    const size_t room = bytes > head.size() + tail.size() ? bytes - head.size() - tail.size() : 0;
    return head + std::string(room, fill) + tail;
}

struct Maker {
    PluginShape shape;
    std::function<std::string(size_t)> make;
};

const std::vector<Maker>& makers() {
    static const std::vector<Maker> all = {
        {{"lone-cr", "nothing but carriage returns"},
         [](size_t n) { return std::string(n, '\r'); }},
        {{"lone-lf", "nothing but line feeds"}, [](size_t n) { return std::string(n, '\n'); }},
        {{"braces", "opening braces at the top level"},
         [](size_t n) { return repeated("{\r", n); }},
        {{"open-unknowns", "unknown objects nested to the end of the file"},
         [](size_t n) { return repeated("x\r{\r", n); }},
        {{"closed-unknowns", "unknown objects nested and closed"},
         [](size_t n) { return nested("x\r{\r", n); }},
        {{"nested-labels", "labels with a name nested and closed"},
         [](size_t n) { return nested("label\r{\rname: a\rxpos: 1\r", n); }},
        {{"many-labels", "labels one after another, nearly all dropped"},
         [](size_t n) { return repeated("label\r{\rname: a\rxpos: 1\r}\r", n); }},
        {{"free-checkboxes", "check boxes declared free, each claiming the same member"},
         [](size_t n) { return repeated("checkbox\r{\rcommandifchecked: free\r}\r", n); }},
        {{"flagboxes", "flag boxes, nearly all dropped"},
         [](size_t n) { return repeated("flagbox\r{\rnumberifchecked: 1\r}\r", n); }},
        {{"long-name", "one label with a name as long as the file"},
         [](size_t n) { return wrapped("label\r{\rname: ", 'a', "\r}\r", n); }},
        {{"long-command", "one option button with a command as long as the file"},
         [](size_t n) {
             return wrapped("optionbutton\r{\rlink: a\rcommandifchecked: ", 'a', "\r}\r", n);
         }},
        {{"long-entries", "one combo box with ten list entries as long as the file"},
         [](size_t n) {
             std::string text = "combobox\r{\r";
             for (int i = 0; i < 10; ++i) {
                 // An entry spends 7 bytes besides its fill, so taking off 16 leaves 9 spare in
                 // each, 90 in all, for the 13 bytes of the object's own lines. For n = 1000 the
                 // fill is 84 and the text 923 bytes. n has to be at least 160, as the subtraction
                 // is unsigned.
                 text += "list: " + std::string(n / 10 - 16, 'a') + "\r";
             }
             return text + "}\r";
         }},
        {{"free-combos", "combo boxes declared free, each adding its entries to the same member"},
         [](size_t n) { return repeated("combobox\r{\rcommand: free\rlist: a\r}\r", n); }},
        {{"info-lines", "one info object of short lines"},
         [](size_t n) { return "info\r{\r" + repeated("line: a\r", n - 9) + "}\r"; }},
    };
    return all;
}

}  // namespace

const std::vector<PluginShape>& PluginShapes() {
    // Copied from the table once, on the first call, so the reference stays good for later
    // callers.
    static const std::vector<PluginShape> shapes = [] {
        std::vector<PluginShape> list;
        for (const Maker& maker : makers()) {
            list.push_back(maker.shape);
        }
        return list;
    }();
    return shapes;
}

std::string MakePluginShape(const std::string& name, size_t bytes) {
    for (const Maker& maker : makers()) {
        if (name == maker.shape.name) {
            return maker.make(bytes);
        }
    }
    return "";
}

}  // namespace fd::bench
