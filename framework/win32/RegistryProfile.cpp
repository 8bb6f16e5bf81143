#include "framework/win32/RegistryProfile.h"

#include "framework/win32/Utf16.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Qt keeps a text beginning with '@' as "@@...", since '@' begins its
// descriptions of values that are not texts.
std::string Escaped(std::string_view value) {
    std::string kept = value.starts_with('@') ? "@" : "";
    kept += value;
    return kept;
}

std::optional<std::string> Unescaped(std::string value) {
    if (value.starts_with("@@"))
        return value.substr(1);
    if (value.starts_with("@"))
        return std::nullopt; // a value Qt described, not a text
    return value;
}

// The subkey of a section: KEY\SECTION.
std::wstring SectionKey(const std::string& keyPath, std::string_view section) {
    return WideFromUtf8(keyPath + "\\" + std::string(section));
}

// The system's sentence for a Win32 error code, in English where it can.
std::string ErrorText(LSTATUS status) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(status), MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.'))
        text.pop_back();
    return text.empty() ? "error " + std::to_string(status) : Utf8FromWide(text);
}

// The value as a text, as Qt reads it: a string as it is, a number as its
// digits; nothing for other kinds or when it is missing.
std::optional<std::string> ReadValue(const std::wstring& key, const std::wstring& name) {
    DWORD type = 0;
    DWORD size = 0;
    const DWORD kinds =
        RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_RT_REG_DWORD | RRF_RT_REG_QWORD | RRF_NOEXPAND;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), kinds, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::vector<std::uint8_t> data(size + sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), kinds, &type, data.data(),
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (type == REG_DWORD) {
        DWORD number = 0;
        std::memcpy(&number, data.data(), sizeof number);
        return std::to_string(number);
    }
    if (type == REG_QWORD) {
        std::uint64_t number = 0;
        std::memcpy(&number, data.data(), sizeof number);
        return std::to_string(number);
    }
    // RegGetValueW ends a string with its terminator, counted in `size`.
    std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return Utf8FromWide(text);
}

LSTATUS WriteValue(const std::wstring& key, const std::wstring& name, const std::string& value) {
    const std::wstring text = WideFromUtf8(value);
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), REG_SZ, text.c_str(),
                           bytes);
}

LSTATUS RemoveValue(const std::wstring& key, const std::wstring& name) {
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str());
    // Already gone is removed.
    return status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND ? ERROR_SUCCESS
                                                                            : status;
}

} // namespace

RegistryProfile::RegistryProfile(std::string_view organisation, std::string_view application)
    : m_keyPath("Software\\" + std::string(organisation) + "\\" + std::string(application)) {}

std::optional<std::string> RegistryProfile::Read(std::string_view section, std::string_view entry) {
    const auto pending = m_pending.find(Entry(section, entry));
    if (pending != m_pending.end())
        return pending->second;
    const std::optional<std::string> kept =
        ReadValue(SectionKey(m_keyPath, section), WideFromUtf8(entry));
    return kept ? Unescaped(*kept) : std::nullopt;
}

void RegistryProfile::Write(std::string_view section, std::string_view entry,
                            std::string_view value) {
    m_pending[Entry(section, entry)] = std::string(value);
}

void RegistryProfile::Remove(std::string_view section, std::string_view entry) {
    m_pending[Entry(section, entry)] = std::nullopt;
}

// What could not be put into the registry stays held, so that the program
// still reads what it wrote, and a later flush tries it again.
bool RegistryProfile::Flush(std::string& problem) {
    problem.clear();
    for (auto held = m_pending.begin(); held != m_pending.end();) {
        const auto& [place, value] = *held;
        const std::wstring key = SectionKey(m_keyPath, place.first);
        const std::wstring name = WideFromUtf8(place.second);
        const LSTATUS status =
            value ? WriteValue(key, name, Escaped(*value)) : RemoveValue(key, name);
        if (status == ERROR_SUCCESS) {
            held = m_pending.erase(held);
            continue;
        }
        if (problem.empty()) {
            problem = "cannot write HKEY_CURRENT_USER\\" + m_keyPath + "\\" + place.first + "\\" +
                      place.second + ": " + ErrorText(status);
        }
        ++held;
    }
    return problem.empty();
}
