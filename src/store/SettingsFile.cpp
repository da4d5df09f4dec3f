/*
 * Stores the settings dialog as eight lines of text that are told apart by position alone. Saving
 * builds the whole text from the controls before it writes; loading splits the file into lines and
 * hands each control its own by number. The order in settingsBytes and the numbers in LoadSettings
 * therefore have to change together.
 */
#include "store/SettingsFile.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/NumberText.h"
#include "core/TextHelpers.h"

namespace fd {

namespace {

const char* const kLineEnd = "\r\n";

// Check box lines leave room for a sign, as the file has always had them.
std::string checkLine(const ControlModel& box) {
    // A checked box becomes " 1 ", an unchecked one " 0 ".
    return " " + Decimal(box.value()) + " ";
}

std::string settingsBytes(const SettingsForm& settings) {
    // QuakeGameDir and Quake2GameDir are not among these lines; ConfirmSettingsDialog saves the
    // game folders separately.
    const std::vector<std::string> lines = {
        settings.control("QuakeDir").text(),        settings.control("fd_cfgs").text(),
        checkLine(settings.control("save")),        checkLine(settings.control("CloseFD")),
        checkLine(settings.control("Showsplash")),  settings.control("Quake2dir").text(),
        checkLine(settings.control("commandline")), settings.control("commandfile").text(),
    };
    std::string bytes;
    for (const std::string& line : lines) {
        // A path from a file dialog may hold a line break that no field would let through.
        bytes += OneLine(line) + kLineEnd;
    }
    return bytes;
}

// The file's lines by their 1-based number; a line past the end is missing.
class SettingsLines {
  public:
    explicit SettingsLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    std::optional<std::string> line(size_t number) const {
        // Callers count from 1: in a file of eight lines, number 8 reads index 7 and number 9 is
        // missing.
        if (number > lines_.size()) {
            return std::nullopt;
        }
        return lines_[number - 1];
    }

    void applyText(ControlModel& box, size_t number) const {
        box.setText(line(number).value_or(""));
    }

    void applyCheck(ControlModel& box, size_t number) const {
        const auto text = line(number);
        if (!text) {
            box.setValue(0);
            return;
        }
        const auto value = ReadInt16(*text);
        // An empty optional equals neither number, so text that is no number is passed over just
        // like a 2, and the dereference below is reached only with a value.
        if (value == 0 || value == 1) {
            box.setValue(*value);
        }
    }

  private:
    std::vector<std::string> lines_;
};

}  // namespace

std::string SettingsPath(const std::string& folder, const FileSystem& files) {
    return JoinPath(folder, kSettingsFileName, files.separator());
}

bool SaveSettings(Forms& forms, Services& services, const std::string& path) {
    const BusyPointer busy(services.dialogs);
    const WriteResult written = services.files.writeText(path, settingsBytes(forms.Settings));
    if (!written) {
        services.dialogs.message(SaveFailureMessage(path, written.error));
    }
    return written.ok;
}

bool LoadSettings(Forms& forms, Services& services, const std::string& path) {
    auto lines = services.files.readLines(path);
    if (!lines) {
        services.dialogs.message("Could not read " + ShownPath(path) + ": " +
                                 services.files.readFailure(path) + ".");
        return false;
    }
    const BusyPointer busy(services.dialogs);
    // Takes the lines over by move, so lines must not be read after this.
    const SettingsLines file(std::move(*lines));
    SettingsForm& s = forms.Settings;
    file.applyText(s.control("QuakeDir"), 1);
    // The calls need not follow the file's order, since the number alone picks the line; Quake2dir
    // stands sixth in the file.
    file.applyText(s.control("Quake2dir"), 6);
    file.applyText(s.control("fd_cfgs"), 2);
    file.applyCheck(s.control("save"), 3);
    file.applyCheck(s.control("CloseFD"), 4);
    file.applyCheck(s.control("Showsplash"), 5);
    // With the dialog's handlers bound, setting this box also brings commandfile's enabled state
    // into line.
    file.applyCheck(s.control("commandline"), 7);
    file.applyText(s.control("commandfile"), 8);
    return true;
}

}  // namespace fd
