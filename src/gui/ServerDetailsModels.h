#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "servers/ServerRow.h"

namespace fd::gui {

// The selected server's players: name, frags, ping or time connected, and colours as swatches.
class PlayersModel : public QAbstractTableModel {
  public:
    enum Column { Name, Frags, PingOrTime, Colours, Columns };
    using QAbstractTableModel::QAbstractTableModel;

    void show(const std::vector<ServerPlayer>& players);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<ServerPlayer> players_;
};

// The selected server's rules, in the order it gave them.
class RulesModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void show(const KeyValues& rules);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<std::pair<QString, QString>> rules_;
};

// "48 ms" for a ping, "bot" for a DarkPlaces bot, "12:05" or "1:02:09" connected for a
// NetQuake player, "" when the reply gives neither.
QString PingOrTimeText(const ServerPlayer& player);

}  // namespace fd::gui
