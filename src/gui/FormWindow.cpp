#include "gui/FormWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "gui/ControlWidgets.h"
#include "gui/MenuBar.h"
#include "gui/QtText.h"

namespace fd::gui {

namespace {

Qt::WindowFlags FlagsFor(const FormModel& form) {
    const Qt::WindowFlags titled = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (form.border()) {
        case BorderStyle::Main:
            return Qt::Window | titled | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint;
        case BorderStyle::FixedSingle:
        case BorderStyle::FixedDialog:
            return (form.inTaskBar() ? Qt::Dialog : Qt::Tool) | titled;
        case BorderStyle::None:
            return (form.inTaskBar() ? Qt::Window : Qt::Tool) | Qt::FramelessWindowHint;
    }
    return Qt::Window;
}

bool Drawn(ControlKind kind) {
    return kind != ControlKind::MenuItem && kind != ControlKind::Timer &&
           kind != ControlKind::FileDialog;
}

// What the frame and title take from an outer size; only an estimate, so controls that reach
// further still get the room they were placed in.
constexpr int kFrameWidth = 8;
constexpr int kTitleHeight = 30;
constexpr double kFontPoints = 8;

QSize ClientSize(const FormModel& form, int menuHeight) {
    const QSize model(toPixels(form.width()), toPixels(form.height()));
    if (form.clientSize() || form.border() == BorderStyle::None) {
        return model;
    }
    int right = 0;
    int bottom = 0;
    for (const auto& c : form.controls()) {
        if (Drawn(c->kind()) && c->container() == form.name()) {
            right = std::max(right, toPixels(c->left() + c->width()));
            bottom = std::max(bottom, toPixels(c->top() + c->height()));
        }
    }
    return QSize(std::max(right, model.width() - kFrameWidth),
                 std::max(bottom, model.height() - kTitleHeight - menuHeight));
}

}  // namespace

FormWindow::FormWindow(FormModel& form, FormWindow* owner)
    : QMainWindow(nullptr, FlagsFor(form)), form_(form), owner_(owner) {
    setObjectName(toQt(form.name()));
    setWindowTitle(toQt(form.caption()));
    // The windows were laid out for a narrow 8-point dialog font; prefer one of its kind.
    QFont compact = font();
    compact.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                         QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"), compact.family()});
    compact.setPointSizeF(kFontPoints);
    setFont(compact);
    int menuHeight = 0;
    if (HasMenus(form)) {
        actions_ = BuildMenuBar(form, *menuBar());
        menuHeight = menuBar()->sizeHint().height();
    }
    auto* surface = new QWidget(this);
    surface_ = surface;
    surface->setObjectName(QStringLiteral("surface"));
    setCentralWidget(surface);
    buildControls();
    const QSize client = ClientSize(form, menuHeight);
    surface->setFixedSize(client);
    setFixedSize(client.width(), client.height() + menuHeight);
    setEnabled(form.enabled());

    installEventFilter(this);
    surface->installEventFilter(this);
    bool focusable = std::any_of(waiting_.begin(), waiting_.end(),
                                 [](const ControlModel* c) { return !IsPassive(c->kind()); });
    for (QWidget* w : surface->findChildren<QWidget*>()) {
        w->installEventFilter(this);
        focusable = focusable || w->focusPolicy() != Qt::NoFocus;
    }
    complete_ = true;
    if (!focusable) {
        // A window without input controls still takes the keys typed while it is in front.
        surface->setFocusPolicy(Qt::StrongFocus);
    }

    if (owner != nullptr) {
        // A window manager then minimises the owner with the dialog and brings both back
        // together, instead of hiding the dialog alone behind a disabled main window.
        winId();
        owner->winId();
        windowHandle()->setTransientParent(owner->windowHandle());
    }

    QPointer<FormWindow> alive(this);
    form.onChange([alive](Property p) {
        if (alive) {
            alive->showForm(p);
        }
    });
    if (form.visible()) {
        showForm(Property::Visible);
    }
}

void FormWindow::buildControls() {
    for (const auto& owned : form_.controls()) {
        ControlModel& c = *owned;
        if (!Drawn(c.kind())) {
            continue;
        }
        holders_.insert(c.container());
        follow(c);
        if (onScreen(c)) {
            build(c);
        } else {
            waiting_.push_back(&c);
        }
    }
}

void FormWindow::follow(ControlModel& c) {
    QPointer<FormWindow> alive(this);
    c.onChange([alive, &c](Property p) {
        if (!alive) {
            return;
        }
        const auto found = alive->widgets_.find(&c);
        if (found != alive->widgets_.end()) {
            ShowProperty(c, *found->second, p);
        }
        if (p == Property::Visible && c.visible() && !alive->waiting_.empty()) {
            if (alive->holders_.count(c.name()) != 0) {
                alive->buildShown();
            } else if (alive->onScreen(c)) {
                alive->build(c);
            }
        }
    });
}

// Visible itself and in every frame that holds it.
bool FormWindow::onScreen(const ControlModel& c) const {
    for (const ControlModel* at = &c; at->visible();) {
        if (at->container() == form_.name()) {
            return true;
        }
        at = form_.find(at->container());
        if (at == nullptr) {
            return false;
        }
    }
    return false;
}

QWidget* FormWindow::build(ControlModel& c) {
    if (const auto found = widgets_.find(&c); found != widgets_.end()) {
        return found->second;
    }
    QWidget* parent = surface_;
    if (c.container() != form_.name()) {
        ControlModel* holder = form_.find(c.container());
        parent = holder != nullptr ? build(*holder) : nullptr;
    }
    QWidget* w = parent != nullptr ? CreateControlWidget(c, parent) : nullptr;
    if (w == nullptr) {
        return nullptr;
    }
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), &c), waiting_.end());
    QString name = toQt(c.name());
    if (c.index()) {
        name += QStringLiteral("(%1)").arg(*c.index());
    }
    w->setObjectName(name);
    widgets_[&c] = w;
    if (complete_) {
        keepOrder(c, *w);
        watch(*w);
    }
    ShowAll(c, *w);
    return w;
}

void FormWindow::buildShown() {
    const std::vector<ControlModel*> waiting = waiting_;
    for (ControlModel* c : waiting) {
        if (onScreen(*c)) {
            build(*c);
        }
    }
}

// Built at once, the widgets would stack and take the focus in definition order.
void FormWindow::keepOrder(const ControlModel& c, QWidget& w) {
    const auto& controls = form_.controls();
    const auto at = std::find_if(controls.begin(), controls.end(),
                                 [&c](const auto& owned) { return owned.get() == &c; });
    const auto builtAs = [this](const auto& owned) {
        const auto found = widgets_.find(owned.get());
        return found == widgets_.end() ? nullptr : found->second;
    };
    for (auto next = at + 1; next != controls.end(); ++next) {
        QWidget* sibling = builtAs(*next);
        if (sibling != nullptr && sibling->parentWidget() == w.parentWidget()) {
            w.stackUnder(sibling);
            break;
        }
    }
    // A new widget joins the end of the focus chain; one defined before others that take the
    // focus goes right before the first of them.
    const auto later = std::find_if(at + 1, controls.end(), [&](const auto& owned) {
        QWidget* other = builtAs(owned);
        return other != nullptr && other->focusPolicy() != Qt::NoFocus;
    });
    if (w.focusPolicy() == Qt::NoFocus || later == controls.end()) {
        return;
    }
    for (QWidget* p = builtAs(*later)->previousInFocusChain(); p != this;
         p = p->previousInFocusChain()) {
        if (p != &w && !w.isAncestorOf(p) && p->focusPolicy() != Qt::NoFocus) {
            QWidget::setTabOrder(p, &w);
            return;
        }
    }
}

void FormWindow::watch(QWidget& w) {
    w.installEventFilter(this);
    for (QWidget* inner : w.findChildren<QWidget*>()) {
        inner->installEventFilter(this);
    }
}

void FormWindow::showForm(Property property) {
    switch (property) {
        case Property::Caption:
            setWindowTitle(toQt(form_.caption()));
            break;
        case Property::Enabled:
            setEnabled(form_.enabled());
            break;
        case Property::Visible:
            if (form_.visible()) {
                place();
                show();
                raise();
                activateWindow();
            } else {
                hide();
            }
            break;
        default:
            break;
    }
}

void FormWindow::place() {
    if (placed_) {
        return;
    }
    placed_ = true;
    if (form_.placement() == Placement::Fixed) {
        move(toPixels(form_.placeLeft()), toPixels(form_.placeTop()));
    } else if (form_.placement() == Placement::CenterScreen) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect area = screen->availableGeometry();
            QRect frame(QPoint(), size());
            frame.moveCenter(area.center());
            move(frame.topLeft());
        }
    }
}

QWidget* FormWindow::widgetFor(const ControlModel& control) const {
    if (&control.form() != &form_) {
        return nullptr;
    }
    return const_cast<FormWindow*>(this)->build(const_cast<ControlModel&>(control));
}

QWidget* FormWindow::widgetFor(const std::string& name, std::optional<int16_t> index) const {
    const ControlModel* c = form_.find(name, index);
    return c == nullptr ? nullptr : widgetFor(*c);
}

QAction* FormWindow::actionFor(const std::string& name) const {
    const ControlModel* c = form_.find(name);
    const auto found = actions_.find(c);
    return found == actions_.end() ? nullptr : found->second;
}

const ControlModel* FormWindow::controlOf(QObject* object) const {
    for (const auto& [control, widget] : widgets_) {
        if (widget == object) {
            return control;
        }
    }
    return nullptr;
}

bool FormWindow::pressButton(bool (ControlModel::*role)() const) {
    for (const auto& [control, widget] : widgets_) {
        if (control->kind() == ControlKind::CommandButton && (control->*role)() &&
            widget->isVisible() && widget->isEnabled()) {
            const_cast<ControlModel*>(control)->click();
            return true;
        }
    }
    return false;
}

bool FormWindow::handleKey(QKeyEvent* event, QObject* target) {
    if (!event->text().isEmpty()) {
        form_.keyPress(event->text().at(0).unicode());
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (const ControlModel* c = controlOf(target);
                c != nullptr && c->kind() == ControlKind::CommandButton) {
                const_cast<ControlModel*>(c)->click();
                return true;
            }
            return pressButton(&ControlModel::isDefault);
        case Qt::Key_Escape:
            return pressButton(&ControlModel::isCancel);
        default:
            return false;
    }
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            // A key travels from its receiver up through the parents, all watched here; it
            // counts once, at the first of them.
            if (event != keyInFlight_) {
                keyInFlight_ = event;
                if (handleKey(static_cast<QKeyEvent*>(event), watched)) {
                    return true;
                }
            }
            break;
        case QEvent::KeyRelease:
            keyInFlight_ = nullptr;
            break;
        case QEvent::MouseButtonPress:
            if (isSurfaceClick(watched, static_cast<QMouseEvent*>(event))) {
                form_.click();
            }
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool FormWindow::isSurfaceClick(QObject* watched, QMouseEvent* event) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->childAt(event->position().toPoint()) != nullptr) {
        return false;
    }
    const ControlModel* c = controlOf(watched);
    return watched == centralWidget() || (c != nullptr && IsPassive(c->kind()));
}

void FormWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A minimised dialog comes back with its owner; with no owner on screen (the Settings
    // dialog of a first start) nothing would bring it back, so it stays where it is.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && owner_ != nullptr &&
        !owner_->isVisible()) {
        QMetaObject::invokeMethod(this, &QWidget::showNormal, Qt::QueuedConnection);
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The window stays until the model hides it. The main window's close box asks to unload; a
    // window drawn without one closes through its own button when the window manager offers
    // a close box all the same.
    event->ignore();
    if (form_.closeButton().empty()) {
        form_.unload();
    } else if (ControlModel* button = form_.find(form_.closeButton())) {
        button->click();
    }
}

}  // namespace fd::gui
