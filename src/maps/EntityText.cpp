#include "maps/EntityText.h"

#include <cstddef>

namespace fd {

namespace {

// The game's console tokenizer: blanks and control characters separate, // starts a comment,
// a quoted string runs to the next quote, braces stand alone.
bool IsWordByte(char c) {
    return static_cast<unsigned char>(c) > ' ' && c != '{' && c != '}' && c != '"';
}

constexpr std::string_view kQuoteOrNul("\"\0", 2);
constexpr std::string_view kLineEndOrNul("\n\0", 2);

}  // namespace

void WorldReader::read(std::string_view part) {
    for (size_t at = 0; at < part.size() && !reading_.complete;) {
        take(part, at);
    }
}

void WorldReader::take(std::string_view part, size_t& at) {
    const char c = part[at];
    // Nothing after a NUL counts, so more text cannot finish the entity.
    if (c == '\0') {
        finish(std::nullopt);
        return;
    }
    switch (lexing_) {
        case Lexing::Quoted: {
            const size_t end = part.find_first_of(kQuoteOrNul, at);
            text_.append(part.substr(at, end - at));
            at = end == std::string_view::npos ? part.size() : end;
            if (at < part.size() && part[at] == '"') {
                ++at;
                lexing_ = Lexing::Blank;
                token(Token::Word);
            }
            return;
        }
        case Lexing::Comment: {
            const size_t end = part.find_first_of(kLineEndOrNul, at);
            at = end == std::string_view::npos ? part.size() : end;
            if (at < part.size() && part[at] == '\n') {
                ++at;
                lexing_ = Lexing::Blank;
            }
            return;
        }
        case Lexing::Slash:
            if (c == '/') {
                ++at;
                lexing_ = Lexing::Comment;
                return;
            }
            // A lone slash begins a word.
            text_ = "/";
            lexing_ = Lexing::Word;
            [[fallthrough]];
        case Lexing::Word:
            if (IsWordByte(c)) {
                text_ += c;
                ++at;
            } else {
                // The byte that ended the word is read again as the start of what follows.
                lexing_ = Lexing::Blank;
                token(Token::Word);
            }
            return;
        case Lexing::Blank:
            ++at;
            if (static_cast<unsigned char>(c) > ' ') {
                startToken(c);
            }
            return;
    }
}

void WorldReader::startToken(char c) {
    switch (c) {
        case '{':
            token(Token::Open);
            return;
        case '}':
            token(Token::Close);
            return;
        case '"':
            text_.clear();
            lexing_ = Lexing::Quoted;
            return;
        case '/':
            lexing_ = Lexing::Slash;
            return;
        default:
            text_.assign(1, c);
            lexing_ = Lexing::Word;
    }
}

void WorldReader::token(Token kind) {
    switch (expecting_) {
        case Expecting::Open:
            if (kind != Token::Open) {
                finish(std::nullopt);
                return;
            }
            expecting_ = Expecting::Key;
            return;
        case Expecting::Key:
            if (kind == Token::Close) {
                finish(std::move(message_));
            } else if (kind == Token::Word) {
                keyIsMessage_ = text_ == "message";
                expecting_ = Expecting::Value;
            } else {
                finish(std::nullopt);
            }
            return;
        case Expecting::Value:
            if (kind != Token::Word) {
                finish(std::nullopt);
                return;
            }
            if (keyIsMessage_) {
                message_ = text_;
            }
            expecting_ = Expecting::Key;
            return;
    }
}

void WorldReader::finish(std::optional<std::string> message) {
    reading_.complete = true;
    reading_.message = std::move(message);
}

WorldReading ReadWorld(std::string_view text) {
    WorldReader reader;
    reader.read(text);
    return reader.reading();
}

}  // namespace fd
