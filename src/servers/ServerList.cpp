/*
 * Keeps the found servers as rows whose ids index rows_ and places_ alike, with byAddress_ and
 * byLabel_ leading from a server to its id. Sources name a server first, which makes or finds its
 * row; asking then starts a refresh, and answered, refused or silent ends in a new state for it.
 * Replies are copied into the row, and takeReply then marks it answered and rebuilds its search
 * text. Changes pass through change, which queues the id once until a view collects it with
 * takeChanged.
 */
#include "servers/ServerList.h"

#include <algorithm>

#include "core/TextHelpers.h"
#include "servers/MasterWire.h"
#include "servers/QuakeText.h"

namespace fd {

namespace {

// Bytes outside A to Z stay as they are, so UTF-8 sequences in the text remain whole.
std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string textOf(std::string_view bytes) {
    return std::string(bytes);
}

// A key the server did not send reads as an empty text, the same as a key sent with an empty
// value.
std::string fieldOf(const KeyValues& info, std::string_view key) {
    return textOf(info.find(key).value_or(std::string_view()));
}

// The modification a reply names; the base game's own folder names none.
std::string modificationOf(std::string text) {
    if (EqualsIgnoreCase(text, "id1") || EqualsIgnoreCase(text, "baseq2")) {
        return {};
    }
    return text;
}

// The line breaks keep a search from matching across two fields: name "dm" and map "start" give
// "dm\nstart", in which "dmst" is not found. It reads the name, map, modification and players, so
// it must run after they are set.
void buildSearchText(ServerRow& row) {
    row.displayName = QuakeTextToUtf8(row.name);
    std::string text = row.displayName;
    text += '\n';
    text += QuakeTextToUtf8(row.map);
    text += '\n';
    text += QuakeTextToUtf8(row.modification);
    for (const ServerPlayer& player : row.playerList) {
        text += '\n';
        text += QuakeTextToUtf8(player.name);
    }
    row.searchText = lowerAscii(std::move(text));
}

// The flag is true for DarkPlaces replies, where a ping of 0 marks a bot, and false for Quake II,
// where such a player counts as human.
std::vector<ServerPlayer> statusPlayers(const std::vector<StatusPlayer>& players,
                                        bool pingZeroIsBot) {
    std::vector<ServerPlayer> list;
    list.reserve(players.size());
    for (const StatusPlayer& each : players) {
        ServerPlayer player;
        player.name = each.name;
        player.frags = each.frags;
        player.ping = each.ping;
        player.bot = pingZeroIsBot && each.ping == 0;
        list.push_back(std::move(player));
    }
    return list;
}

// Every lookup, insertion and erasure in byLabel_ must go through this key, or labels that differ
// in letter case would become separate rows.
std::string labelKey(std::string_view label) {
    return lowerAscii(std::string(label));
}

}  // namespace

// The limit is just stored for full() to compare with. Naming a server adds its row without
// checking it, so a caller that must respect the limit asks full() beforehand.
ServerList::ServerList(std::vector<NetAddress> localAddresses, size_t mostRows)
    : local_(std::move(localAddresses)), mostRows_(mostRows) {}

bool ServerList::isLocal(const NetAddress& address) const {
    // The loopback address itself only: a server bound to another one of 127.0.0.0/8 answers
    // only there, so it is a server of its own and must be asked and joined there.
    const bool loopback = address.isV4() ? address.bytes[0] == 127 && address.bytes[1] == 0 &&
                                               address.bytes[2] == 0 && address.bytes[3] == 1
                                         : IsLoopback(address);
    if (loopback) {
        return true;
    }
    // A link-local address of this machine is its own on whichever interface it was heard.
    return std::any_of(local_.begin(), local_.end(), [&address](const NetAddress& own) {
        // The port is left out of the comparison, since a server on any port of this machine is
        // local. An IPv4-mapped address would differ in family here, which is why rowAddress
        // unmaps it first.
        return own.family == address.family && own.bytes == address.bytes;
    });
}

NetAddress ServerList::rowAddress(const NetAddress& heard) const {
    // A dual-stack socket hands IPv4 peers over as ::ffff:a.b.c.d; they are IPv4 servers.
    const NetAddress address = UnmappedAddress(heard);
    if (!isLocal(address)) {
        return address;
    }
    if (address.isV4()) {
        return NetAddress::V4(127, 0, 0, 1, address.port);
    }
    std::array<uint8_t, 16> loopback{};
    loopback[15] = 1;
    return NetAddress::V6(loopback, address.port);
}

std::optional<RowId> ServerList::find(const NetAddress& address) const {
    const auto found = byAddress_.find(rowAddress(address));
    if (found == byAddress_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Finds rows made by nameUnresolved. A label given to a row that has an address is not entered in
// byLabel_.
std::optional<RowId> ServerList::findLabel(std::string_view label) const {
    const auto found = byLabel_.find(labelKey(label));
    if (found == byLabel_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Takes the last freed place if there is one, otherwise a new one at the end: with 3 places and
// none free, the id is 3. The caller must still enter the row in byAddress_ or byLabel_.
RowId ServerList::add(ServerRow row) {
    RowId id = static_cast<RowId>(rows_.size());
    if (free_.empty()) {
        rows_.push_back(std::move(row));
        places_.emplace_back();
    } else {
        id = free_.back();
        free_.pop_back();
        rows_[id] = std::move(row);
        // A place still waiting in changed_ stays there once.
        const bool queued = places_[id].queued;
        places_[id] = Place();
        places_[id].queued = queued;
    }
    change(id);
    return id;
}

RowId ServerList::name(const NetAddress& address, ServerSource source, ServerGame game,
                       std::string_view label) {
    const NetAddress key = rowAddress(address);
    const auto found = byAddress_.find(key);
    if (found != byAddress_.end()) {
        named(found->second, source);
        ServerRow& row = rows_[found->second];
        // Masters name the same servers again and again, so the row is queued for the views just
        // when the naming adds a source, a game or a label.
        const bool news = (row.sources & source) == 0 ||
                          (row.game == ServerGame::Unknown && game != ServerGame::Unknown) ||
                          (row.label.empty() && !label.empty());
        if (news) {
            ServerRow& changed = change(found->second);
            changed.sources |= source;
            if (changed.game == ServerGame::Unknown) {
                changed.game = game;
            }
            if (changed.label.empty()) {
                changed.label = std::string(label);
            }
        }
        return found->second;
    }
    ServerRow row;
    row.address = key;
    // Unlike the key, this keeps the address the server was heard at: for a server on this machine
    // the row is filed under loopback but asked at its original address.
    row.askedAt = UnmappedAddress(address);
    row.sources = source;
    row.game = game;
    row.label = std::string(label);
    const RowId id = add(std::move(row));
    // This has to follow add, which resets the place and with it the record of the rounds it was
    // named in.
    named(id, source);
    byAddress_.emplace(key, id);
    return id;
}

// A row that exists already gains the source and nothing else: its game and the spelling of its
// label stay as first given.
RowId ServerList::nameUnresolved(std::string_view label, ServerSource source, ServerGame game) {
    const std::string key = labelKey(label);
    const auto found = byLabel_.find(key);
    if (found != byLabel_.end()) {
        named(found->second, source);
        if ((rows_[found->second].sources & source) == 0) {
            change(found->second).sources |= source;
        }
        return found->second;
    }
    ServerRow row;
    row.hasAddress = false;
    row.label = std::string(label);
    row.sources = source;
    row.game = game;
    const RowId id = add(std::move(row));
    named(id, source);
    byLabel_.emplace(key, id);
    return id;
}

// The row stays in the list even when its last source goes; taking it out is left to remove. A
// source the row does not have changes nothing and queues nothing.
void ServerList::removeSource(RowId id, ServerSource source) {
    if ((rows_[id].sources & source) != 0) {
        change(id).sources &= static_cast<ServerSources>(~source);
    }
}

// A second call for the same id does nothing, so the id cannot enter removed_ twice. The map entry
// is erased first because its key is read from the row, which is emptied just below.
void ServerList::remove(RowId id) {
    if (!contains(id)) {
        return;
    }
    ServerRow& row = rows_[id];
    if (row.hasAddress) {
        byAddress_.erase(row.address);
    } else {
        byLabel_.erase(labelKey(row.label));
    }
    {
        // Moved out, so the row's texts and lists are freed now, not kept for the next one.
        const ServerRow gone = std::move(row);
    }
    row = ServerRow();
    // If the id is still in changed_, the flag must say so, or a new row in this place would be
    // queued a second time.
    const bool queued = places_[id].queued;
    places_[id] = Place();
    places_[id].queued = queued;
    places_[id].removed = true;
    removed_.push_back(id);
}

// Queues the id whether or not the caller then alters anything, so callers test for a real
// difference first where that matters.
ServerRow& ServerList::change(RowId id) {
    if (!places_[id].queued) {
        places_[id].queued = true;
        changed_.push_back(id);
    }
    return rows_[id];
}

// Samples of 48, 31 and 40 after one asking leave 31. The ping of the last refresh stays in the
// row until the first new sample replaces it. The row is not queued here, so callers go through
// change first.
void ServerList::samplePing(RowId id, double pingMs) {
    double& least = places_[id].refreshPing;
    if (least < 0 || pingMs < least) {
        least = pingMs;
    }
    rows_[id].pingMs = least;
}

// Comes last in each answered: the search text is built from the fields set before it, and the
// NetQuake overload still needs the old kind to compare with.
void ServerList::takeReply(RowId id, ServerKind kind) {
    ServerRow& row = rows_[id];
    row.state = ServerState::Answered;
    row.refusal = Refusal::None;
    row.hasReply = true;
    row.kind = kind;
    row.game = GameOfKind(kind);
    buildSearchText(row);
}

void ServerList::asking(RowId id) {
    // Reset even when the row is already being asked, so a least ping from an earlier refresh
    // cannot hold down the new one.
    places_[id].refreshPing = -1;
    if (rows_[id].state != ServerState::Asking) {
        change(id).state = ServerState::Asking;
    }
}

void ServerList::answered(RowId id, const DarkPlacesReply& reply, double pingMs) {
    ServerRow& row = change(id);
    row.name = fieldOf(reply.info, "hostname");
    row.map = fieldOf(reply.info, "mapname");
    row.modification = modificationOf(fieldOf(reply.info, "modname"));
    row.players = reply.playerCount;
    row.bots = reply.botCount;
    row.maxPlayers = reply.maxPlayers;
    row.passwordNeeded = false;
    // An infoResponse lists no players: those of the last statusResponse stay, as many as
    // are still there.
    if (reply.status) {
        row.playerList = statusPlayers(reply.players, true);
    } else if (row.playerList.size() > static_cast<size_t>(reply.playerCount)) {
        row.playerList.resize(static_cast<size_t>(reply.playerCount));
    }
    row.rules = reply.info;
    samplePing(id, pingMs);
    takeReply(id, ServerKind::DarkPlaces);
}

void ServerList::answered(RowId id, const Quake2Status& reply, double pingMs) {
    ServerRow& row = change(id);
    row.name = fieldOf(reply.info, "hostname");
    row.map = fieldOf(reply.info, "mapname");
    // The released server names a modification's folder "game"; later ones "gamedir".
    const auto gamedir = reply.info.find("gamedir");
    // A gamedir that is present wins even when its value is empty; "game" is read just when the
    // key is absent.
    row.modification = modificationOf(gamedir ? textOf(*gamedir) : fieldOf(reply.info, "game"));
    // The count is the length of the player list itself, so the two cannot disagree.
    row.players = static_cast<int>(reply.players.size());
    row.bots = 0;
    row.maxPlayers = reply.maxPlayers;
    row.passwordNeeded = reply.passwordNeeded;
    row.playerList = statusPlayers(reply.players, false);
    row.rules = reply.info;
    samplePing(id, pingMs);
    takeReply(id, ServerKind::Quake2);
}

void ServerList::answered(RowId id, const NetQuakeServerInfo& reply, double pingMs) {
    if (rows_[id].kind == ServerKind::DarkPlaces) {
        pingSample(id, pingMs);
        return;
    }
    ServerRow& row = change(id);
    row.name = reply.hostname;
    row.map = reply.map;
    row.modification.clear();
    row.players = reply.players;
    row.bots = 0;
    row.maxPlayers = reply.maxPlayers;
    row.passwordNeeded = false;
    // The players are asked one by one after this; the known ones stay until then.
    if (row.kind != ServerKind::NetQuake) {
        // The row still holds the kind of its previous reply here. Players and rules from another
        // protocol are dropped, so they do not mix with the ones asked for next.
        row.playerList.clear();
        row.rules = KeyValues();
    }
    if (row.playerList.size() > static_cast<size_t>(reply.players)) {
        row.playerList.resize(static_cast<size_t>(reply.players));
    }
    samplePing(id, pingMs);
    takeReply(id, ServerKind::NetQuake);
}

void ServerList::playerAnswered(RowId id, const NetQuakePlayerInfo& player) {
    const ServerRow& current = rows_[id];
    // A late reply for a row of another kind, or for a place at or past the current player count,
    // is dropped before the row is queued. The same test bounds how far the list can grow below.
    if (current.kind != ServerKind::NetQuake || player.index >= current.players) {
        return;
    }
    ServerRow& row = change(id);
    const size_t index = static_cast<size_t>(player.index);
    if (row.playerList.size() <= index) {
        // Replies may come in any order: if index 3 arrives when one player is known, the list
        // grows to 4 and places 1 and 2 stay blank until theirs arrive.
        row.playerList.resize(index + 1);
    }
    ServerPlayer& place = row.playerList[index];
    place.name = player.name;
    place.frags = player.frags;
    place.seconds = player.seconds;
    place.colours = static_cast<int16_t>(player.colours);
    // The player's name is part of the search text, so a search finds it from now on.
    buildSearchText(row);
}

// Replaces the whole set. Rules are not part of the search text, so it need not be rebuilt.
void ServerList::rulesAnswered(RowId id, KeyValues rules) {
    change(id).rules = std::move(rules);
}

void ServerList::pingSample(RowId id, double pingMs) {
    // Called for the queueing alone, as samplePing writes the row without telling the views.
    change(id);
    samplePing(id, pingMs);
}

// hasReply and the reply's fields are left alone, so filters still judge the row by its last good
// reply. The next good reply clears the refusal in takeReply.
void ServerList::refused(RowId id, Refusal refusal) {
    ServerRow& row = change(id);
    row.state = ServerState::Refused;
    row.refusal = refusal;
}

void ServerList::silent(RowId id) {
    change(id).state = ServerState::NoAnswer;
}

std::vector<RowId> ServerList::takeChanged() {
    std::vector<RowId> changed;
    changed.swap(changed_);
    for (const RowId id : changed) {
        // Cleared for removed rows too, before they are filtered out, so that a new row in the
        // same place can be queued again. If 4, 7 and 4 changed and 7 was then removed, the result
        // is just 4.
        places_[id].queued = false;
    }
    changed.erase(std::remove_if(changed.begin(), changed.end(),
                                 [this](RowId id) { return places_[id].removed; }),
                  changed.end());
    return changed;
}

}  // namespace fd
