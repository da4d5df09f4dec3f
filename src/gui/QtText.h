#pragma once

#include <QString>
#include <string>

namespace fd::gui {

// The program's texts are bytes in the locale's 8-bit encoding; Qt's are Unicode.
inline QString toQt(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQt(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

// Positions and sizes are twips; 15 twips make a pixel at 96 dpi.
inline int toPixels(int twips) {
    return (twips >= 0 ? twips + 7 : twips - 7) / 15;
}

}  // namespace fd::gui
