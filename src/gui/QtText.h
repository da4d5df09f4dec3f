#pragma once

#include <QString>
#include <string>

namespace fd::gui {

// The program's texts are bytes as the files hold them; Qt's are Unicode. Bytes that are valid
// UTF-8 read as UTF-8, any others as Windows-1252, whose five unassigned bytes stand for the
// control characters of the same number, so every byte string has a text that gives it back.
QString toQt(const std::string& text);

// A text the player edited, in the encoding of the text it was before: Windows-1252 stays so
// unless the edit added a character it cannot hold, and then the text becomes UTF-8.
std::string fromQt(const QString& edited, const std::string& before);

// A text new to the program, such as a chosen file's path, as UTF-8.
std::string fromQt(const QString& text);

// Positions and sizes are twips; 15 twips make a pixel at 96 dpi.
inline int toPixels(int twips) {
    return (twips >= 0 ? twips + 7 : twips - 7) / 15;
}

}  // namespace fd::gui
