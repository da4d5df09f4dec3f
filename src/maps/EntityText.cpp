#include "maps/EntityText.h"

#include <algorithm>
#include <cstddef>

namespace fd {

namespace {

// The game's console tokenizer: blanks and control characters separate, // starts a comment,
// a quoted string runs to the next quote, braces stand alone.
bool IsWordByte(char c) {
    return static_cast<unsigned char>(c) > ' ' && c != '{' && c != '}' && c != '"';
}

// A NUL is no blank: it ends the text.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ' && c != '\0';
}

// Where a run of text that ends at stop (a quote, a line end) ends: at stop, at a NUL, or at
// the end of the part.
size_t RunEnd(std::string_view part, size_t at, char stop) {
    const size_t end = std::min(part.find(stop, at), part.size());
    const size_t nul = part.substr(at, end - at).find('\0');
    return nul == std::string_view::npos ? end : at + nul;
}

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
            const size_t end = RunEnd(part, at, '"');
            text_.append(part.substr(at, end - at));
            at = end;
            if (at < part.size() && part[at] == '"') {
                ++at;
                lexing_ = Lexing::Blank;
                token(Token::Word);
            }
            return;
        }
        case Lexing::Comment: {
            at = RunEnd(part, at, '\n');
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
        case Lexing::Word: {
            const size_t start = at;
            while (at < part.size() && IsWordByte(part[at])) {
                ++at;
            }
            text_.append(part.substr(start, at - start));
            // The byte that ended the word is read again as the start of what follows.
            if (at < part.size()) {
                lexing_ = Lexing::Blank;
                token(Token::Word);
            }
            return;
        }
        case Lexing::Blank:
            while (at < part.size() && IsBlank(part[at])) {
                ++at;
            }
            if (at < part.size() && part[at] != '\0') {
                startToken(part[at++]);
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
