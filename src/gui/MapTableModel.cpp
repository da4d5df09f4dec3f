#include "gui/MapTableModel.h"

#include "gui/QtText.h"

namespace fd::gui {

MapTableModel::MapTableModel(std::vector<MapEntry> maps, QObject* parent)
    : QAbstractTableModel(parent), maps_(std::move(maps)) {}

int MapTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(maps_.size());
}

int MapTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant MapTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    const MapEntry& entry = map(index.row());
    switch (index.column()) {
        case Name:
            return toQt(entry.name);
        case Title:
            return toQt(entry.title);
        default:
            return toQt(entry.source);
    }
}

QVariant MapTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
        case Name:
            return QStringLiteral("Name");
        case Title:
            return QStringLiteral("Title");
        default:
            return QStringLiteral("Source");
    }
}

}  // namespace fd::gui
