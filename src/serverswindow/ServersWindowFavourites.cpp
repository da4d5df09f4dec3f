// The Servers window's favourites: added from the list or by address, removed from the list.
#include "core/TextHelpers.h"
#include "servers/HostPort.h"
#include "servers/ServerFiles.h"
#include "servers/ServerSearch.h"
#include "serverswindow/ServerColumns.h"
#include "serverswindow/ServerSources.h"
#include "serverswindow/ServersWindowModel.h"

namespace fd {

bool ServersWindowModel::selectedIsFavourite() const {
    const ServerRow* row = selectedRow();
    // sources is a set of bits: a row can be a favourite and come from other sources at the same
    // time.
    return row != nullptr && (row->sources & kFavouritesSource) != 0;
}

void ServersWindowModel::addFavourite(const Favourite& favourite, const std::string& label) {
    // Saved first and asked only when that worked, so a favourite that could not be written does
    // not turn up in the list as one.
    const WriteResult written = favourites_.add(services_.files, favourite);
    if (!written) {
        services_.dialogs.message("Could not save " + favourites_.path() + ": " + written.error +
                                  ".");
        return;
    }
    askFavourite(favourite, label);
}

// The new favourite gets its source at once; a name is resolved in the background first.
void ServersWindowModel::askFavourite(const Favourite& favourite, const std::string& label) {
    const HostPort& address = favourite.address;
    if (const std::optional<NetAddress> number = ParseNumericHost(address.host, address.port)) {
        search_->scheduler().askServer(*number, kFavouritesSource, favourite.game, label);
        pump();
        return;
    }
    // Shared by the two lambdas: the job fills it and the completion reads it afterwards. The job
    // takes datagrams and a copy of the host, not this, because the model may be gone while a name
    // is being resolved.
    auto resolved = std::make_shared<Resolved>();
    const Datagrams& datagrams = datagrams_;
    services_.work.run(
        [resolved, &datagrams, host = address.host] { *resolved = datagrams.resolve(host, 0); },
        [this, alive = std::weak_ptr<bool>(alive_), resolved, favourite, label] {
            // Must come before any use of this: once the model is gone alive_ has expired, and
            // search_ with it.
            if (!alive.lock()) {
                return;
            }
            // A name without an address is still reported to the list under its label, with its
            // source and game, and nothing is asked.
            if (resolved->addresses.empty()) {
                search_->list().nameUnresolved(label, kFavouritesSource, favourite.game);
                return;
            }
            // Only the first address is asked. The name was resolved with port 0, so the
            // favourite's own port is put in here.
            search_->scheduler().askServer(
                WithPort(resolved->addresses.front(), favourite.address.port), kFavouritesSource,
                favourite.game, label);
            pump();
        });
}

void ServersWindowModel::addSelectedToFavourites() {
    const ServerRow* row = selectedRow();
    if (row == nullptr || selectedIsFavourite()) {
        return;
    }
    ServerGame game = GameOfRow(*row);
    // A favourite needs a game, so a row that tells none takes the one chosen in the main form: 2
    // is Quake II, anything else Quake.
    if (game == ServerGame::Unknown) {
        game = forms_.Fragdeck.GAME == 2 ? ServerGame::Quake2 : ServerGame::Quake;
    }
    const Favourite favourite = FavouriteOfRow(*row, game);
    // A row's own label is passed on unchanged, so the favourite is asked under the name the row
    // already has.
    addFavourite(favourite, row->label.empty() ? FormatHostPort(favourite.address) : row->label);
}

void ServersWindowModel::removeSelectedFromFavourites() {
    const std::optional<RowId> id = selected();
    if (!id || !selectedIsFavourite()) {
        return;
    }
    const ServerRow& row = list().row(*id);
    // Several favourites can name one row, say one by host name and one by number, and all of them
    // have to go. They are copied out first, because removing changes the entries this loop walks
    // over.
    std::vector<Favourite> naming;
    for (const Favourite& favourite : favourites_.entries()) {
        if (NamesRow(list(), favourite, row)) {
            naming.push_back(favourite);
        }
    }
    for (const Favourite& favourite : naming) {
        const WriteResult written = favourites_.remove(services_.files, favourite);
        // The first failure ends the removal with the row's source still set, so it still counts
        // as a favourite and can be tried again. Favourites removed before the failure stay
        // removed.
        if (!written) {
            services_.dialogs.message("Could not save " + favourites_.path() + ": " +
                                      written.error + ".");
            return;
        }
    }
    // Comes last, after every removal has been written.
    search_->list().removeSource(*id, kFavouritesSource);
}

void ServersWindowModel::addServer() {
    if (!open_) {
        return;
    }
    const ServerGame game = forms_.Fragdeck.GAME == 2 ? ServerGame::Quake2 : ServerGame::Quake;
    const std::optional<std::string> typed = services_.dialogs.askText(
        {"Address of the " + GameName(game) + " server to add to the favourites:", false});
    // No text means the question was cancelled, which ends quietly; text that is no address gets a
    // message below.
    if (!typed) {
        return;
    }
    const std::string text = TrimBlanks(*typed);
    const uint16_t port = DefaultServerPort(game);
    // The same port serves as the default for parsing and as the one named in the message, so the
    // two agree for either game.
    const std::optional<HostPort> address = ParseHostPort(text, port);
    if (!address) {
        services_.dialogs.message("\"" + text +
                                  "\" is not the address of a server: give its host name or "
                                  "address, with :port when the port is not " +
                                  std::to_string(port) + ".");
        return;
    }
    const Favourite favourite{game, *address};
    // A favourite already there is neither written nor asked again.
    if (favourites_.contains(favourite)) {
        return;
    }
    addFavourite(favourite, FormatHostPort(*address));
}

}  // namespace fd
