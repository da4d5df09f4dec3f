#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Forms.h"
#include "core/services/Datagrams.h"
#include "core/services/Services.h"
#include "maps/SharedCatalogue.h"
#include "servers/Favourites.h"
#include "servers/ServerList.h"
#include "serverswindow/FiltersFile.h"
#include "serverswindow/InstalledContent.h"
#include "serverswindow/ShownServers.h"
#include "serverswindow/SourceItems.h"

namespace fd {

class ServerSearch;

// How far a refresh has come: the servers answered of those asked.
struct SearchProgress {
    size_t asked = 0;
    size_t answered = 0;
};

// The Servers window as data: its sources, filters, list, selection and commands. The view
// draws what this holds, hands it the player's input, and calls pump() when a socket is
// readable or wakeAt() has come, then update() to bring the list up to date.
class ServersWindowModel {
  public:
    // What update() found changed.
    struct Changes {
        bool rows = false;       // the shown rows or what they show
        bool selection = false;  // another row is selected
        bool details = false;    // the selected row's players or rules
        explicit operator bool() const { return rows || selection || details; }
    };

    // The maps are the run's one catalogue's.
    ServersWindowModel(Forms& forms, Services& services, SharedCatalogue& maps,
                       Datagrams& datagrams, uint64_t seed);
    ~ServersWindowModel();
    ServersWindowModel(const ServersWindowModel&) = delete;
    ServersWindowModel& operator=(const ServersWindowModel&) = delete;

    // Where a LAN search sends instead of every broadcast address, for a test on loopback.
    void setLanAddresses(std::vector<NetAddress> addresses);

    // Opening writes MASTERS.DEF and LAN.DEF where they are missing, reads the favourites and
    // FILTERS.DEF, shows All and refreshes it. Closing stops the queries and writes FILTERS.DEF.
    void open();
    void close();
    bool isOpen() const { return open_; }

    SourceItem source() const { return source_; }
    void showSource(SourceItem item);
    // F5: the source shown.
    void refresh();
    void refreshSource(SourceItem item);
    // The selected server alone, with its players and rules.
    void refreshSelected();
    void stop();
    bool refreshing() const;
    SearchProgress progress() const;
    // One line a master of the last refresh of the Internet: "ghdigital.com:27950: no answer".
    std::vector<std::string> mastersState() const;

    const ServerFilters& filters() const { return filters_; }
    void setFilters(const ServerFilters& filters);
    SortOrder order() const;
    // A click on a column's header: sorts by it, or turns the order round when it sorts so.
    void sortBy(SortColumn column);

    const ServerList& list() const;
    const std::vector<RowId>& shown() const;
    std::optional<RowId> selected() const;
    void select(std::optional<RowId> row);
    void moveSelection(int rows);
    // The map's title, when the catalogue knows it, and what of the server is not installed.
    InstalledContent::Verdict installed(RowId row);

    bool selectedIsFavourite() const;
    void addSelectedToFavourites();
    void removeSelectedFromFavourites();
    // Add server...: an address typed for the current game goes into the favourites.
    void addServer();

    // Join is offered while a server with an address and a known game is selected and the
    // main window is enabled, as Run is.
    bool canJoin() const;
    void join();
    // host:port of the selected server where it answers, as Join connects; empty when none
    // is selected.
    std::string selectedAddress() const;

    void pump();
    // When pump() is due next; nothing while no query is under way.
    std::optional<NetTime> wakeAt() const;
    NetTime now() const { return datagrams_.now(); }
    std::vector<intptr_t> descriptors() const { return datagrams_.descriptors(); }
    Changes update();
    // Whether the list has given up rows since update(): the view updates at once, before it
    // draws them again.
    bool rowsRemoved() const;

  private:
    bool started();
    // A refresh of the source from the files as they are now; their messages, if any.
    std::vector<std::string> refreshFrom(SourceItem item);
    void applyFilters();
    ServerFilter filterNow() const;
    void selectionMoved(std::optional<RowId> before);
    void addFavourite(const Favourite& favourite, const std::string& label);
    void askFavourite(const Favourite& favourite, const std::string& label);
    const ServerRow* selectedRow() const;
    std::string basedir() const { return forms_.Fragdeck.Basedir; }

    Forms& forms_;
    Services& services_;
    Datagrams& datagrams_;
    uint64_t seed_;
    std::optional<std::vector<NetAddress>> lanAddresses_;
    std::unique_ptr<ServerSearch> search_;
    std::unique_ptr<ShownServers> shown_;
    InstalledContent content_;
    Favourites favourites_;
    ServerFilters filters_;
    SourceItem source_ = SourceItem::All;
    int16_t filteredGame_ = 0;  // the game This game only showed, to follow a switch
    bool open_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fd
