#pragma once

#include <optional>
#include <vector>

#include "servers/ServerFilter.h"
#include "servers/ServerList.h"
#include "servers/ServerSort.h"

namespace fd {

// The rows the filter shows, in the order asked, and the one selected. The selection stays on
// its server while rows update and move, and is cleared when an update hides that server or
// finds it removed from the list; while nothing is selected, the first shown row is selected
// when a row appears; a change of the filter selects the first shown row.
class ShownServers {
  public:
    explicit ShownServers(const ServerList& list) : list_(list) {}

    void setFilter(const ServerFilter& filter, MapInstalledCheck installed);
    const ServerFilter& filter() const { return filter_; }
    // The selection stays where it is.
    void setOrder(SortOrder order);
    SortOrder order() const { return order_; }
    // The rows as the list holds them now.
    void update();

    const std::vector<RowId>& rows() const { return rows_; }
    std::optional<RowId> selected() const { return selected_; }
    // A row that is not shown selects nothing.
    void select(std::optional<RowId> row);
    // The selection moved by so many rows, within the list; from nothing, to the first row.
    void moveSelection(int by);

  private:
    std::vector<RowId> compute() const;

    const ServerList& list_;
    ServerFilter filter_;
    MapInstalledCheck installed_;
    SortOrder order_;
    std::vector<RowId> rows_;
    std::vector<uint8_t> shownBefore_;  // by row: shown before the last update
    std::optional<RowId> selected_;
};

}  // namespace fd
