#include "launch/StartupScript.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "launch/PluginLines.h"

namespace fd {

namespace {

// The script's lines, each put together in place from its pieces.
class Script {
  public:
    Script() { text.reserve(2048); }
    template <typename... Pieces>
    void add(const Pieces&... pieces) {
        (text.append(std::string_view(pieces)), ...);
        text += "\r\n";
    }
    std::string text;
};

const std::string& textOf(const FormModel& form, const char* name) {
    return form.control(name).text();
}

// Quake consoles end an unquoted word at a blank and split these off as words of their own.
const char* const kWordEnds = " ;':(){}";

// A free text reaches the game as one word: quoted when it holds a word end. A double quote
// would end the quotes early, so such a text is refused rather than cut.
bool addFreeText(const std::string& command, const std::string& text, const char* field,
                 Script& lines, StartupScript& script) {
    if (text.find_first_of(kWordEnds) == std::string::npos) {
        lines.add(command, text);
    } else if (text.find('"') == std::string::npos) {
        lines.add(command, "\"", text, "\"");
    } else {
        script.problem = std::string("The value of ") + field +
                         " cannot be passed to the game: it holds a double quote.";
        return false;
    }
    return true;
}

bool isUnset(const std::string& text) {
    return IsNoneOrEmpty(text) || text == "0";
}

// The game takes no negative limit: such a text becomes "0". False when the text reads as no
// number.
bool boundLimit(const MainForm& main, const char* name, StartupScript& script, std::string& text) {
    text = textOf(main, name);
    if (IsNoneOrEmpty(text)) {
        return true;
    }
    const auto number = ReadInt16(text);
    if (!number) {
        return false;
    }
    if (*number < 0) {
        text = "0";
        script.changes.texts.push_back({name, text});
    }
    return true;
}

// Timelimit and fraglimit are always written, teamplay only for Quake and only when set.
bool addLimits(const MainForm& main, Script& lines, StartupScript& script) {
    const bool quake2 = IsQuake2(main);
    const std::pair<const char*, const char*> limits[] = {{"timelimit", "Timelimit"},
                                                          {"fraglimit", "Fraglimit"}};
    std::string text;
    for (const auto& [control, field] : limits) {
        if (!boundLimit(main, control, script, text)) {
            script.problem = NotANumberMessage(field, text);
            return false;
        }
        lines.add(control, " ", isUnset(text) ? std::string_view("0") : std::string_view(text));
    }
    if (boundLimit(main, "teamplay", script, text)) {
        if (!quake2 && !isUnset(text)) {
            lines.add("teamplay ", text);
        }
    } else if (!quake2) {
        // Quake II hides teamplay and writes nothing of it: no reason to refuse there.
        script.problem = NotANumberMessage("Teamplay value", text);
        return false;
    }
    return true;
}

void addAdvanced(const FormModel& advanced, bool quake2, Script& lines) {
    struct Setting {
        const char* control;
        const char* command;
        const char* unchanged;
        bool quakeOnly;
    };
    const Setting settings[] = {
        {"gravity", "sv_gravity ", "default(800)", false},
        {"accelerate", "sv_accelerate ", "default(10)", true},
        {"friction", "sv_friction ", "default(4)", true},
        {"maxspeed", "sv_maxspeed ", "default(320)", true},
    };
    for (const Setting& s : settings) {
        const std::string& text = textOf(advanced, s.control);
        if ((quake2 && s.quakeOnly) || text.empty() || text == s.unchanged) {
            continue;
        }
        lines.add(s.command, text);
    }
}

bool addServerRules(const Forms& forms, Script& lines, StartupScript& script) {
    const MainForm& main = forms.Fragdeck;
    const bool quake2 = IsQuake2(main);
    lines.add(textOf(main, "gametype"), " ", textOf(main, "dm"));
    const std::string& hostname = textOf(main, "hostname");
    if (hostname != kNone && !addFreeText("hostname ", hostname, "Hostname", lines, script)) {
        return false;
    }
    if (!addLimits(main, lines, script)) {
        return false;
    }
    if (quake2) {
        lines.add("dmflags ", Decimal(forms.dmflags.dflags));
        const std::string& password = textOf(main, "password");
        if (!IsNoneOrEmpty(password) &&
            !addFreeText("password ", password, "Password", lines, script)) {
            return false;
        }
    }
    lines.add(IsChecked(main.control("samelevel")) ? "samelevel 1" : "samelevel 0");
    lines.add(IsChecked(main.control("noexit")) ? "noexit 1" : "noexit 0");
    const bool noAutoAim = !quake2 && IsChecked(main.control("autoaim"));
    lines.add(noAutoAim ? "sv_aim 2.0" : "sv_aim 0.93");
    addAdvanced(forms.Advanced, quake2, lines);
    return true;
}

bool addClientLines(const MainForm& main, Script& lines, StartupScript& script) {
    const ControlModel& password = main.control("con_pass");
    if (IsQuake2(main) && password.enabled() && !IsNoneOrEmpty(password.text()) &&
        !addFreeText("password ", password.text(), "Password", lines, script)) {
        return false;
    }
    lines.add("connect ", textOf(main, "connect"));
    return true;
}

void addDownloads(const FormModel& disable, Script& lines) {
    lines.add(IsChecked(disable.control("autodown")) ? "allow_download 0" : "allow_download 1");
    const bool frameOn = disable.control("Frm_autodown").enabled();
    const std::pair<const char*, const char*> kinds[] = {
        {"ad_player", "allow_download_players"},
        {"ad_model", "allow_download_models"},
        {"ad_sound", "allow_download_sounds"},
        {"ad_map", "allow_download_maps"},
    };
    for (const auto& [box, command] : kinds) {
        const bool off = frameOn && IsChecked(disable.control(box));
        lines.add(command, off ? " 0" : " 1");
    }
}

void addAlwaysLines(const Forms& forms, Script& lines) {
    const MainForm& main = forms.Fragdeck;
    const FormModel& disable = forms.Disable;
    const bool quake2 = IsQuake2(main);
    const std::string& config = textOf(main, "AddConfig");
    if (!IsNoneOrEmpty(config)) {
        lines.add("exec ", config, ".cfg");
    }
    lines.add("skill ", textOf(main, "skill"));
    if (!quake2 && EqualsIgnoreCase(textOf(main, "mod"), "wband")) {
        lines.add("temp1 ", Decimal(main.gctemp));
    }
    if (quake2) {
        addDownloads(disable, lines);
        if (IsChecked(disable.control("alt_tab"))) {
            lines.add("win_noalttab 1");
        }
        if (IsChecked(disable.control("particles"))) {
            lines.add("cl_particles 0");
        }
    }
    if (IsChecked(disable.control("cd_nocd"))) {
        lines.add(quake2 ? "cd_nocd 1" : "cd off");
    }
    if (IsChecked(disable.control("s_initsound"))) {
        lines.add(quake2 ? "s_initsound 0" : "nosound 1");
    }
}

}  // namespace

StartupScript BuildStartupScript(const Forms& forms) {
    const MainForm& main = forms.Fragdeck;
    StartupScript script;
    Script lines;
    const bool refused = (SpawnsServer(main) && !addServerRules(forms, lines, script)) ||
                         (ConnectsToServer(main) && !addClientLines(main, lines, script));
    if (refused) {
        StartupScript refusal;
        refusal.problem = script.problem;
        return refusal;
    }
    addAlwaysLines(forms, lines);
    if (main.control("frm_Plugin").caption() != kNoPluginCaption) {
        AddPluginLines(main, lines.text);
    }
    for (int number = 1; number <= 2; ++number) {
        const FlagWindowForm& window = number == 1 ? forms.flagwindow1 : forms.flagwindow2;
        if (window.tag() != kFree) {
            const int32_t sum = FlagWindowSum(window);
            script.changes.flagvar[number - 1] = sum;
            lines.add(window.tag(), " ", Decimal(sum));
        }
    }
    const std::string& level = textOf(main, "level");
    if (!IsNoneOrEmpty(level)) {
        lines.add("map ", level);
    }
    script.text = std::move(lines.text);
    return script;
}

std::string StartupScriptPath(const std::string& gameFolder, bool quake2, char separator) {
    return gameFolder + JoinPath(quake2 ? "baseq2" : "id1", "FD.cfg", separator);
}

}  // namespace fd
