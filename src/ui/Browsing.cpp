#include "ui/Browsing.h"

#include <optional>
#include <string>

#include "core/TextHelpers.h"
#include "ui/GameFolders.h"

namespace fd {

namespace {

// Where a browse looks and what it asks.
struct FileBrowse {
    GameLocation game;
    std::string subFolder;     // below the game folder: "id1\maps\"
    std::string modSubFolder;  // below the modification's folder: "maps\" or ""
    const char* title;
    const char* filter;
    const char* defaultExtension;
    const char* kindOfFile;  // ".bsp" or ".cfg"
};

// With a modification the message names its folder too, right after "or in the" without a
// blank, as the message has always read.
std::string RefusalMessage(const FileBrowse& browse, const std::string& gameFolder,
                           const std::string& mod, char separator) {
    std::string text = std::string("You have to choose a ") + browse.kindOfFile + " file in the " +
                       gameFolder + browse.subFolder;
    if (!IsNoneOrEmpty(mod)) {
        text += " or in the" + gameFolder + mod + separator + browse.modSubFolder;
    }
    return text + " folder.";
}

// The chosen file's name when the game can find it, else nothing (after the message).
std::optional<std::string> ChooseGameFile(Forms& forms, Services& services,
                                          const FileBrowse& browse) {
    FileSystem& files = services.files;
    EnterGameDrive(browse.game, files);
    const std::string& gameFolder = browse.game.folder;
    FileDialogRequest request;
    request.title = browse.title;
    request.initialDirectory = gameFolder + browse.subFolder;
    request.filter = browse.filter;
    request.defaultExtension = browse.defaultExtension;
    const auto chosen = services.dialogs.chooseFile(request);
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    // Only the name counts: the game finds the file in its own folders, not where it was picked.
    const std::string name = FilePart(*chosen, files.separator());
    // Such a name would break the configuration's lines and the game's script.
    if (HoldsLineBreak(name)) {
        services.dialogs.message(std::string("You have to choose a ") + browse.kindOfFile +
                                 " file whose name holds no line break.");
        return std::nullopt;
    }
    const std::string mod = forms.Fragdeck.control("mod").text();
    if (files.fileExists(gameFolder + browse.subFolder + name) ||
        files.fileExists(gameFolder + mod + files.separator() + browse.modSubFolder + name)) {
        return name;
    }
    services.dialogs.message(RefusalMessage(browse, gameFolder, mod, files.separator()));
    return std::nullopt;
}

}  // namespace

void BrowseForMap(Forms& forms, Services& services) {
    const FileSystem& files = services.files;
    const bool quake2 = forms.Fragdeck.GAME == 2;
    const FileBrowse browse{SelectedGame(forms, files),
                            SubFolder(files, {quake2 ? "baseq2" : "id1", "maps"}),
                            SubFolder(files, {"maps"}),
                            "Choose a map file",
                            "Quake maps (*.bsp)|*.bsp|",
                            "*.bsp",
                            ".bsp"};
    if (const auto name = ChooseGameFile(forms, services, browse)) {
        forms.Fragdeck.control("level").setText(WithoutExtension(*name));
    }
}

void BrowseForScript(Forms& forms, Services& services) {
    // Scripts run from Quake's folder whichever game is selected.
    const FileBrowse browse{QuakeGame(forms, services.files),
                            SubFolder(services.files, {"id1"}),
                            "",
                            "Choose a config file",
                            "Quake configs (*.cfg)|*.cfg|",
                            "*.cfg",
                            ".cfg"};
    if (const auto name = ChooseGameFile(forms, services, browse)) {
        forms.Fragdeck.control("AddConfig").setText(WithoutExtension(*name));
    }
}

void ConnectBrowsing(Forms& forms, Services& services) {
    // Services is a bundle of references: a copy keeps working after the caller's goes.
    MainForm& main = forms.Fragdeck;
    main.control("BrowseMap").onClick([&forms, services]() mutable {
        BrowseForMap(forms, services);
    });
    main.control("Command1").onClick([&forms, services]() mutable {
        BrowseForScript(forms, services);
    });
}

}  // namespace fd
