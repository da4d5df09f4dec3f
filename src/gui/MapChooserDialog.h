#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "maps/MapCatalogue.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace fd::gui {

class MapTableModel;

// Choose map...: the game's maps in a table the player filters by typing and sorts by any
// column; OK or a double click hands the chosen map on.
class MapChooserDialog : public QDialog {
  public:
    MapChooserDialog(std::vector<MapEntry> maps, std::function<void(const MapEntry&)> chosen,
                     QWidget* parent);

    QLineEdit* filter() const { return filter_; }
    QTableView* table() const { return table_; }

  private:
    void chooseAt(const QModelIndex& index);
    void showCount();

    MapTableModel* model_;
    QSortFilterProxyModel* shown_;
    QLineEdit* filter_;
    QTableView* table_;
    QLabel* count_;
    QPushButton* ok_;
    std::function<void(const MapEntry&)> chosen_;
};

}  // namespace fd::gui
