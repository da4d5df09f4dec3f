#include "maps/EntityText.h"

#include <cstddef>

namespace fd {

namespace {

enum class TokenKind { Word, Open, Close, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;
};

// The game's console tokenizer: blanks and control characters separate, // starts a comment,
// a quoted string runs to the next quote, braces stand alone.
class Tokens {
  public:
    explicit Tokens(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

    // End also when the text stops inside a comment-free quoted string.
    Token next() {
        skipBlanksAndComments();
        if (at_ >= text_.size()) {
            return {};
        }
        const char c = text_[at_];
        if (c == '{' || c == '}') {
            ++at_;
            return {c == '{' ? TokenKind::Open : TokenKind::Close, {}};
        }
        if (c == '"') {
            const size_t close = text_.find('"', at_ + 1);
            if (close == std::string_view::npos) {
                at_ = text_.size();
                return {};
            }
            const std::string_view word = text_.substr(at_ + 1, close - at_ - 1);
            at_ = close + 1;
            return {TokenKind::Word, word};
        }
        const size_t start = at_;
        while (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) > ' ' &&
               text_[at_] != '{' && text_[at_] != '}' && text_[at_] != '"') {
            ++at_;
        }
        return {TokenKind::Word, text_.substr(start, at_ - start)};
    }

  private:
    void skipBlanksAndComments() {
        for (;;) {
            while (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) <= ' ') {
                ++at_;
            }
            if (text_.compare(at_, 2, "//") != 0) {
                return;
            }
            const size_t end = text_.find('\n', at_);
            at_ = end == std::string_view::npos ? text_.size() : end;
        }
    }

    std::string_view text_;
    size_t at_ = 0;
};

WorldReading ReadFirstEntity(std::string_view text) {
    Tokens tokens(text);
    const Token open = tokens.next();
    if (open.kind == TokenKind::End) {
        return {};
    }
    if (open.kind != TokenKind::Open) {
        return {true, std::nullopt};
    }
    std::optional<std::string> message;
    for (;;) {
        const Token key = tokens.next();
        if (key.kind == TokenKind::Close) {
            return {true, message};
        }
        if (key.kind == TokenKind::End) {
            return {};
        }
        const Token value = tokens.next();
        if (value.kind == TokenKind::End) {
            return {};
        }
        if (key.kind != TokenKind::Word || value.kind != TokenKind::Word) {
            return {true, std::nullopt};
        }
        if (key.text == "message") {
            message = std::string(value.text);
        }
    }
}

}  // namespace

WorldReading ReadWorld(std::string_view text) {
    WorldReading reading = ReadFirstEntity(text);
    // Nothing after a NUL counts, so more text cannot finish the entity.
    reading.complete = reading.complete || text.find('\0') != std::string_view::npos;
    return reading;
}

}  // namespace fd
