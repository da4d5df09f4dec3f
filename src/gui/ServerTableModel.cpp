/*
 * Holds the row ids the view was last told about and brings them into line with the ids the
 * window's model shows now. Cell contents are not copied: data() finds the id held for a table row
 * and reads the server's row from the list when the view asks. A change comes in either as one
 * reset, through showAnew(), or as removals, insertions and a reordering, through reload(). Until
 * one of them runs, the ids here may lag behind the model.
 */
#include "gui/ServerTableModel.h"

#include <QTextDocument>
#include <algorithm>

#include "gui/QtText.h"
#include "gui/ServerIcons.h"
#include "serverswindow/ServerColumns.h"

namespace fd::gui {

ServerTableModel::ServerTableModel(ServersWindowModel& servers, QObject* parent)
    : QAbstractTableModel(parent), servers_(servers), lock_(LockIcon()) {}

void ServerTableModel::reload() {
    const std::vector<RowId>& shown = servers_.shown();
    // The order matters: with the gone rows out and the new ones appended, both sides hold the
    // same ids, which reorder() needs to find a place for each row.
    removeGone(shown);
    insertNew(shown);
    reorder(shown);
    // Rows that stayed may have new contents, so the whole table is reported as changed. An empty
    // table has no last cell to name.
    if (!rows_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, kServerColumns - 1));
    }
}

void ServerTableModel::showAnew() {
    // A reset makes the view drop its selection, so the caller has to set it again.
    beginResetModel();
    rows_ = servers_.shown();
    endResetModel();
}

// From the bottom, a run of rows at a time, so each signal names rows as the view holds them.
void ServerTableModel::removeGone(const std::vector<RowId>& shown) {
    // Marks are indexed by row id, so each id has to be below the size of the list.
    std::vector<uint8_t> kept(servers_.list().size(), 0);
    for (const RowId id : shown) {
        kept[id] = 1;
    }
    int last = static_cast<int>(rows_.size()) - 1;
    while (last >= 0) {
        if (kept[rows_[static_cast<size_t>(last)]]) {
            --last;
            continue;
        }
        // Held ids 4, 7, 9, 2 with 4 and 2 still shown: row 3 stays, then the run grows from row 2
        // up to row 1, and one signal removes rows 1 to 2.
        int first = last;
        while (first > 0 && !kept[rows_[static_cast<size_t>(first - 1)]]) {
            --first;
        }
        beginRemoveRows(QModelIndex(), first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
}

void ServerTableModel::insertNew(const std::vector<RowId>& shown) {
    std::vector<uint8_t> held(servers_.list().size(), 0);
    for (const RowId id : rows_) {
        held[id] = 1;
    }
    std::vector<RowId> added;
    for (const RowId id : shown) {
        if (!held[id]) {
            added.push_back(id);
        }
    }
    if (added.empty()) {
        return;
    }
    // Nothing is appended yet, so the count is the first new row: 5 rows held and 3 added give
    // rows 5 to 7.
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(added.size()) - 1);
    rows_.insert(rows_.end(), added.begin(), added.end());
    endInsertRows();
}

// The rows held are those shown now: only their order may differ.
void ServerTableModel::reorder(const std::vector<RowId>& shown) {
    if (rows_ == shown) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> place(servers_.list().size(), -1);
    for (size_t i = 0; i < shown.size(); ++i) {
        place[shown[i]] = static_cast<int>(i);
    }
    // Read after the signal above, since the view may make persistent indexes in answer to it.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // An index follows its server: with 4, 2, 9 held and 9, 4, 2 shown, the index on row 0 goes to
    // row 1. This needs the old rows_, so it comes before the assignment.
    for (const QModelIndex& index : before) {
        after.append(this->index(place[rows_[static_cast<size_t>(index.row())]], index.column()));
    }
    rows_ = shown;
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ServerTableModel::rowOf(RowId row) const {
    const auto at = std::find(rows_.begin(), rows_.end(), row);
    return at == rows_.end() ? -1 : static_cast<int>(at - rows_.begin());
}

RowId ServerTableModel::serverAt(int row) const {
    // at() throws for a row outside the table.
    return rows_.at(static_cast<size_t>(row));
}

int ServerTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ServerTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kServerColumns;
}

QVariant ServerTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const RowId id = serverAt(index.row());
    const ServerRow& row = servers_.list().row(id);
    const auto column = static_cast<ServerColumn>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            if (column == ServerColumn::Map) {
                return toQt(ServerCell(row, column, servers_.installed(id).title));
            }
            return toQt(ServerCell(row, column, {}));
        case Qt::DecorationRole:
            // A server that has not replied shows no lock, whatever its flag holds.
            if (column == ServerColumn::Lock && row.hasReply && row.passwordNeeded) {
                return lock_;
            }
            return {};
        case Qt::ToolTipRole: {
            const std::string missing = servers_.installed(id).missing;
            // A tool tip that looks like markup is drawn as markup: this one is made plain.
            return missing.empty()
                       ? QVariant()
                       : QVariant(Qt::convertFromPlainText(toQt(missing), Qt::WhiteSpaceNormal));
        }
        case Qt::TextAlignmentRole:
            if (column == ServerColumn::Ping || column == ServerColumn::Players) {
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            }
            return {};
        default:
            return {};
    }
}

QVariant ServerTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    const auto column = static_cast<ServerColumn>(section);
    if (role == Qt::DisplayRole) {
        return QString::fromLatin1(ServerColumnCaption(column));
    }
    if (role == Qt::DecorationRole && column == ServerColumn::Lock) {
        return lock_;
    }
    if (role == Qt::ToolTipRole && column == ServerColumn::Lock) {
        return QStringLiteral("Asks for a password");
    }
    return {};
}

}  // namespace fd::gui
