/*
 * Picks one map at random from the base folder's catalogue and writes its name into the level box.
 * A click only starts a catalogue read; the draw runs in that read's callback, once the list has
 * arrived.
 */
#include "maps/RandomMap.h"

#include <algorithm>
#include <cstddef>

#include "maps/SelectedGameMaps.h"

namespace fd {

namespace {

void DrawFrom(Forms& forms, const Services& services, const std::vector<MapEntry>& maps) {
    services.random.seedFromClock();
    if (maps.empty()) {
        services.dialogs.message("No maps found, please set valid paths in the settings menu.");
        return;
    }
    // With 4 maps a draw of 0.5 gives 0.5 * 4 + 1 = 3, so maps[2]. The early return matters here:
    // for an empty list k would be 0 and k - 1 would wrap.
    const double count = static_cast<double>(maps.size());
    // A number just below 1 may round up to the count itself.
    const auto k = std::min(static_cast<size_t>(services.random.next() * count + 1), maps.size());
    ChooseMap(forms, maps[k - 1]);
}

}  // namespace

void ChooseRandomMap(Forms& forms, const Services& services, SharedCatalogue& catalogue) {
    catalogue.read(
        services, SelectedBaseFolder(forms, services.files),
        [&forms, services](const std::vector<MapEntry>& maps) { DrawFrom(forms, services, maps); });
}

void ConnectRandomMap(Forms& forms, const Services& services, SharedCatalogue& catalogue) {
    forms.Fragdeck.control("randommap").onClick([&forms, services, &catalogue] {
        ChooseRandomMap(forms, services, catalogue);
    });
}

}  // namespace fd
