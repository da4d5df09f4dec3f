#pragma once

#include <string>
#include <string_view>

namespace fd {

// Trims space characters only; a tab is no blank.
std::string TrimBlanks(std::string_view text);

// The text before the first colon, trimmed; empty when there is no colon.
std::string KeyPart(std::string_view text);
// The same, as a view into the text.
std::string_view KeyView(std::string_view text);
// The text after the first colon, trimmed; the whole text, trimmed, when there is none.
std::string ValuePart(std::string_view text);

// The text after the last separator; the whole text when there is none.
std::string FilePart(std::string_view path, char separator);
// The text up to and including the last separator; empty when there is none.
std::string DirPart(std::string_view path, char separator);
// Joins a folder and a name with one separator: none is added when the folder already ends
// with one (a drive root such as C:\ or /). An empty folder is the current one: the name alone.
std::string JoinPath(std::string_view folder, std::string_view name, char separator);

// A path that names its place from a root: /games/quake, C:\Games\Quake (Windows style).
bool IsFullPath(std::string_view path, char separator);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Position of the first occurrence of needle, letter case ignored; npos when absent.
size_t FindIgnoreCase(std::string_view haystack, std::string_view needle);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// "None" or empty: nothing chosen.
bool IsNoneOrEmpty(std::string_view text);

// Drops the last n characters; a shorter text becomes empty.
std::string DropLast(std::string_view text, size_t n);

// Whether a text holds a CR or an LF.
bool HoldsLineBreak(std::string_view text);
// The text as one line of a file: every CR and LF becomes a blank, so no text can move the
// lines after it.
std::string OneLine(std::string_view text);

}  // namespace fd
