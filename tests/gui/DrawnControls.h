#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "gui/FormWindow.h"

namespace fd::test {

// What one control of a window draws, in its window's client coordinates: the box and the
// letters of a check box or option button, the letters of a label (from the top of the
// capitals), the etched lines and the caption of a frame, the whole of any other control. A
// caption's needed and available widths tell whether it shows whole.
struct Drawn {
    const ControlModel* control;
    std::vector<QRect> parts;
    QString caption;
    int needed = 0;
    int available = 0;

    QRect bounds() const;
    bool overlaps(const Drawn& other) const;
};

// Every control of the window that is on screen in its present state. The plug-in pool's
// members are the plug-in's to place: they are left out, or they alone are taken.
enum class PoolMembers { LeftOut, Alone };
std::vector<Drawn> DrawnControls(const gui::FormWindow& window,
                                 PoolMembers pool = PoolMembers::LeftOut);

// The control's name with its form, place and caption, for a failure message.
std::string Describe(const Drawn& drawn);

}  // namespace fd::test
