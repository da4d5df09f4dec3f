#include "maps/SelectedGameMaps.h"

#include "core/TextHelpers.h"
#include "ui/GameFolders.h"

namespace fd {

std::vector<MapEntry> SelectedGameMaps(Forms& forms, const FileSystem& files,
                                       MapCatalogue& catalogue) {
    const std::string gameFolder = SelectedGame(forms, files).folder;
    const std::string& mod = forms.Fragdeck.control("mod").text();
    const Game game = forms.Fragdeck.GAME == 2 ? Game::Quake2 : Game::Quake;
    return catalogue.read(files, gameFolder, game, IsNoneOrEmpty(mod) ? std::string() : mod);
}

void ChooseMap(Forms& forms, const MapEntry& map) {
    forms.Fragdeck.control("level").setText(map.name);
}

}  // namespace fd
