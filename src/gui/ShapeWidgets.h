#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

class QTabBar;
class QFrame;

namespace fd::gui {

// A tab strip as the classic toolkit drew it: the row of tabs above a panel; what the tabs
// show are sibling widgets placed over the panel.
class TabStrip : public QWidget {
  public:
    explicit TabStrip(QWidget* parent);
    QTabBar* bar() const { return bar_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QTabBar* bar_;
    QFrame* panel_;
};

// A straight line between two points of its own rectangle.
class LineWidget : public QWidget {
  public:
    explicit LineWidget(QWidget* parent);
    void setEnds(QPoint from, QPoint to);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPoint from_, to_;
};

// Check boxes and option buttons that answer a click anywhere on their place, as the classic
// controls did, not only on the indicator and the text.
class WholeCheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class WholeRadioButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace fd::gui
