/*
 * Runs the game search as background work and copies its result into the Settings fields, but only
 * where they still read as they did when the search began. The texts are captured before the work
 * starts; the work fills a shared result, and the completion step ends the busy state, checks that
 * the dialog is still open and then treats each game separately.
 */
#include "store/FindGames.h"

#include <array>
#include <memory>
#include <string>

#include "store/GameFinder.h"

namespace fd {

namespace {

struct GameFields {
    const char* executable;
    const char* folder;
};

constexpr GameFields kQuakeFields{"QuakeDir", "QuakeGameDir"};
constexpr GameFields kQuake2Fields{"Quake2dir", "Quake2GameDir"};

// The fields' texts when the search began.
struct Before {
    std::array<std::string, 2> quake;
    std::array<std::string, 2> quake2;
};

std::array<std::string, 2> textsOf(const SettingsForm& settings, const GameFields& fields) {
    return {settings.control(fields.executable).text(), settings.control(fields.folder).text()};
}

// The two fields count as a pair: a change to either one keeps both, so a found engine is not
// mixed with a folder the player typed.
void fillIn(SettingsForm& settings, const GameFields& fields, const FoundGame& found,
            const std::array<std::string, 2>& before) {
    if (textsOf(settings, fields) != before) {
        return;
    }
    if (!found.executable.empty()) {
        settings.control(fields.executable).setText(found.executable);
    }
    // With the engine inside its game folder, gameFolder is empty and setting it clears an older
    // entry. With nothing found, the old text stays.
    if (found.engineInGameFolder || !found.gameFolder.empty()) {
        settings.control(fields.folder).setText(found.gameFolder);
    }
}

}  // namespace

void FindGamesForSettings(Forms& forms, Services& services, const SearchPlaces& places) {
    const SettingsForm& settings = forms.Settings;
    const Before before{textsOf(settings, kQuakeFields), textsOf(settings, kQuake2Fields)};
    auto found = std::make_shared<FoundGames>();
    Dialogs& dialogs = services.dialogs;
    dialogs.beginBusy();
    // The work may outlast this call, so places and before are copied and found is shared; forms,
    // files and dialogs are held by reference and must outlive it.
    services.work.run(
        [found, places, &files = services.files] { *found = FindGames(places, files); },
        [found, before, &forms, &dialogs] {
            dialogs.endBusy();
            // Once the dialog was answered its fields are the settings in use.
            if (forms.Fragdeck.enabled()) {
                return;
            }
            fillIn(forms.Settings, kQuakeFields, found->quake, before.quake);
            fillIn(forms.Settings, kQuake2Fields, found->quake2, before.quake2);
        });
}

void ConnectFindButton(Forms& forms, Services& services, const SearchPlaces& places) {
    ControlModel& find = forms.Settings.control("Find");
    find.setVisible(!places.home.empty() || !places.programFolders.empty());
    // Services is a bundle of references: a copy keeps working after the caller's goes.
    find.onClick(
        [&forms, services, places]() mutable { FindGamesForSettings(forms, services, places); });
}

}  // namespace fd
