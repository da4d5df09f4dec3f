/*
 * Turns the form's MenuItem controls into actions, in the order the form holds them, and keeps
 * each action in step with its model. BuildMenuBar makes the action, then Bind copies the model's
 * state to it and ties the two together: a trigger clicks the model, and a change of the model
 * comes back through ShowAction. An item finds its menu by container name among the menus made so
 * far, so a menu has to come before its items in the form.
 */
#include "gui/MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "gui/QtText.h"

namespace fd::gui {

namespace {

void ShowAction(const ControlModel& c, QAction& action) {
    // A separator's caption only marks it as one; a style would draw the text on the line.
    if (!c.separator()) {
        action.setText(toQt(c.caption()));
    }
    action.setEnabled(c.enabled());
    action.setVisible(c.visible());
}

void Bind(ControlModel& c, QAction* action) {
    ShowAction(c, *action);
    if (!c.shortcut().empty()) {
        action->setShortcut(QKeySequence(toQt(c.shortcut())));
    }
    QObject::connect(action, &QAction::triggered, action, [&c] { c.click(); });
    // The model keeps this callback for itself, so it can run after the action is gone; the
    // guarded pointer then makes it do nothing.
    QPointer<QAction> alive(action);
    c.onChange([&c, alive](Property) {
        if (alive) {
            ShowAction(c, *alive);
        }
    });
}

bool HoldsItems(const FormModel& form, const ControlModel& menu) {
    for (const auto& c : form.controls()) {
        if (c->kind() == ControlKind::MenuItem && c->container() == menu.name()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool HasMenus(const FormModel& form) {
    for (const auto& c : form.controls()) {
        if (c->kind() == ControlKind::MenuItem) {
            return true;
        }
    }
    return false;
}

std::map<const ControlModel*, QAction*> BuildMenuBar(FormModel& form, QMenuBar& bar) {
    std::map<const ControlModel*, QAction*> actions;
    std::map<std::string, QMenu*> menus;
    for (const auto& owned : form.controls()) {
        ControlModel& c = *owned;
        if (c.kind() != ControlKind::MenuItem) {
            continue;
        }
        QAction* action = nullptr;
        const auto holder = menus.find(c.container());
        if (holder != menus.end()) {
            action = c.separator() ? holder->second->addSeparator()
                                   : holder->second->addAction(QString());
        } else if (HoldsItems(form, c)) {
            QMenu* menu = bar.addMenu(toQt(c.caption()));
            menus[c.name()] = menu;
            // The menu's own action stands for the item, so a later change of caption or state
            // reaches the menu's title.
            action = menu->menuAction();
        } else {
            action = bar.addAction(QString());
        }
        action->setObjectName(toQt(c.name()));
        Bind(c, action);
        actions[&c] = action;
    }
    return actions;
}

}  // namespace fd::gui
