#include "framework/Utf8Path.h"

namespace {

std::string FromUtf8Units(const std::u8string& text) {
    return std::string(text.begin(), text.end());
}

} // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    return FromUtf8Units(path.u8string());
}

std::string GenericUtf8FromPath(const std::filesystem::path& path) {
    return FromUtf8Units(path.generic_u8string());
}
