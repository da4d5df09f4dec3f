#pragma once

#include <cstdint>
#include <vector>

#include "servers/ServerList.h"
#include "servers/ServerRow.h"

namespace fd {

enum class SortColumn : uint8_t { Ping, Name, Address, Game, Modification, Map, Players, State };

// A column and its direction. Ping is the default order: least ping first, no answer last,
// then by address. Rows equal in the column keep the default order among them.
struct SortOrder {
    SortColumn column = SortColumn::Ping;
    bool descending = false;
};

// Whether a comes before b: a total order, so a row updated in place can be moved to its spot.
bool SortsBefore(const ServerRow& a, const ServerRow& b, SortOrder order);
void SortRows(const ServerList& list, std::vector<RowId>& rows, SortOrder order);

}  // namespace fd
