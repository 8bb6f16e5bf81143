#include "notation/Quote.h"

#include <cstdio>

namespace {

// The length of the sequence that `lead` starts, the smallest code point it
// may stand for, and the bits the lead byte gives; 0 for a byte that starts none.
struct Lead {
    std::size_t length;
    char32_t smallest;
    char32_t bits;
};

Lead ReadLead(unsigned char lead) {
    if (lead < 0x80)
        return {1, 0, lead};
    if ((lead & 0xE0) == 0xC0)
        return {2, 0x80, lead & 0x1Fu};
    if ((lead & 0xF0) == 0xE0)
        return {3, 0x800, lead & 0x0Fu};
    if ((lead & 0xF8) == 0xF0)
        return {4, 0x10000, lead & 0x07u};
    return {0, 0, 0};
}

std::string Hex(unsigned value, const char* format) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at) {
    const Utf8Character stray{text.substr(at, 1), false, 0};
    const Lead lead = ReadLead(static_cast<unsigned char>(text[at]));
    if (lead.length == 0 || at + lead.length > text.size())
        return stray;
    char32_t codePoint = lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return stray;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    const bool overlong = codePoint < lead.smallest;
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF)
        return stray;
    return {text.substr(at, lead.length), true, codePoint};
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); at += Utf8CharacterAt(text, at).bytes.size())
        ++characters;
    return characters;
}

std::string Quoted(std::string_view typed) {
    std::string quoted = "'";
    for (std::size_t at = 0; at < typed.size();) {
        const Utf8Character character = Utf8CharacterAt(typed, at);
        at += character.bytes.size();
        const char32_t c = character.codePoint;
        if (!character.valid)
            quoted += Hex(static_cast<unsigned char>(character.bytes[0]), "\\x%02X");
        else if (c == '\n')
            quoted += "\\n";
        else if (c == '\t')
            quoted += "\\t";
        else if (c == '\r')
            quoted += "\\r";
        else if (c == '\\' || c == '\'')
            quoted += std::string("\\") + static_cast<char>(c);
        else if (c < 0x20 || c == 0x7F)
            quoted += Hex(c, "\\x%02X");
        else if (c >= 0x80 && c <= 0x9F)
            quoted += Hex(c, "\\u{%04X}");
        else
            quoted += character.bytes;
    }
    return quoted + "'";
}
