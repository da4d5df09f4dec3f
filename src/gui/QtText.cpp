/*
 * Converts between the program's byte strings and Qt's Unicode text, choosing the encoding by
 * whether the bytes are valid UTF-8. toQt tries UTF-8 first and falls back to Windows-1252, which
 * cannot fail because every byte maps to a character. fromQt with the earlier bytes puts the same
 * test to them, so an edited text goes back in the encoding toQt read it from.
 */
#include "gui/QtText.h"

#include <QStringDecoder>
#include <array>
#include <optional>

namespace fd::gui {

namespace {

// Windows-1252 from 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::optional<QString> FromUtf8(const std::string& text) {
    // An initial byte-order mark is a character like any other, and a sequence cut short at
    // the end is no UTF-8: both must come back as they were.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return decoded;
}

QString FromWindows1252(const std::string& text) {
    QString decoded;
    decoded.reserve(qsizetype(text.size()));
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F is negative and would miss the range below. Byte
        // 0x93, for example, takes entry 0x13 and becomes U+201C.
        const auto byte = static_cast<unsigned char>(c);
        decoded.append(byte >= 0x80 && byte < 0xA0 ? QChar(kHighControls[byte - 0x80])
                                                   : QChar(char16_t(byte)));
    }
    return decoded;
}

std::optional<char> ToWindows1252(QChar c) {
    const char16_t code = c.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    // The table read backwards: U+20AC is entry 0 and gives 0x80. Of the codes 0x80 to 0x9F only
    // those the table holds, such as 0x81, are found.
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::optional<std::string> ToWindows1252(const QString& text) {
    std::string encoded;
    encoded.reserve(size_t(text.size()));
    for (const QChar c : text) {
        const std::optional<char> byte = ToWindows1252(c);
        if (!byte) {
            // One character without a byte fails the whole text, so a result never mixes two
            // encodings.
            return std::nullopt;
        }
        encoded += *byte;
    }
    return encoded;
}

}  // namespace

QString toQt(const std::string& text) {
    if (std::optional<QString> utf8 = FromUtf8(text)) {
        return *utf8;
    }
    return FromWindows1252(text);
}

std::string fromQt(const QString& edited, const std::string& before) {
    // Empty and plain ASCII texts count as UTF-8, so an accent added to one is stored as UTF-8.
    if (!FromUtf8(before)) {
        if (std::optional<std::string> windows = ToWindows1252(edited)) {
            return *windows;
        }
    }
    return fromQt(edited);
}

std::string fromQt(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace fd::gui
