#include "serverswindow/ShownServers.h"

#include <algorithm>
#include <iterator>

namespace fd {

// A favourite shows even while it does not answer: the filters on a reply hide it only when a
// text is looked for, which it cannot hold yet.
std::vector<RowId> ShownServers::compute() const {
    std::vector<RowId> rows = ShownRows(list_, filter_, order_, installed_);
    ServerFilter silent;
    silent.sources = filter_.sources;
    silent.game = filter_.game;
    silent.text = filter_.text;
    std::vector<RowId> favourites;
    for (RowId id = 0; id < list_.size(); ++id) {
        const ServerRow& row = list_.row(id);
        if (!row.hasReply && (row.sources & kFavouritesSource) != 0 && Shows(row, silent, {})) {
            favourites.push_back(id);
        }
    }
    if (favourites.empty()) {
        return rows;
    }
    SortRows(list_, favourites, order_);
    std::vector<RowId> merged;
    merged.reserve(rows.size() + favourites.size());
    const auto before = [this](RowId a, RowId b) {
        return SortsBefore(list_.row(a), list_.row(b), order_);
    };
    std::set_union(rows.begin(), rows.end(), favourites.begin(), favourites.end(),
                   std::back_inserter(merged), before);
    return merged;
}

void ShownServers::setFilter(const ServerFilter& filter, MapInstalledCheck installed) {
    filter_ = filter;
    installed_ = std::move(installed);
    rows_ = compute();
    selected_ = rows_.empty() ? std::nullopt : std::optional<RowId>(rows_.front());
}

void ShownServers::setOrder(SortOrder order) {
    order_ = order;
    SortRows(list_, rows_, order_);
}

void ShownServers::update() {
    shownBefore_.assign(list_.size(), 0);
    for (const RowId row : rows_) {
        shownBefore_[row] = 1;
    }
    rows_ = compute();
    bool selectedShown = false;
    bool appeared = false;
    for (const RowId row : rows_) {
        selectedShown = selectedShown || row == selected_;
        appeared = appeared || shownBefore_[row] == 0;
    }
    if (!selectedShown) {
        selected_.reset();
    }
    if (!selected_ && appeared) {
        selected_ = rows_.front();
    }
}

void ShownServers::select(std::optional<RowId> row) {
    if (row && std::find(rows_.begin(), rows_.end(), *row) == rows_.end()) {
        row.reset();
    }
    selected_ = row;
}

void ShownServers::moveSelection(int by) {
    if (rows_.empty()) {
        return;
    }
    const auto at = selected_ ? std::find(rows_.begin(), rows_.end(), *selected_) : rows_.end();
    if (at == rows_.end()) {
        selected_ = rows_.front();
        return;
    }
    const long last = static_cast<long>(rows_.size()) - 1;
    const long index = std::clamp(static_cast<long>(at - rows_.begin()) + by, 0L, last);
    selected_ = rows_[static_cast<size_t>(index)];
}

}  // namespace fd
