/*
 * Keeps the maps in rows_ in the order they arrived and sorts and filters only lists of row
 * numbers. order_ holds all of them in sort order, and shown_ holds those the filter lets through,
 * in that same order, so the view's row n is rows_[shown_[n]]. compared_ runs parallel to rows_
 * with case-folded texts, so neither sorting nor filtering folds them again. Maps with the same
 * source share one entry in sources_, whose match is worked out once per filter; matchSources must
 * therefore run before matches whenever the filter or the sources change.
 */
#include "gui/MapTableModel.h"

#include <algorithm>
#include <numeric>

#include "gui/QtText.h"

namespace fd::gui {

MapTableModel::MapTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The filter and sort order in force apply to the new maps too.
void MapTableModel::setMaps(std::vector<MapEntry> maps) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(maps.size());
    compared_.clear();
    compared_.reserve(maps.size());
    sources_.clear();
    SourceTexts sources;
    for (MapEntry& map : maps) {
        add(std::move(map), sources);
    }
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), size_t(0));
    sortAll();
    matchSources();
    shown_.clear();
    std::copy_if(order_.begin(), order_.end(), std::back_inserter(shown_),
                 [this](size_t row) { return matches(row); });
    endResetModel();
}

void MapTableModel::add(MapEntry map, SourceTexts& sources) {
    // The first map of a source converts and folds its text; later ones find it here. The source
    // is read before the map is moved into its row below.
    auto [known, fresh] = sources.try_emplace(map.source);
    auto& [sourceText, source] = known->second;
    if (fresh) {
        sourceText = toQt(map.source);
        source.folded[Source] = sourceText.toCaseFolded();
        // Taken before the push, so it is the index the text lands at: 0 for the first source, 1
        // for the second.
        source.source = sources_.size();
        sources_.push_back(source.folded[Source]);
    }
    Row row{std::move(map), {}};
    // Listed in column order, since data looks a text up by its column number.
    row.text = {toQt(row.map.name), toQt(row.map.title), sourceText};
    // The copy brings the folded source text and its number along, leaving only name and title to
    // fold.
    Compared compared = source;
    compared.folded[Name] = row.text[Name].toCaseFolded();
    compared.folded[Title] = row.text[Title].toCaseFolded();
    rows_.push_back(std::move(row));
    compared_.push_back(std::move(compared));
}

void MapTableModel::setFilter(const QString& text) {
    const QString folded = text.toCaseFolded();
    // A longer text can only match rows that match now: typing on searches those alone.
    const bool narrower = folded.contains(filter_);
    filter_ = folded;
    matchSources();
    beginResetModel();
    // Going from "a" to "ab" searches only the rows shown; going from "ab" to "b" starts again
    // from all of them. Both lists are in sort order, so the result needs no sorting.
    std::vector<size_t> candidates = narrower ? std::move(shown_) : order_;
    shown_.clear();
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(shown_),
                 [this](size_t row) { return matches(row); });
    endResetModel();
}

void MapTableModel::matchSources() {
    sourceMatches_.assign(sources_.size(), false);
    for (size_t source = 0; source < sources_.size(); ++source) {
        sourceMatches_[source] = sources_[source].contains(filter_);
    }
}

bool MapTableModel::matches(size_t row) const {
    const Compared& compared = compared_[row];
    // The source's answer is already stored, so a match there saves searching the name and title.
    return sourceMatches_[compared.source] || compared.folded[Name].contains(filter_) ||
           compared.folded[Title].contains(filter_);
}

void MapTableModel::sortAll() {
    const auto column = static_cast<size_t>(sortColumn_);
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    // Being stable, the sort keeps equal rows in their previous order: sorting by name and then by
    // source leaves the names in order within each source. Descending swaps the operands instead
    // of reversing the list, so that holds in both directions.
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        const QString& first = compared_[a].folded[column];
        const QString& second = compared_[b].folded[column];
        return ascending ? first < second : second < first;
    });
}

// Puts shown_ in the new order without searching any text again: with order_ 1, 3, 4, 0, 2 and
// shown_ 4, 1, it becomes 1, 4.
void MapTableModel::showInOrder() {
    std::vector<bool> isShown(rows_.size(), false);
    for (const size_t row : shown_) {
        isShown[row] = true;
    }
    shown_.clear();
    std::copy_if(order_.begin(), order_.end(), std::back_inserter(shown_),
                 [&isShown](size_t row) { return isShown[row]; });
}

void MapTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= Columns) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read only after the signal above, as views may make further indexes persistent in answer to
    // it.
    const QModelIndexList before = persistentIndexList();
    std::vector<size_t> held;
    for (const QModelIndex& index : before) {
        // Notes the map behind each index while shown_ still has the old order.
        held.push_back(shown_[static_cast<size_t>(index.row())]);
    }
    sortColumn_ = column;
    sortOrder_ = order;
    sortAll();
    showInOrder();
    // What the selection and the current row held keeps them across the new order.
    std::vector<int> rowOf(rows_.size(), -1);
    for (size_t row = 0; row < shown_.size(); ++row) {
        rowOf[shown_[row]] = static_cast<int>(row);
    }
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i) {
        // Sorting changes the order but not which rows are shown, so each held row is found and
        // the -1 is not used. An index on row 0 that held map 4 moves to row 1 if shown_ is now 1,
        // 4.
        after.push_back(index(rowOf[held[static_cast<size_t>(i)]], before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int MapTableModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int MapTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant MapTableModel::data(const QModelIndex& index, int role) const {
    // The tooltip carries the same text as the cell, which helps where a column is too narrow to
    // show it whole.
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    return rows_[shown_[static_cast<size_t>(index.row())]]
        .text[static_cast<size_t>(index.column())];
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
