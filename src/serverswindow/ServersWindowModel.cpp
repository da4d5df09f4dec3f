#include "serverswindow/ServersWindowModel.h"

#include "core/TextHelpers.h"
#include "servers/QuakeText.h"
#include "servers/ServerFiles.h"
#include "servers/ServerSearch.h"
#include "serverswindow/ServerColumns.h"
#include "serverswindow/ServerSources.h"
#include "ui/JoinServer.h"
#include "ui/ServerGameFolder.h"

namespace fd {

namespace {

// How soon to look again while only names are being resolved elsewhere.
constexpr NetTime kIdleWake = std::chrono::milliseconds(50);

ServerGame currentGame(const Forms& forms) {
    return forms.Fragdeck.GAME == 2 ? ServerGame::Quake2 : ServerGame::Quake;
}

}  // namespace

ServersWindowModel::ServersWindowModel(Forms& forms, Services& services, SharedCatalogue& maps,
                                       Datagrams& datagrams, uint64_t seed)
    : forms_(forms),
      services_(services),
      datagrams_(datagrams),
      seed_(seed),
      content_(
          services.files, services.work,
          [&maps, &services](MapFolders folders, std::function<void(std::vector<MapEntry>)> done) {
              maps.read(services, std::move(folders), std::move(done));
          }) {}

ServersWindowModel::~ServersWindowModel() = default;

void ServersWindowModel::setLanAddresses(std::vector<NetAddress> addresses) {
    lanAddresses_ = std::move(addresses);
}

bool ServersWindowModel::started() {
    if (search_) {
        return true;
    }
    const std::string problem = datagrams_.open();
    if (!problem.empty()) {
        services_.dialogs.message("Fragdeck cannot ask any server: " + problem + ".");
        return false;
    }
    search_ = std::make_unique<ServerSearch>(datagrams_, services_.work, seed_);
    shown_ = std::make_unique<ShownServers>(search_->list());
    return true;
}

void ServersWindowModel::open() {
    if (open_ || !started()) {
        return;
    }
    open_ = true;
    FileSystem& files = services_.files;
    for (const std::string& problem : WriteMissingServerFiles(files, basedir())) {
        services_.dialogs.message(problem);
    }
    filters_ = ReadFiltersFile(files, basedir());
    source_ = SourceItem::All;
    applyFilters();
    // The files' skipped lines are told once an opening, not at every refresh.
    for (const std::string& message : refreshFrom(SourceItem::All)) {
        services_.dialogs.message(message);
    }
}

void ServersWindowModel::close() {
    if (!open_) {
        return;
    }
    open_ = false;
    search_->scheduler().stop();
    const WriteResult written = WriteFiltersFile(services_.files, basedir(), filters_);
    if (!written) {
        services_.dialogs.message("Could not save " + FiltersFilePath(services_.files, basedir()) +
                                  ": " + written.error + ".");
    }
}

ServerFilter ServersWindowModel::filterNow() const {
    ServerFilter filter;
    filter.sources = SourcesOf(source_);
    filter.text = filters_.text;
    filter.hideEmpty = filters_.hideEmpty;
    filter.hideFull = filters_.hideFull;
    filter.pingAtMost = filters_.pingAtMost;
    filter.game = filters_.thisGameOnly ? currentGame(forms_) : ServerGame::Unknown;
    filter.mapInstalled = filters_.mapInstalled;
    return filter;
}

void ServersWindowModel::applyFilters() {
    if (!shown_) {
        return;
    }
    const std::optional<RowId> before = shown_->selected();
    filteredGame_ = forms_.Fragdeck.GAME;
    shown_->setFilter(filterNow(), [this](const ServerRow& row) {
        return content_.check(row).state == InstalledContent::State::Installed;
    });
    selectionMoved(before);
}

void ServersWindowModel::showSource(SourceItem item) {
    source_ = item;
    applyFilters();
}

void ServersWindowModel::setFilters(const ServerFilters& filters) {
    filters_ = filters;
    applyFilters();
}

void ServersWindowModel::refresh() {
    refreshSource(source_);
}

void ServersWindowModel::refreshSource(SourceItem item) {
    if (open_) {
        refreshFrom(item);
    }
}

std::vector<std::string> ServersWindowModel::refreshFrom(SourceItem item) {
    favourites_ = Favourites::Read(services_.files, basedir());
    PlanReading reading = PlanFromFiles(services_.files, basedir(), favourites_, forms_);
    reading.plan.lanAddresses = lanAddresses_;
    search_->refresh(reading.plan, SourcesOf(item), ServerGame::Unknown);
    pump();
    return std::move(reading.messages);
}

void ServersWindowModel::refreshSelected() {
    if (open_ && shown_->selected()) {
        search_->scheduler().askDetails(*shown_->selected());
        pump();
    }
}

void ServersWindowModel::stop() {
    if (search_) {
        search_->scheduler().stop();
    }
}

bool ServersWindowModel::refreshing() const {
    return open_ && !search_->finished();
}

SearchProgress ServersWindowModel::progress() const {
    if (!search_) {
        return {};
    }
    const RefreshProgress progress = search_->scheduler().progress();
    return {progress.asked, progress.answered};
}

std::vector<std::string> ServersWindowModel::mastersState() const {
    std::vector<std::string> lines;
    if (search_) {
        for (const MasterStatus& master : search_->scheduler().masters()) {
            lines.push_back(MasterStatusText(master));
        }
    }
    return lines;
}

SortOrder ServersWindowModel::order() const {
    return shown_ ? shown_->order() : SortOrder{};
}

void ServersWindowModel::sortBy(SortColumn column) {
    if (!shown_) {
        return;
    }
    SortOrder order = shown_->order();
    order.descending = order.column == column && !order.descending;
    order.column = column;
    shown_->setOrder(order);
}

const ServerList& ServersWindowModel::list() const {
    static const ServerList none;
    return search_ ? search_->list() : none;
}

const std::vector<RowId>& ServersWindowModel::shown() const {
    static const std::vector<RowId> none;
    return shown_ ? shown_->rows() : none;
}

std::optional<RowId> ServersWindowModel::selected() const {
    return shown_ ? shown_->selected() : std::nullopt;
}

const ServerRow* ServersWindowModel::selectedRow() const {
    const std::optional<RowId> row = selected();
    return row ? &list().row(*row) : nullptr;
}

void ServersWindowModel::selectionMoved(std::optional<RowId> before) {
    const std::optional<RowId> now = shown_->selected();
    if (now && now != before && open_) {
        search_->scheduler().askDetails(*now);
        pump();
    }
}

void ServersWindowModel::select(std::optional<RowId> row) {
    if (shown_) {
        const std::optional<RowId> before = shown_->selected();
        shown_->select(row);
        selectionMoved(before);
    }
}

void ServersWindowModel::moveSelection(int rows) {
    if (shown_) {
        const std::optional<RowId> before = shown_->selected();
        shown_->moveSelection(rows);
        selectionMoved(before);
    }
}

InstalledContent::Verdict ServersWindowModel::installed(RowId row) {
    return content_.check(list().row(row));
}

bool ServersWindowModel::canJoin() const {
    const ServerRow* row = selectedRow();
    return row != nullptr && row->hasAddress && GameOfRow(*row) != ServerGame::Unknown &&
           forms_.Fragdeck.enabled();
}

void ServersWindowModel::join() {
    if (!canJoin()) {
        return;
    }
    const ServerRow& row = *selectedRow();
    ServerToJoin server;
    // Where it answers: a server bound to one address of this machine, shown as loopback,
    // listens there alone.
    server.address = JoinAddress(row);
    server.name = row.displayName.empty() ? DisplayAddress(row) : row.displayName;
    server.game = static_cast<int16_t>(GameOfRow(row));
    if (row.hasReply && row.kind != ServerKind::NetQuake) {
        server.modification = QuakeTextToUtf8(row.modification);
    }
    server.passwordNeeded = row.passwordNeeded;
    JoinServer(forms_, services_, server);
}

std::string ServersWindowModel::selectedAddress() const {
    const ServerRow* row = selectedRow();
    return row ? JoinAddress(*row) : std::string();
}

void ServersWindowModel::pump() {
    if (search_) {
        search_->pump();
    }
}

std::optional<NetTime> ServersWindowModel::wakeAt() const {
    if (!search_ || search_->finished()) {
        return std::nullopt;
    }
    return search_->deadline().value_or(datagrams_.now() + kIdleWake);
}

bool ServersWindowModel::rowsRemoved() const {
    return search_ && search_->list().hasRemoved();
}

ServersWindowModel::Changes ServersWindowModel::update() {
    Changes changes;
    if (!shown_) {
        return changes;
    }
    const FileSystem& files = services_.files;
    content_.setGameFolders(ServerGameFolder(forms_, files, 1), ServerGameFolder(forms_, files, 2));
    const bool contentChanged = content_.takeChanged();
    const std::vector<RowId> changed = search_->list().takeChanged();
    // The shown rows are brought up to date before anything is named again, so a removed row's
    // place taken by a new row is never mistaken for the old one.
    const bool removed = !search_->list().takeRemoved().empty();
    const std::optional<RowId> before = shown_->selected();
    if (filters_.thisGameOnly && forms_.Fragdeck.GAME != filteredGame_) {
        applyFilters();
        changes.rows = true;
    } else if (contentChanged || removed || !changed.empty()) {
        shown_->update();
        selectionMoved(before);
        changes.rows = true;
    }
    changes.selection = shown_->selected() != before;
    for (const RowId row : changed) {
        changes.details = changes.details || row == shown_->selected();
    }
    return changes;
}

}  // namespace fd
