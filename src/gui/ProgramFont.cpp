/*
 * Puts the preferred families ahead of the application's current one, which stays last for when
 * none of them is installed.
 */
#include "gui/ProgramFont.h"

#include <QApplication>
#include <QFont>

namespace fd::gui {

void UseProgramFont() {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"), font.family()});
    font.setPointSizeF(8);
    QApplication::setFont(font);
}

}  // namespace fd::gui
