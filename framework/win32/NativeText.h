#pragma once

#include <string>
#include <string_view>

// The program's texts are UTF-8; every Win32 call takes UTF-16.
namespace native {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

} // namespace native
