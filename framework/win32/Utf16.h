#pragma once

#include <string>
#include <string_view>

// The program's texts are UTF-8; every Win32 call takes UTF-16. These
// convert at that border. A sequence that is not valid in its encoding
// becomes U+FFFD, as the system's own conversion makes it, rather than
// losing the rest of the text.

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
