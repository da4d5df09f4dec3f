#pragma once

#include "core/Forms.h"
#include "core/services/FileSystem.h"
#include "maps/MapCatalogue.h"

namespace fd {

// Where the maps of the selected game lie as the launch would start it: its base folder and the
// modification in mod.
MapFolders SelectedGameFolders(Forms& forms, const FileSystem& files);

// The selected game's base folder alone, without the modification's maps.
MapFolders SelectedBaseFolder(Forms& forms, const FileSystem& files);

// A map chosen from the catalogue goes into "Start with map" as a browsed one does.
void ChooseMap(Forms& forms, const MapEntry& map);

}  // namespace fd
