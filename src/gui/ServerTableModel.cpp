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
    beginResetModel();
    endResetModel();
}

int ServerTableModel::rowOf(RowId row) const {
    const std::vector<RowId>& shown = servers_.shown();
    const auto at = std::find(shown.begin(), shown.end(), row);
    return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
}

RowId ServerTableModel::serverAt(int row) const {
    return servers_.shown().at(static_cast<size_t>(row));
}

int ServerTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(servers_.shown().size());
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
