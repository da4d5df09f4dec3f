#include "gui/QtPictures.h"

#include <QImageReader>

#include "gui/QtText.h"

namespace fd::gui {

bool QtPictures::canLoad(const std::string& path) {
    return !path.empty() && QImageReader(toQt(path)).canRead();
}

}  // namespace fd::gui
