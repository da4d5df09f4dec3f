/*
 * Gives each reason for refusing a reply a short English phrase, without a capital or full stop,
 * so that it can stand inside a longer message.
 */
#include "servers/Refusal.h"

namespace fd {

// The texts are string literals: they last as long as the program, and the caller must not free
// them.
const char* RefusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::None:
            // An empty text, not a null pointer, so the result can be printed or joined without a
            // check.
            return "";
        case Refusal::TooLong:
            // The limit is written out in the words, so it must be changed here by hand if it
            // changes elsewhere.
            return "a reply over 5600 bytes";
        case Refusal::CutShort:
            return "a reply cut short";
        case Refusal::WrongHeader:
            return "a wrong header";
        case Refusal::WrongLength:
            return "a wrong length field";
        case Refusal::MissingNul:
            return "a text without its end";
        case Refusal::TextTooLong:
            return "a text over 256 bytes";
        case Refusal::ExtraBytes:
            return "bytes after the end of the reply";
        case Refusal::OddInfoString:
            return "a key without a value";
        case Refusal::EmptyKey:
            return "an empty key";
        case Refusal::RepeatedKey:
            return "a key given twice";
        case Refusal::LineBreakInInfo:
            return "a line break inside the server's information";
        case Refusal::NulInText:
            return "a NUL byte in a text reply";
        case Refusal::MissingField:
            return "a field missing";
        case Refusal::NotANumber:
            return "a number that is no number";
        case Refusal::CountOutOfRange:
            return "a count out of range";
        case Refusal::NoMaxPlayers:
            return "max players 0";
        case Refusal::BrokenPlayerLine:
            return "a broken player line";
        case Refusal::NotStatusReply:
            return "a message, not a status reply";
        case Refusal::UnknownReply:
            return "not a reply to a query";
    }
    // Reached only by a value outside the cases above. With no default in the switch, compilers
    // can warn when a new reason has no text.
    return "";
}

}  // namespace fd
