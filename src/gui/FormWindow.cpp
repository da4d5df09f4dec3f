#include "gui/FormWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "gui/ControlWidgets.h"
#include "gui/FormGeometry.h"
#include "gui/MenuBar.h"
#include "gui/QtText.h"
#include "gui/WindowSize.h"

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

// A window manager draws the title in a face of its own, most often a bold one of the desktop's
// font, which is larger than the application's: the wider of the two measures it.
int TitleWidth(const QString& title) {
    QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    desktop.setBold(true);
    return std::max(QFontMetrics(QApplication::font()).horizontalAdvance(title),
                    QFontMetrics(desktop).horizontalAdvance(title));
}

}  // namespace

FormWindow::FormWindow(FormModel& form, FormWindow* owner, Opener opener)
    : QMainWindow(nullptr, FlagsFor(form)), form_(form), owner_(owner), opener_(std::move(opener)) {
    setObjectName(toQt(form.name()));
    setWindowTitle(toQt(form.caption()));
    if (HasMenus(form)) {
        actions_ = BuildMenuBar(form, *menuBar());
        menuHeight_ = menuBar()->sizeHint().height();
    }
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    surface_ = new QWidget(client);
    surface_->setObjectName(QStringLiteral("surface"));
    buildControls();
    fitSize();
    setEnabled(form.enabled());

    installEventFilter(this);
    client->installEventFilter(this);
    surface_->installEventFilter(this);
    bool focusable = std::any_of(waiting_.begin(), waiting_.end(),
                                 [](const ControlModel* c) { return !IsPassive(c->kind()); });
    for (QWidget* w : surface_->findChildren<QWidget*>()) {
        w->installEventFilter(this);
        focusable = focusable || w->focusPolicy() != Qt::NoFocus;
    }
    complete_ = true;
    if (!focusable) {
        // A window without input controls still takes the keys typed while it is in front.
        surface_->setFocusPolicy(Qt::StrongFocus);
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
        if (!IsDrawn(c.kind())) {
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

void FormWindow::fitSize() {
    // A combo box takes its own height, which may reach beyond its place.
    const QRect reach = surface_->childrenRect();
    const QSize content =
        ContentSize(form_, menuHeight_).expandedTo(QSize(reach.right() + 1, reach.bottom() + 1));
    surface_->setFixedSize(content);
    // Only a fixed window is sized for its title: the main window pays for no font of its own.
    const int title = IsFixedWindow(form_) ? TitleWidth(windowTitle()) : 0;
    const QSize client = WindowClientSize(form_, content, title);
    // Room added for the title is shared out on both sides of the controls.
    const QPoint offset = ContentOffset(form_);
    const int added = client.width() - WindowClientSize(form_, content, 0).width();
    surface_->move(offset + QPoint(added / 2, 0));
    centralWidget()->setFixedSize(client);
    setFixedSize(client.width(), client.height() + menuHeight_);
}

void FormWindow::showForm(Property property) {
    switch (property) {
        case Property::Caption:
            setWindowTitle(toQt(form_.caption()));
            fitSize();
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
                const bool hadKeys = isActiveWindow();
                hide();
                // A window manager may hand the keys to the main window, disabled meanwhile,
                // rather than to the dialog this one was opened from.
                if (hadKeys && openedFrom_ && openedFrom_->isVisible()) {
                    openedFrom_->activateWindow();
                }
            }
            break;
        default:
            break;
    }
}

// A dialog opens centred over the window it was opened from, each time it opens; the splash
// in the middle of the screen; the main window where the window manager puts it.
void FormWindow::place() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    if (IsFixedWindow(form_)) {
        const QWidget* opener = opener_ ? opener_() : nullptr;
        openedFrom_ = const_cast<QWidget*>(opener);
        if (opener != nullptr) {
            screen = opener->screen();
        }
        const QRect area = screen->availableGeometry();
        // Before its first showing the window's frame is not known; it is the opener's kind.
        // The client area is placed, which a window manager keeps where it is put.
        const QWidget& like = opener != nullptr ? *opener : *this;
        const QPoint inFrame = like.geometry().topLeft() - like.frameGeometry().topLeft();
        const QSize frame = size() + like.frameGeometry().size() - like.size();
        const QPoint at =
            CentredOver(opener != nullptr ? opener->frameGeometry() : area, frame, area);
        setGeometry(QRect(at + inFrame, size()));
    } else if (form_.placement() == Placement::CenterScreen && !placed_) {
        placed_ = true;
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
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
        case QEvent::KeyPress: {
            // A key travels from its receiver up through the parents, all watched here; it
            // counts once, at the first of them. The next key may be built where this one was
            // (its release lost to the window that came to the front), so only a parent of
            // where the key was seen last carries the same key on.
            auto* at = qobject_cast<QWidget*>(watched);
            const bool travelling = event == keyInFlight_ && at != nullptr && keySeenAt_ &&
                                    at != keySeenAt_ && at->isAncestorOf(keySeenAt_);
            keyInFlight_ = event;
            keySeenAt_ = at;
            if (!travelling && handleKey(static_cast<QKeyEvent*>(event), watched)) {
                return true;
            }
            break;
        }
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
    if (widget == nullptr) {
        return false;
    }
    const QWidget* under = widget->childAt(event->position().toPoint());
    if (under != nullptr && under != surface_) {
        return false;
    }
    const ControlModel* c = controlOf(watched);
    return watched == centralWidget() || watched == surface_ ||
           (c != nullptr && IsPassive(c->kind()));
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
