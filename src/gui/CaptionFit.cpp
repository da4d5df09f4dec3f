#include "gui/CaptionFit.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "core/FormModel.h"
#include "gui/FormGeometry.h"
#include "gui/QtText.h"

namespace fd::gui {

namespace {

// A frame's etched right edge, which a caption must not cover.
constexpr int kFrameLine = 3;

bool HasCaptionText(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::CheckBox ||
           kind == ControlKind::OptionButton;
}

// The rows of pixels a control takes; for a caption, those of its letters, from the top of the
// capitals to the foot of the descenders: a label's from its top, a box's about its middle.
std::pair<int, int> RowsOf(const ControlModel& c, const QFontMetrics& text) {
    const int top = toPixels(c.top());
    if (!HasCaptionText(c.kind())) {
        return {top, top + std::max(1, toPixels(c.height()))};
    }
    const int textTop =
        c.kind() == ControlKind::Label ? top : top + (toPixels(c.height()) - text.height()) / 2;
    return {textTop + text.ascent() - text.capHeight(), textTop + text.height()};
}

// Pixels from the control's left edge to the next control to its right on the rows of its
// caption, or to its container's edge (for the form, the edge of the room its controls have). A
// control that starts where this one starts or before it is shown instead of it or laid over it by
// design, so it does not bound it.
int RoomBeside(const ControlModel& c, const QFontMetrics& text) {
    const FormModel& form = c.form();
    const ControlModel* holder = form.find(c.container());
    int right =
        holder != nullptr ? toPixels(holder->width()) - kFrameLine : ContentSize(form, 0).width();
    const auto [top, bottom] = RowsOf(c, text);
    for (const auto& other : form.controls()) {
        if (other.get() == &c || other->container() != c.container() || other->poolMember() ||
            other->kind() == ControlKind::Line || other->left() <= c.left()) {
            continue;
        }
        const auto [otherTop, otherBottom] = RowsOf(*other, text);
        if (otherTop < bottom && top < otherBottom) {
            right = std::min(right, toPixels(other->left()));
        }
    }
    return right - toPixels(c.left());
}

}  // namespace

void FitCaption(const ControlModel& c, QWidget& w, QRect& place) {
    const int room = RoomBeside(c, w.fontMetrics());
    place.setWidth(std::max(place.width(), std::min(w.sizeHint().width(), room)));
}

}  // namespace fd::gui
