#pragma once

#include <string>
#include <vector>

#include "core/Forms.h"
#include "core/services/FileSystem.h"
#include "servers/Favourites.h"
#include "servers/ServerRow.h"
#include "servers/ServerSearch.h"
#include "serverswindow/SourceItems.h"

namespace fd {

// What a refresh asks: MASTERS.DEF and LAN.DEF from the program's folder (their defaults when
// missing), the favourites, and the connect box's history; with the messages of the files'
// skipped lines.
struct PlanReading {
    SearchPlan plan;
    std::vector<std::string> messages;
};
PlanReading PlanFromFiles(const FileSystem& files, const std::string& basedir,
                          const Favourites& favourites, const Forms& forms);

// The connect box's history, without "None" and empty entries.
std::vector<std::string> RecentServers(const Forms& forms);

// The favourite a row is added as: the host and port it was named by, else the address it
// answers at.
Favourite FavouriteOfRow(const ServerRow& row, ServerGame game);
// Whether the favourite names the row: by the label the row was named by, or by its address.
bool NamesRow(const ServerList& list, const Favourite& favourite, const ServerRow& row);

}  // namespace fd
