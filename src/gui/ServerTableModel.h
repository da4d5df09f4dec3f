#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

#include "serverswindow/ServersWindowModel.h"

namespace fd::gui {

// The shown servers as a table, one row a server in the order the window's model holds them;
// every text is plain. A row's tool tip says what of it is not installed here.
class ServerTableModel : public QAbstractTableModel {
  public:
    ServerTableModel(ServersWindowModel& servers, QObject* parent);

    // The shown rows changed: the rows no longer shown are removed and the new ones inserted,
    // then all are moved to their places, each through the model's signals, so that the view
    // keeps its selection and never reads a row the list has given up.
    void reload();
    // Another filter or source: the table is read again from the top, at once, since a filter
    // hides rows all over the table.
    void showAnew();
    // The table's row of a server, or -1 when it is not shown.
    int rowOf(RowId row) const;
    RowId serverAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void removeGone(const std::vector<RowId>& shown);
    void insertNew(const std::vector<RowId>& shown);
    void reorder(const std::vector<RowId>& shown);

    ServersWindowModel& servers_;
    QIcon lock_;
    std::vector<RowId> rows_;  // as the view knows them
};

}  // namespace fd::gui
