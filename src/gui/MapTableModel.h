#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "maps/MapCatalogue.h"

namespace fd::gui {

// The catalogue as a table: name, title and where the map lives.
class MapTableModel : public QAbstractTableModel {
  public:
    enum Column { Name, Title, Source, Columns };

    explicit MapTableModel(std::vector<MapEntry> maps, QObject* parent = nullptr);

    const MapEntry& map(int row) const { return maps_[static_cast<size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<MapEntry> maps_;
};

}  // namespace fd::gui
