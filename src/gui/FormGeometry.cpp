#include "gui/FormGeometry.h"

#include <algorithm>

#include "gui/QtText.h"

namespace fd::gui {

namespace {

// What the frame and title take from an outer size; only an estimate, so controls that reach
// further still get the room they were placed in.
constexpr int kFrameWidth = 8;
constexpr int kTitleHeight = 30;
constexpr int kMargin = 8;
// A title bar's icon, its buttons and the space about the title.
constexpr int kTitleBarExtras = 100;

// The controls placed on the form itself, not inside one of its frames.
template <typename Visit>
void ForEachOnForm(const FormModel& form, Visit visit) {
    for (const auto& c : form.controls()) {
        if (IsDrawn(c->kind()) && c->container() == form.name()) {
            visit(*c);
        }
    }
}

}  // namespace

bool IsDrawn(ControlKind kind) {
    return kind != ControlKind::MenuItem && kind != ControlKind::Timer &&
           kind != ControlKind::FileDialog;
}

bool IsFixedWindow(const FormModel& form) {
    return form.border() == BorderStyle::FixedSingle || form.border() == BorderStyle::FixedDialog;
}

QSize ContentSize(const FormModel& form, int menuHeight) {
    const QSize model(toPixels(form.width()), toPixels(form.height()));
    if (form.clientSize() || form.border() == BorderStyle::None) {
        return model;
    }
    int right = 0;
    int bottom = 0;
    ForEachOnForm(form, [&](const ControlModel& c) {
        right = std::max(right, toPixels(c.left() + c.width()));
        bottom = std::max(bottom, toPixels(c.top() + c.height()));
    });
    return QSize(std::max(right, model.width() - kFrameWidth),
                 std::max(bottom, model.height() - kTitleHeight - menuHeight));
}

QPoint ContentOffset(const FormModel& form) {
    if (!IsFixedWindow(form)) {
        return QPoint();
    }
    int left = kMargin;
    int top = kMargin;
    ForEachOnForm(form, [&](const ControlModel& c) {
        left = std::min(left, toPixels(c.left()));
        top = std::min(top, toPixels(c.top()));
    });
    return QPoint(kMargin - std::max(left, 0), kMargin - std::max(top, 0));
}

QSize WindowClientSize(const FormModel& form, const QSize& content, int titleWidth) {
    if (!IsFixedWindow(form)) {
        return content;
    }
    const QPoint offset = ContentOffset(form);
    return QSize(std::max(offset.x() + content.width() + kMargin, titleWidth + kTitleBarExtras),
                 offset.y() + content.height() + kMargin);
}

}  // namespace fd::gui
