#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The program keeps its texts, file names included, in UTF-8. A path made
// straight from a std::string reads it in the platform's narrow encoding,
// which on Windows is the ANSI code page, not UTF-8: a Japanese file name
// would not survive. These make paths from UTF-8 and back on every platform.

std::filesystem::path PathFromUtf8(std::string_view utf8);

// The path in UTF-8, with the platform's own separators.
std::string Utf8FromPath(const std::filesystem::path& path);

// The path in UTF-8, with "/" between its parts on every platform.
std::string GenericUtf8FromPath(const std::filesystem::path& path);
