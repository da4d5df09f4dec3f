#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "maps/MapCatalogue.h"

namespace fd::gui {

// The catalogue as a table: name, title and where the map lives, shown as the player filters
// and sorts it. Each map's texts, and the letter-case-free forms they are compared in, are made
// once when the maps arrive, so a keystroke or a sort only compares.
class MapTableModel : public QAbstractTableModel {
  public:
    enum Column { Name, Title, Source, Columns };

    explicit MapTableModel(QObject* parent = nullptr);

    void setMaps(std::vector<MapEntry> maps);
    // Shows the maps whose name, title or source holds the text, letter case ignored.
    void setFilter(const QString& text);
    int mapCount() const { return static_cast<int>(rows_.size()); }
    // The map shown in a row.
    const MapEntry& map(int row) const { return rows_[shown_[static_cast<size_t>(row)]].map; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    struct Row {
        MapEntry map;
        std::array<QString, Columns> text;
    };
    // What a row is compared in, kept apart from what it shows so a keystroke's search runs
    // through little memory.
    struct Compared {
        std::array<QString, Columns> folded;
        size_t source = 0;  // in sources_
    };

    // The texts of each source, made once and shared by its maps.
    using SourceTexts = std::map<std::string, std::pair<QString, Compared>>;

    void add(MapEntry map, SourceTexts& sources);
    // Whether each source holds the filter: many maps share a pack, so each is asked once.
    void matchSources();
    bool matches(size_t row) const;
    void sortAll();
    // Keeps the shown rows, in the new order of all rows.
    void showInOrder();

    std::vector<Row> rows_;
    std::vector<Compared> compared_;   // by row
    std::vector<QString> sources_;     // each source once, letter case folded
    std::vector<bool> sourceMatches_;  // by source, for the filter
    std::vector<size_t> order_;        // every row, sorted
    std::vector<size_t> shown_;        // the rows that match the filter, in that order
    QString filter_;                   // letter case folded
    int sortColumn_ = Name;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace fd::gui
