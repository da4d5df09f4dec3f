#include "store/ConfigurationFile.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "plugins/PluginLifecycle.h"
#include "store/ConfigurationLayout.h"
#include "ui/DeathmatchFlags.h"
#include "ui/GameSwitch.h"
#include "ui/WarbandsOptions.h"

namespace fd {

namespace {

const char* const kLineEnd = "\r\n";
std::string unreadablePassword(const Secrets& secrets) {
    return "A saved password could not be read on this account; it is kept as saved and is used "
           "again once " +
           secrets.keyLocation() + " can be read.";
}

const char* const kUnprotectedPassword =
    "The password was not saved: it cannot be protected on this account.";

FormModel& windowOf(Forms& forms, Window window) {
    switch (window) {
        case Window::Main:
            return forms.Fragdeck;
        case Window::Disable:
            return forms.Disable;
        case Window::Advanced:
            return forms.Advanced;
        case Window::Dmflags:
            return forms.dmflags;
        case Window::FlagWindow1:
            return forms.flagwindow1;
        case Window::FlagWindow2:
            return forms.flagwindow2;
    }
    return forms.Fragdeck;
}

ControlModel& controlOf(Forms& forms, const ConfigurationField& field) {
    FormModel& form = windowOf(forms, field.window);
    return field.index < 0 ? form.control(field.name) : form.control(field.name, field.index);
}

int32_t& longVariable(Forms& forms, const ConfigurationField& field) {
    return field.window == Window::Dmflags ? forms.dmflags.dflags : forms.Fragdeck.gctemp;
}

// Numbers keep a place for the sign in front, as the file has always had them.
std::string signedNumber(int64_t value) {
    return value < 0 ? Decimal(value) : " " + Decimal(value);
}

class ConfigurationWriter {
  public:
    ConfigurationWriter(Forms& forms, Services& services) : forms_(forms), services_(services) {}

    std::string bytes() {
        std::string text;
        text.reserve(1024);
        for (const ConfigurationField& field : ConfigurationFields()) {
            text += line(field);
            text += kLineEnd;
        }
        return text;
    }

    bool passwordDropped() const { return passwordDropped_; }

  private:
    std::string line(const ConfigurationField& field) {
        switch (field.form) {
            case LineForm::Text:
                return OneLine(controlOf(forms_, field).text());
            case LineForm::Flag:
                return signedNumber(controlOf(forms_, field).value()) + " ";
            case LineForm::Bool:
                return controlOf(forms_, field).chosen() ? "True" : "False";
            case LineForm::Long:
                return signedNumber(longVariable(forms_, field)) + " ";
            case LineForm::Game:
                return signedNumber(forms_.Fragdeck.GAME);
            case LineForm::Secret:
                return secret(field.name, controlOf(forms_, field).text());
            case LineForm::PluginName:
                return OneLine(
                    FilePart(controlOf(forms_, field).tag(), services_.files.separator()));
        }
        return {};
    }

    std::string secret(const std::string& box, const std::string& password) {
        const auto& unreadable = forms_.Fragdeck.unreadablePasswords;
        if (const auto kept = unreadable.find(box); kept != unreadable.end()) {
            return kept->second;
        }
        if (password.empty()) {
            return {};
        }
        const auto sealed = services_.secrets.protect(password);
        if (!sealed) {
            passwordDropped_ = true;
            return {};
        }
        return kProtectedMarker + *sealed;
    }

    Forms& forms_;
    Services& services_;
    bool passwordDropped_ = false;
};

bool readBool(const std::string& line, bool& chosen) {
    const std::string word = TrimBlanks(line);
    if (EqualsIgnoreCase(word, "True") || EqualsIgnoreCase(word, "False")) {
        chosen = EqualsIgnoreCase(word, "True");
        return true;
    }
    const auto number = ReadNumber(word);
    if (number) {
        chosen = *number != 0;
    }
    return number.has_value();
}

class ConfigurationReader {
  public:
    ConfigurationReader(Forms& forms, Services& services, std::vector<std::string> lines)
        : forms_(forms), services_(services), lines_(std::move(lines)) {}

    void apply(int number) { apply(ConfigurationFields().at(static_cast<size_t>(number - 1))); }

    std::string text(int number) const { return line(number).value_or(""); }
    bool passwordUnreadable() const { return passwordUnreadable_; }

  private:
    std::optional<std::string> line(int number) const {
        if (number < 1 || static_cast<size_t>(number) > lines_.size()) {
            return std::nullopt;
        }
        return lines_[static_cast<size_t>(number - 1)];
    }

    void apply(const ConfigurationField& field) {
        const auto value = line(field.line);
        switch (field.form) {
            case LineForm::Text:
                controlOf(forms_, field).setText(value.value_or(""));
                break;
            case LineForm::PluginName:
                // Put back by loading the plug-in it names, after the pool's reset.
                break;
            case LineForm::Secret:
                applySecret(field.name, value);
                break;
            case LineForm::Flag:
                applyFlag(controlOf(forms_, field), field.missing, value);
                break;
            case LineForm::Bool:
                applyBool(controlOf(forms_, field), field.missing, value);
                break;
            case LineForm::Long:
                applyLong(longVariable(forms_, field), value);
                break;
            case LineForm::Game:
                forms_.Fragdeck.GAME =
                    value ? RoundToInt16(ReadLenientNumber(*value)).value_or(0) : 0;
                break;
        }
    }

    // A password this account cannot read leaves its box as it was; the line is kept to be
    // saved back, so the password comes back once its key can be read.
    void applySecret(const std::string& name, const std::optional<std::string>& value) {
        ControlModel& box = forms_.Fragdeck.control(name);
        const std::string text = value.value_or("");
        const std::string marker = kProtectedMarker;
        if (text.compare(0, marker.size(), marker) != 0) {
            box.setText(text);
            return;
        }
        const auto password = services_.secrets.unprotect(text.substr(marker.size()));
        if (password) {
            box.setText(*password);
        } else {
            forms_.Fragdeck.unreadablePasswords[name] = text;
            passwordUnreadable_ = true;
        }
    }

    static void applyFlag(ControlModel& box, WhenMissing missing,
                          const std::optional<std::string>& value) {
        if (!value) {
            if (missing == WhenMissing::Zero) {
                box.setValue(0);
            }
            return;
        }
        const auto number = ReadInt16(*value);
        if (number == 0 || number == 1) {
            box.setValue(*number);
        }
    }

    static void applyBool(ControlModel& button, WhenMissing missing,
                          const std::optional<std::string>& value) {
        bool chosen = false;
        if (value ? readBool(*value, chosen) : missing == WhenMissing::Zero) {
            button.setChosen(chosen);
        }
    }

    static void applyLong(int32_t& variable, const std::optional<std::string>& value) {
        const auto number = value ? ReadInt32(*value) : std::nullopt;
        if (number) {
            variable = *number;
        }
    }

    Forms& forms_;
    Services& services_;
    std::vector<std::string> lines_;
    bool passwordUnreadable_ = false;
};

// A configuration names a file in the plug-ins folder: a name that would lead out of it, or
// into a folder below it, names no plug-in there.
bool namesAPluginFile(const std::string& name) {
    return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

void loadNamedPlugin(Forms& forms, Services& services, const std::string& name) {
    const char separator = services.files.separator();
    if (FilePart(name, separator).empty()) {
        return;
    }
    if (!namesAPluginFile(name)) {
        services.dialogs.message(PluginNotFoundMessage(name, separator));
        return;
    }
    LoadNamedPlugin(forms, services, PluginsDirectory(forms.Fragdeck.Basedir, separator), name);
}

void switchToLoadedGame(Forms& forms, Dialogs& dialogs) {
    const int16_t game = forms.Fragdeck.GAME;
    if (game == 1 || game == 2) {
        SwitchGame(forms, game);
    } else {
        dialogs.message("Could not load game type.");
    }
}

}  // namespace

WriteResult SaveConfiguration(Forms& forms, Services& services, const std::string& path) {
    const BusyPointer busy(services.dialogs);
    ConfigurationWriter writer(forms, services);
    const WriteResult result = services.files.writeText(path, writer.bytes());
    if (!result) {
        TellSaveFailure(services.dialogs, path, result);
    } else if (writer.passwordDropped()) {
        services.dialogs.message(kUnprotectedPassword);
    }
    return result;
}

void LoadConfiguration(Forms& forms, Services& services, const std::string& path) {
    const LoadUnderWay loading(forms.Fragdeck);
    auto lines = services.files.readLines(path);
    if (!lines) {
        services.dialogs.message("Can't open file: " + path);
        return;
    }
    const BusyPointer busy(services.dialogs);
    forms.Fragdeck.unreadablePasswords.clear();
    ConfigurationReader file(forms, services, std::move(*lines));
    for (int number : MainValuesOrder()) {
        file.apply(number);
    }
    ResetPluginPool(forms);
    loadNamedPlugin(forms, services, file.text(kPluginLine));
    for (int number = kFirstPoolLine; number <= kConfigurationLines; ++number) {
        file.apply(number);
    }
    switchToLoadedGame(forms, services.dialogs);
    ApplyWarbandsValue(forms, forms.Fragdeck.gctemp);
    ApplyDeathmatchFlags(forms, forms.dmflags.dflags);
    if (file.passwordUnreadable()) {
        services.dialogs.message(unreadablePassword(services.secrets));
    }
}

std::string DefaultConfigurationPath(const std::string& folder, const FileSystem& files) {
    return JoinPath(folder, kDefaultConfigurationName, files.separator());
}

void TellSaveFailure(Dialogs& dialogs, const std::string& path, const WriteResult& result) {
    dialogs.message(SaveFailureMessage(path, result.error));
}

}  // namespace fd
