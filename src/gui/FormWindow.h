#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/FormModel.h"

class QAction;
class QKeyEvent;
class QMouseEvent;

namespace fd::gui {

// One window drawn from its form: a widget per control at the model's place, the menu bar
// from its menu items, and the frame its border style asks for. A control hidden at the start,
// or held by a hidden frame, gets its widget when it first shows or is asked for, in the place
// among the others that building them all at once would have given it. It follows every model
// change and turns the player's input into model changes, so handlers run as they do without a
// window on screen. A window built for a form already shown appears at once. A dialog names
// the window it belongs to as its owner. A dialog keeps a margin about its controls and is
// wide enough for its title.
class FormWindow : public QMainWindow {
  public:
    // The window a dialog was opened from, asked each time it opens; none centres it on the
    // screen.
    using Opener = std::function<const QWidget*()>;
    explicit FormWindow(FormModel& form, FormWindow* owner = nullptr, Opener opener = {});

    FormModel& form() const { return form_; }
    // The widget or menu action that shows a control; nullptr for controls not drawn.
    QWidget* widgetFor(const ControlModel& control) const;
    QWidget* widgetFor(const std::string& name, std::optional<int16_t> index = std::nullopt) const;
    QAction* actionFor(const std::string& name) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildControls();
    void follow(ControlModel& control);
    bool onScreen(const ControlModel& control) const;
    QWidget* build(ControlModel& control);
    void buildShown();
    void keepOrder(const ControlModel& control, QWidget& widget);
    void watch(QWidget& widget);
    void fitSize();
    void showForm(Property property);
    void place();
    bool handleKey(QKeyEvent* event, QObject* target);
    bool isSurfaceClick(QObject* watched, QMouseEvent* event) const;
    bool pressButton(bool (ControlModel::*role)() const);
    const ControlModel* controlOf(QObject* object) const;

    FormModel& form_;
    QWidget* surface_ = nullptr;
    std::map<const ControlModel*, QWidget*> widgets_;
    // Controls not on screen yet, in definition order: their widgets are built when they first
    // show or are asked for. The names of the containers that hold controls.
    std::vector<ControlModel*> waiting_;
    std::set<std::string> holders_;
    bool complete_ = false;
    std::map<const ControlModel*, QAction*> actions_;
    const QEvent* keyInFlight_ = nullptr;
    QPointer<QWidget> keySeenAt_;
    bool placed_ = false;
    int menuHeight_ = 0;
    QPointer<FormWindow> owner_;
    Opener opener_;
    QPointer<QWidget> openedFrom_;
};

}  // namespace fd::gui
