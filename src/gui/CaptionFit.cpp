#include "gui/CaptionFit.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "core/FormModel.h"
#include "gui/QtText.h"

namespace fd::gui {

namespace {

constexpr double kSmallestPoints = 7;

bool SharesRows(const ControlModel& a, const ControlModel& b) {
    return a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
}

// Twips from the control's left edge to the next control to its right on its rows, or to its
// container's edge. A control that starts where this one starts or before it is shown instead
// of it or laid over it by design, so it does not bound it.
int RoomBeside(const ControlModel& c) {
    const FormModel& form = c.form();
    const ControlModel* holder = form.find(c.container());
    int right = holder != nullptr ? holder->width() : form.width();
    for (const auto& other : form.controls()) {
        if (other.get() == &c || other->container() != c.container() || other->poolMember() ||
            other->kind() == ControlKind::Line || other->left() <= c.left() ||
            !SharesRows(c, *other)) {
            continue;
        }
        right = std::min<int>(right, other->left());
    }
    return toPixels(right) - toPixels(c.left());
}

// The window's face first, then a narrower face of the same family, then smaller sizes.
std::vector<QFont> Faces(const QFont& window) {
    std::vector<QFont> faces = {window};
    const QString narrow = QFontInfo(window).family() + QStringLiteral(" Narrow");
    std::vector<QString> families = {QFontInfo(window).family()};
    if (QFontDatabase::hasFamily(narrow)) {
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
    const int room = RoomBeside(c);
    const FontInfo& own = c.font();
    if (own.pointSize <= 0 && !own.bold) {
        // Start again from the window's face: the caption may have changed since it was fitted.
        w.setFont(QFont());
        const QFont window = w.font();
        for (const QFont& face : Faces(window)) {
            w.setFont(face);
            if (w.sizeHint().width() <= room) {
                break;
            }
        }
    }
    place.setWidth(std::max(place.width(), std::min(w.sizeHint().width(), room)));
}

}  // namespace fd::gui
