#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A word the user typed, made safe to echo in a one-line message on a
// terminal: in single quotes, its printable UTF-8 kept as it is, and
// everything else written out: \n, \t, \r, \\, \' and \xNN for other control
// characters (an escape sequence's ESC among them) and for bytes that are not
// UTF-8, \u{NNNN} for the C1 controls. So a newline cannot split the message
// and nothing reaches the terminal as a command.
std::string Quoted(std::string_view typed);

// The characters of a UTF-8 text, as a person counts them: each code point
// is one, and so is each byte that is not part of one.
struct Utf8Character {
    std::string_view bytes;
    bool valid; // a UTF-8 code point, not a stray byte
    char32_t codePoint;
};
// The character that starts at `at` (which must be inside `text`).
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at);
std::size_t Utf8Length(std::string_view text);
