#pragma once

#include <QCheckBox>
#include <QPainter>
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

// A frame as the classic toolkit drew it: an etched rectangle whose caption interrupts the top
// line. It paints no background, so the controls laid on it match the window.
class FrameBox : public QWidget {
  public:
    explicit FrameBox(QWidget* parent);
    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    // The area within the etched lines.
    QRect inside() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString title_;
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

// A band of a widget painted in the window's colour, so what lies beneath it there is hidden.
class OpaqueBand {
  public:
    virtual ~OpaqueBand() = default;
    void setBand(const QRect& band) { band_ = band; }

  protected:
    QRect band_;
};

// Check boxes and option buttons as the classic controls were: they answer a click anywhere on
// their place, and their place is opaque (a box laid over a frame's caption hides it).
template <typename Button>
class WholeButton : public Button, public OpaqueBand {
  public:
    using Button::Button;

  protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(band_, this->palette().window());
        Button::paintEvent(event);
    }
};

using WholeCheckBox = WholeButton<QCheckBox>;
using WholeRadioButton = WholeButton<QRadioButton>;

}  // namespace fd::gui
