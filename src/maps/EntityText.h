#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fd {

// What the start of an entity lump says about the world, the lump's first entity.
struct WorldReading {
    // The entity closed: the reading is final.
    bool complete = false;
    // Its "message" key, the map's title; nothing when the world has none or the text is no
    // entity the game could read.
    std::optional<std::string> message;
};

// Reads the first entity of an entity lump's text, { "key" "value" ... }, as the text comes
// in parts, each byte once, so reading on never reads the start again. A NUL ends the text,
// as it ends it for the game.
class WorldReader {
  public:
    // Reads the next part of the text; nothing more is read once the reading is complete.
    void read(std::string_view part);
    const WorldReading& reading() const { return reading_; }

  private:
    enum class Lexing { Blank, Slash, Comment, Quoted, Word };
    enum class Expecting { Open, Key, Value };
    enum class Token { Word, Open, Close };

    // Takes one byte; part and at let a quoted string or comment be skipped to its end at once.
    void take(std::string_view part, size_t& at);
    void startToken(char c);
    void token(Token kind);
    void finish(std::optional<std::string> message);

    Lexing lexing_ = Lexing::Blank;
    Expecting expecting_ = Expecting::Open;
    std::string text_;  // the word or quoted string being read
    bool keyIsMessage_ = false;
    std::optional<std::string> message_;
    WorldReading reading_;
};

// The whole text at once: not complete when it stops before the closing brace, so a caller
// can read on.
WorldReading ReadWorld(std::string_view text);

}  // namespace fd
