#pragma once

#include "framework/Profile.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

// Profile settings in the registry, where Qt's settings keep them on
// Windows: HKEY_CURRENT_USER\Software\ORGANISATION\APPLICATION\SECTION, one
// string value (REG_SZ) per entry. A text beginning with '@' is kept with
// the '@' doubled, as Qt escapes it; a number kept as REG_DWORD or REG_QWORD
// reads as its digits. What is written or removed is held until Flush puts
// it into the registry; until then Read answers it. A key that cannot be
// read reads as empty.
class RegistryProfile : public ProfileStore {
public:
    RegistryProfile(std::string_view organisation, std::string_view application);

    std::optional<std::string> Read(std::string_view section, std::string_view entry) override;
    void Write(std::string_view section, std::string_view entry, std::string_view value) override;
    void Remove(std::string_view section, std::string_view entry) override;
    bool Flush(std::string& problem) override;

    // "Software\ORGANISATION\APPLICATION", under HKEY_CURRENT_USER.
    const std::string& KeyPath() const { return m_keyPath; }

private:
    using Entry = std::pair<std::string, std::string>; // section, entry
    std::string m_keyPath;
    std::map<Entry, std::optional<std::string>> m_pending; // nullopt: to be removed
};
