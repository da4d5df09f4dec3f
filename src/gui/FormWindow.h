#pragma once

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <optional>
#include <string>

#include "core/FormModel.h"

class QAction;
class QKeyEvent;
class QMouseEvent;

namespace fd::gui {

// One window drawn from its form: a widget per control at the model's place, the menu bar
// from its menu items, and the frame its border style asks for. It follows every model change
// and turns the player's input into model changes, so handlers run as they do without a
// window on screen. A window built for a form already shown appears at once. A dialog names
// the window it belongs to as its owner.
class FormWindow : public QMainWindow {
  public:
    explicit FormWindow(FormModel& form, FormWindow* owner = nullptr);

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
    void buildControls(QWidget* surface);
    void bind(ControlModel& control, QWidget* widget);
    void applyFrame();
    void showForm(Property property);
    void place();
    bool handleKey(QKeyEvent* event, QObject* target);
    bool isSurfaceClick(QObject* watched, QMouseEvent* event) const;
    bool pressButton(bool (ControlModel::*role)() const);
    const ControlModel* controlOf(QObject* object) const;

    FormModel& form_;
    std::map<const ControlModel*, QWidget*> widgets_;
    std::map<const ControlModel*, QAction*> actions_;
    const QEvent* keyInFlight_ = nullptr;
    bool placed_ = false;
    QPointer<FormWindow> owner_;
};

}  // namespace fd::gui
