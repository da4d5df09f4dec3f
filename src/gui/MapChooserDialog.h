#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "maps/MapCatalogue.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace fd::gui {

class MapTableModel;

// Choose map...: the game's maps in a table the player filters by typing and sorts by any
// column; the arrow and page keys move through the list while the filter has the focus, and
// OK, Enter or a double click hands the chosen map on. It opens at once and says that it reads
// until the maps arrive.
class MapChooserDialog : public QDialog {
  public:
    MapChooserDialog(std::function<void(const MapEntry&)> chosen, QWidget* parent);

    void showMaps(std::vector<MapEntry> maps);

    QLineEdit* filter() const { return filter_; }
    QTableView* table() const { return table_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void filterBy(const QString& text);
    void selectFirst();
    void chooseSelected();
    void chooseAt(const QModelIndex& index);
    void showCount();

    MapTableModel* model_;
    QLineEdit* filter_;
    QTableView* table_;
    QLabel* count_;
    QPushButton* ok_;
    std::function<void(const MapEntry&)> chosen_;
    bool read_ = false;
};

}  // namespace fd::gui
