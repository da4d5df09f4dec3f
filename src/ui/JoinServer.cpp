/*
 * Fills in the main window for a chosen server and presses Run. JoinServer first settles the
 * modification and the password, either of which can end the join, and only then touches the
 * controls, so a refused join leaves the player's settings as they were. The work is done through
 * the same controls the player uses, so their handlers keep the panel consistent.
 */
#include "ui/JoinServer.h"

#include "core/GameLocation.h"
#include "core/TextHelpers.h"
#include "ui/ServerGameFolder.h"

namespace fd {

namespace {

// The modification's folder as it lies in the game folder, "None" for the base game, nothing
// when the join must stop; the message is shown here.
std::optional<std::string> modificationToSet(const Forms& forms, Services& services,
                                             const ServerToJoin& server) {
    // A server that names no modification and one that runs the base game both give "None" here;
    // JoinServer tells them apart again before it writes the field.
    if (!server.modification || server.modification->empty()) {
        return std::string(kNone);
    }
    const FileSystem& files = services.files;
    const std::string gameFolder = ServerGameFolder(forms, files, server.game);
    if (std::optional<std::string> folder =
            FindModificationFolder(files, gameFolder, *server.modification)) {
        return folder;
    }
    services.dialogs.message("The modification " + *server.modification + " is not in " +
                             WithoutTrailingSeparator(gameFolder, files.separator()) + ".");
    return std::nullopt;
}

// Multiplayer comes first because the panel enables the Connect option only under it, and that
// option in turn enables the address field.
void connectTo(MainForm& main, const std::string& address) {
    main.control("mpgame").setValue(1);
    main.control("option_connect").setChosen(true);
    main.control("connect").setText(address);
}

}  // namespace

bool JoinServer(Forms& forms, Services& services, const ServerToJoin& server) {
    MainForm& main = forms.Fragdeck;
    if (!main.enabled() || (server.game != 1 && server.game != 2)) {
        return false;
    }
    const std::optional<std::string> modification = modificationToSet(forms, services, server);
    if (!modification) {
        return false;
    }
    std::string password = kNone;
    if (server.passwordNeeded) {
        std::optional<std::string> typed =
            services.dialogs.askText({"Password for " + server.name + ":", true});
        if (!typed) {
            return false;
        }
        password = std::move(*typed);
    }
    // The menu item of the game already selected is disabled, so the click is made only when the
    // game really changes.
    if (main.GAME != server.game) {
        main.control(server.game == 2 ? "M_Quake2" : "M_Quake").click();
    }
    connectTo(main, server.address);
    // Without a named modification the field keeps the player's own choice, and the "None" worked
    // out above goes unused.
    if (server.modification) {
        main.control("mod").setText(*modification);
    }
    // Written even when no password is needed, so that one left from an earlier server is replaced
    // by "None".
    main.control("con_pass").setText(password);
    main.control("Runquake").click();
    return true;
}

}  // namespace fd
