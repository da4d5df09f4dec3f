#pragma once

#include <QAbstractTableModel>
#include <QIcon>

#include "serverswindow/ServersWindowModel.h"

namespace fd::gui {

// The shown servers as a table, one row a server in the order the window's model holds them;
// every text is plain. A row's tool tip says what of it is not installed here.
class ServerTableModel : public QAbstractTableModel {
  public:
    ServerTableModel(ServersWindowModel& servers, QObject* parent);

    // The shown rows changed: the table is read again.
    void reload();
    // The table's row of a server, or -1 when it is not shown.
    int rowOf(RowId row) const;
    RowId serverAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    ServersWindowModel& servers_;
    QIcon lock_;
};

}  // namespace fd::gui
