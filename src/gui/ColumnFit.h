#pragma once

#include <QObject>
#include <vector>

class QTableView;
class QWidget;

namespace fd::gui {

// What a column of a list asks for, in pixels: its usual width, and the least that shows its
// heading whole.
struct ColumnRoom {
    int usual = 0;
    int least = 0;
};

// The columns' widths for the room a list shows: each its usual width when all fit; else the
// columns but the stretching one give way, each toward its least in proportion to what it can
// give, until the stretching one has its least. The stretching one takes what is left, never
// less than its least.
std::vector<int> FitColumns(const std::vector<ColumnRoom>& columns, int stretching, int room);

// Keeps a list's columns fitted to its width as the window resizes: the stretching column
// takes the rest. A width the player gives a column by hand becomes its usual one. The list is
// never narrower than every heading whole.
class FittedColumns : public QObject {
  public:
    FittedColumns(QTableView& list, std::vector<ColumnRoom> columns, int stretching);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fit();

    QTableView& list_;
    QWidget* viewport_;
    std::vector<ColumnRoom> columns_;
    int stretching_;
    bool fitting_ = false;
};

// What a list's headings need to show whole: the heading's text or icon, and the sort mark's
// room for a column that sorts.
int HeadingWidth(QTableView& list, int column, bool sorts);

}  // namespace fd::gui
