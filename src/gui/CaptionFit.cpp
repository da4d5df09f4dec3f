#include "gui/CaptionFit.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/FormModel.h"
#include "gui/QtText.h"

namespace fd::gui {

namespace {

constexpr double kSmallestPoints = 7;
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
// caption, or to its container's edge. A control that starts where this one starts or before
// it is shown instead of it or laid over it by design, so it does not bound it.
int RoomBeside(const ControlModel& c, const QFontMetrics& text) {
    const FormModel& form = c.form();
    const ControlModel* holder = form.find(c.container());
    int right = holder != nullptr ? toPixels(holder->width()) - kFrameLine : toPixels(form.width());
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

// Asking the font database is slow and its answer stays the same for a family.
bool HasFamily(const QString& family) {
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd()) {
        return *found;
    }
    return *known.insert(family, QFontDatabase::hasFamily(family));
}

// After the window's face: a narrower face of the same family, then smaller sizes.
std::vector<QFont> SmallerFaces(const QFont& window) {
    std::vector<QFont> faces;
    const QString family = QFontInfo(window).family();
    const QString narrow = family + QStringLiteral(" Narrow");
    std::vector<QString> families = {family};
    if (HasFamily(narrow)) {
        families.insert(families.begin(), narrow);
    }
    for (double points = window.pointSizeF(); points >= kSmallestPoints; points -= 0.5) {
        for (const QString& family : families) {
            QFont face = window;
            face.setFamilies({family});
            face.setPointSizeF(points);
            faces.push_back(face);
        }
    }
    return faces;
}

}  // namespace

void FitCaption(const ControlModel& c, QWidget& w, QRect& place) {
    const FontInfo& own = c.font();
    const bool windowFace = own.pointSize <= 0 && !own.bold;
    if (windowFace) {
        // Start again from the window's face: the caption may have changed since it was fitted.
        w.setFont(QFont());
    }
    const int room = RoomBeside(c, w.fontMetrics());
    if (windowFace && w.sizeHint().width() > room) {
        const QFont window = w.font();
        for (const QFont& face : SmallerFaces(window)) {
            w.setFont(face);
            if (w.sizeHint().width() <= room) {
                break;
            }
        }
    }
    place.setWidth(std::max(place.width(), std::min(w.sizeHint().width(), room)));
}

}  // namespace fd::gui
