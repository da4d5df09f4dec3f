#include "store/ExecutableBrowse.h"

#include <cstddef>
#include <string>

#include "core/TextHelpers.h"

namespace fd {

namespace {

// The settings hold an executable without its ".exe"; other systems name it whole.
struct ExecutableStyle {
    const char* filter;
    const char* defaultExtension;
    size_t suffixLength;
};

ExecutableStyle styleOf(const FileSystem& files) {
    if (files.separator() == '\\') {
        return {"Executable files (*.exe)|*.exe|", "*.exe", 4};
    }
    return {"All files (*)|*|", "", 0};
}

}  // namespace

void BrowseGameExecutable(Forms& forms, Services& services, GameExecutable game) {
    const ExecutableStyle style = styleOf(services.files);
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.title = "Choose a file to execute";
    // Both buttons start in the Quake path, the way the dialog always has.
    request.initialDirectory = forms.Settings.control("QuakeDir").text();
    request.filter = style.filter;
    request.defaultExtension = style.defaultExtension;
    const auto chosen = services.dialogs.chooseFile(request);
    if (!chosen || chosen->empty()) {
        return;
    }
    const char* field = game == GameExecutable::Quake ? "QuakeDir" : "Quake2dir";
    forms.Settings.control(field).setText(DropLast(*chosen, style.suffixLength));
}

}  // namespace fd
