#include "ProgramIcon.h"

#include <QDir>

namespace fd {

QIcon ProgramIcon() {
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& size : sizes.entryList(QDir::Dirs))
        icon.addFile(
            sizes.filePath(size + QStringLiteral("/apps/io.github.fragdeck.Fragdeck.png")));
    return icon;
}

}  // namespace fd
