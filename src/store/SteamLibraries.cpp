#include "store/SteamLibraries.h"

namespace fd {

namespace {

// One piece of the file: a quoted text, or a brace that opens or closes a block.
struct Piece {
    enum Kind { Text, Open, Close, End } kind = End;
    std::string text;
};

// The file's pieces one after another; blanks, line ends and // comments only separate them.
class Pieces {
  public:
    explicit Pieces(std::string_view text) : text_(text) {}

    Piece next() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                return quoted();
            }
            if (c == '{' || c == '}') {
                ++at_;
                return {c == '{' ? Piece::Open : Piece::Close, {}};
            }
            if (text_.substr(at_, 2) == "//") {
                const size_t end = text_.find('\n', at_);
                at_ = end == std::string_view::npos ? text_.size() : end;
                continue;
            }
            ++at_;
        }
        return {};
    }

  private:
    Piece quoted() {
        Piece piece{Piece::Text, {}};
        ++at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            // Steam writes a backslash or a quote inside a text with a backslash before it.
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
                ++at_;
            }
            piece.text += text_[at_++];
        }
        ++at_;
        return piece;
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

std::vector<std::string> SteamLibraryPaths(std::string_view vdf) {
    std::vector<std::string> paths;
    Pieces pieces(vdf);
    // Keys and values alternate inside a block; a key followed by a brace opens one instead.
    for (Piece key = pieces.next(); key.kind != Piece::End && paths.size() < kMostLibraries;
         key = pieces.next()) {
        if (key.kind != Piece::Text) {
            continue;
        }
        const Piece value = pieces.next();
        if (value.kind == Piece::Text && key.text == "path" && !value.text.empty()) {
            paths.push_back(value.text);
        }
    }
    return paths;
}

}  // namespace fd
