/*
 * Gathers what a refresh asks and ties rows to favourites. PlanFromFiles joins the masters and LAN
 * files, the favourites and the recent servers into one plan and collects the messages that go
 * with them. FavouriteOfRow and NamesRow work in opposite directions: one makes a favourite out of
 * a row, the other tests whether a favourite stands for a row.
 */
#include "serverswindow/ServerSources.h"

#include "core/TextHelpers.h"
#include "servers/HostPort.h"

namespace fd {

const char* SourceCaption(SourceItem item) {
    switch (item) {
        case SourceItem::All:
            return "All";
        case SourceItem::Lan:
            return "LAN";
        case SourceItem::Internet:
            return "Internet";
        case SourceItem::Favourites:
            return "Favourites";
        case SourceItem::Recent:
            return "Recent";
    }
    return "";
}

ServerSources SourcesOf(SourceItem item) {
    switch (item) {
        case SourceItem::All:
            return kAllSources;
        case SourceItem::Lan:
            return kLanSource;
        case SourceItem::Internet:
            return kInternetSource;
        case SourceItem::Favourites:
            return kFavouritesSource;
        case SourceItem::Recent:
            return kRecentSource;
    }
    return kAllSources;
}

std::vector<std::string> RecentServers(const Forms& forms) {
    std::vector<std::string> recent;
    for (const std::string& entry : forms.Fragdeck.control("connect").list()) {
        const std::string trimmed = TrimBlanks(entry);
        // Tested after trimming, so an entry of blanks only is left out as empty. Order and
        // repeated entries stay as in the box.
        if (!IsNoneOrEmpty(trimmed)) {
            recent.push_back(trimmed);
        }
    }
    return recent;
}

PlanReading PlanFromFiles(const FileSystem& files, const std::string& basedir,
                          const Favourites& favourites, const Forms& forms) {
    PlanReading reading;
    ServerFileReading<MasterEntry> masters = ReadMastersFile(files, basedir);
    ServerFileReading<LanPort> lan = ReadLanFile(files, basedir);
    // Messages come in the order masters, LAN, favourites, and empty ones are skipped.
    for (const std::string& message : {masters.message, lan.message, favourites.message()}) {
        if (!message.empty()) {
            reading.messages.push_back(message);
        }
    }
    reading.plan.masters = std::move(masters.entries);
    reading.plan.lanPorts = std::move(lan.entries);
    reading.plan.favourites = favourites.entries();
    reading.plan.recent = RecentServers(forms);
    return reading;
}

Favourite FavouriteOfRow(const ServerRow& row, ServerGame game) {
    // The game's default port is handed along for a label that names none. A label that does not
    // parse leaves the favourite with the host and port of askedAt.
    if (std::optional<HostPort> named = ParseHostPort(row.label, DefaultServerPort(game))) {
        return {game, *named};
    }
    return {game, {FormatHost(row.askedAt), row.askedAt.port}};
}

bool NamesRow(const ServerList& list, const Favourite& favourite, const ServerRow& row) {
    if (!row.label.empty() && EqualsIgnoreCase(FormatHostPort(favourite.address), row.label)) {
        return true;
    }
    // Only a numeric host can be compared by address; a favourite given by host name matches
    // through the label alone, as nothing is resolved here. The number goes through rowAddress
    // first, so that it is compared in the form the list uses. The favourite's game plays no part.
    const std::optional<NetAddress> number =
        ParseNumericHost(favourite.address.host, favourite.address.port);
    return number && row.hasAddress && list.rowAddress(*number) == row.address;
}

}  // namespace fd
