/*
 * Shares a table's width among its columns: one stretches, and the others give up width towards
 * their least when room runs short. FitColumns does the arithmetic alone; FittedColumns applies it
 * at construction and whenever the viewport is resized, and remembers widths changed from outside
 * its own fitting as the new usual ones.
 */
#include "gui/ColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <numeric>
#include <utility>

namespace fd::gui {

// The stretching index must name an existing column. Example: columns of usual 100 and 80, both
// least 60, a stretching one of least 50 and room 200 are 30 over; they can give 40 and 20, so
// they give 20 and 10, leaving 80, 70 and 50.
std::vector<int> FitColumns(const std::vector<ColumnRoom>& columns, int stretching, int room) {
    const auto stretch = static_cast<size_t>(stretching);
    std::vector<int> widths;
    int usual = 0;
    int canGive = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        widths.push_back(columns[i].usual);
        if (i != stretch) {
            usual += columns[i].usual;
            canGive += std::max(0, columns[i].usual - columns[i].least);
        }
    }
    const int over = usual + columns[stretch].least - room;
    // No column gives more than it has above its least. If none can give, this is 0 and the loop
    // below, which divides by canGive, does not run.
    const int given = std::clamp(over, 0, canGive);
    // Each column's share rounded on the running sum, so the shares add up to what is given.
    long long offered = 0;
    int taken = 0;
    for (size_t i = 0; i < columns.size() && given > 0; ++i) {
        if (i == stretch) {
            continue;
        }
        offered += std::max(0, columns[i].usual - columns[i].least);
        const int share = static_cast<int>(offered * given / canGive) - taken;
        widths[i] -= share;
        taken += share;
    }
    const int others = std::accumulate(widths.begin(), widths.end(), 0) - widths[stretch];
    // When even the least widths do not fit, the total exceeds the room.
    widths[stretch] = std::max(columns[stretch].least, room - others);
    return widths;
}

FittedColumns::FittedColumns(QTableView& list, std::vector<ColumnRoom> columns, int stretching)
    : QObject(&list),
      list_(list),
      viewport_(list.viewport()),
      columns_(std::move(columns)),
      stretching_(stretching) {
    QHeaderView* header = list.horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(stretching_, QHeaderView::Stretch);
    int least = 0;
    for (const ColumnRoom& column : columns_) {
        least += column.least;
    }
    // Room for the scroll bar that rows enough bring, so it never takes a heading's.
    const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    list.setMinimumWidth(least + scrollBar + 2 * list.frameWidth());
    // Widths set by fit() are ignored here; otherwise a narrowed column would take its squeezed
    // width as usual and not grow back.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!fitting_ && column != stretching_ && column < static_cast<int>(columns_.size())) {
            columns_[static_cast<size_t>(column)].usual =
                std::max(width, columns_[static_cast<size_t>(column)].least);
        }
    });
    viewport_->installEventFilter(this);
    fit();
}

bool FittedColumns::eventFilter(QObject* watched, QEvent* event) {
    // Compared by the pointer kept: the viewport still sends events while the list is torn down.
    if (watched == viewport_ && event->type() == QEvent::Resize) {
        fit();
    }
    return QObject::eventFilter(watched, event);
}

void FittedColumns::fit() {
    fitting_ = true;
    const std::vector<int> widths = FitColumns(columns_, stretching_, list_.viewport()->width());
    for (size_t i = 0; i < widths.size(); ++i) {
        if (static_cast<int>(i) != stretching_) {
            list_.setColumnWidth(static_cast<int>(i), widths[i]);
        }
    }
    fitting_ = false;
}

int HeadingWidth(QTableView& list, int column, bool sorts) {
    QHeaderView* header = list.horizontalHeader();
    const bool shown = header->isSortIndicatorShown();
    // The size hint depends on whether the sort arrow is shown, so it is switched for the
    // measurement and then restored.
    header->setSortIndicatorShown(sorts);
    const int width = header->sectionSizeHint(column);
    header->setSortIndicatorShown(shown);
    return width;
}

}  // namespace fd::gui
