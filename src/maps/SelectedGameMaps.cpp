/*
 * Turns the form's selection into the folders to search for maps, and writes a chosen map back
 * into the form.
 */
#include "maps/SelectedGameMaps.h"

#include "core/TextHelpers.h"
#include "ui/GameFolders.h"

namespace fd {

MapFolders SelectedGameFolders(Forms& forms, const FileSystem& files) {
    MapFolders folders = SelectedBaseFolder(forms, files);
    const std::string& mod = forms.Fragdeck.control("mod").text();
    // Text that stands for no modification becomes an empty mod, as in SelectedBaseFolder.
    folders.mod = IsNoneOrEmpty(mod) ? std::string() : mod;
    return folders;
}

MapFolders SelectedBaseFolder(Forms& forms, const FileSystem& files) {
    return {SelectedGame(forms, files).folder,
            forms.Fragdeck.GAME == 2 ? Game::Quake2 : Game::Quake, ""};
}

void ChooseMap(Forms& forms, const MapEntry& map) {
    forms.Fragdeck.control("level").setText(map.name);
}

}  // namespace fd
