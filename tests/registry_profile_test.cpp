// The profile settings in the registry, where Qt's settings keep them on
// Windows, read and written under Wine's own registry.
#include "framework/win32/RegistryProfile.h"
#include "framework/win32/Utf16.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

namespace {

// An organisation of the test's own under HKEY_CURRENT_USER\Software,
// removed with everything below it afterwards.
class RegistrySettings : public ::testing::Test {
protected:
    const std::string organisation = "TavroTest" + std::to_string(GetCurrentProcessId());
    const std::string application = "Tavro";

    ~RegistrySettings() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, WideFromUtf8("Software\\" + organisation).c_str());
    }

    RegistryProfile Open() const { return RegistryProfile(organisation, application); }

    std::wstring SectionKey(const std::string& section) const {
        return WideFromUtf8("Software\\" + organisation + "\\" + application + "\\" + section);
    }

    // The value as the registry holds it: its type and its text, or nothing.
    std::optional<std::pair<DWORD, std::wstring>> Kept(const std::string& section,
                                                       const std::string& entry) const {
        wchar_t text[256] = {};
        DWORD size = sizeof text;
        DWORD type = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(),
                         WideFromUtf8(entry).c_str(), RRF_RT_ANY, &type, text,
                         &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::pair(type, std::wstring(text));
    }

    void Keep(const std::string& section, const std::string& entry, DWORD type, const void* data,
              DWORD size) const {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(),
                                  WideFromUtf8(entry).c_str(), type, data, size),
                  ERROR_SUCCESS);
    }

    static bool Flushed(RegistryProfile& profile) {
        std::string problem;
        const bool flushed = profile.Flush(problem);
        EXPECT_EQ(problem, "");
        return flushed;
    }
};

// Each entry a string value named after it, in its section's key, as Qt's
// settings write a QString: the next start reads what this one wrote.
TEST_F(RegistrySettings, WhatIsFlushedIsKeptAsQtKeepsItAndReadAtTheNextStart) {
    struct Case {
        const char* section;
        const char* entry;
        const char* value;
        const wchar_t* kept;
    };
    const Case cases[] = {
        {"Settings", "Level", "3", L"3"},
        {"Speech", "Detailed", "true", L"true"},
        {"Recent File List", "File1", "C:\\対局\\一局目.tavro", L"C:\\対局\\一局目.tavro"},
        {"Settings", "Empty", "", L""},
        // '@' begins Qt's descriptions of what is not a text: a text that
        // begins with it is kept with it doubled.
        {"Settings", "At", "@home", L"@@home"},
    };
    {
        RegistryProfile profile = Open();
        for (const Case& c : cases)
            profile.Write(c.section, c.entry, c.value);
        ASSERT_TRUE(Flushed(profile));
    }
    RegistryProfile next = Open();
    for (const Case& c : cases) {
        EXPECT_EQ(Kept(c.section, c.entry), std::pair(DWORD{REG_SZ}, std::wstring(c.kept)))
            << c.entry;
        EXPECT_EQ(next.Read(c.section, c.entry), c.value) << c.entry;
    }
    EXPECT_EQ(next.KeyPath(), "Software\\" + organisation + "\\Tavro");
}

// The program reads what it wrote at once; the registry holds it from the
// flush on, and a removal likewise.
TEST_F(RegistrySettings, WritesAndRemovalsReachTheRegistryAtTheFlush) {
    RegistryProfile profile = Open();
    profile.Write("Settings", "Level", "2");
    EXPECT_EQ(profile.Read("Settings", "Level"), "2");
    EXPECT_EQ(Kept("Settings", "Level"), std::nullopt);
    ASSERT_TRUE(Flushed(profile));
    EXPECT_EQ(Kept("Settings", "Level"), std::pair(DWORD{REG_SZ}, std::wstring(L"2")));

    profile.Remove("Settings", "Level");
    profile.Remove("Settings", "NeverWritten");
    EXPECT_EQ(profile.Read("Settings", "Level"), std::nullopt);
    EXPECT_TRUE(Kept("Settings", "Level").has_value());
    ASSERT_TRUE(Flushed(profile));
    EXPECT_EQ(Kept("Settings", "Level"), std::nullopt);
    EXPECT_EQ(Open().Read("Settings", "Level"), std::nullopt);
}

// Values another program (or Qt itself, for numbers) kept: a number reads
// as its digits, what Qt describes with '@' or keeps in binary as nothing.
TEST_F(RegistrySettings, ValuesOfOtherKindsReadAsQtWouldHandThemOver) {
    const DWORD number = 4;
    const std::uint64_t big = 5000000000;
    const wchar_t described[] = L"@Variant(\\0\\0\\0\\x7f)";
    const wchar_t expandable[] = L"%TEMP%\\x";
    const BYTE binary[] = {1, 2, 3};
    Keep("Settings", "Dword", REG_DWORD, &number, sizeof number);
    Keep("Settings", "Qword", REG_QWORD, &big, sizeof big);
    Keep("Settings", "Described", REG_SZ, described, sizeof described);
    Keep("Settings", "Expandable", REG_EXPAND_SZ, expandable, sizeof expandable);
    Keep("Settings", "Binary", REG_BINARY, binary, sizeof binary);

    RegistryProfile profile = Open();
    EXPECT_EQ(profile.Read("Settings", "Dword"), "4");
    EXPECT_EQ(profile.Read("Settings", "Qword"), "5000000000");
    EXPECT_EQ(profile.Read("Settings", "Described"), std::nullopt);
    EXPECT_EQ(profile.Read("Settings", "Expandable"), "%TEMP%\\x");
    EXPECT_EQ(profile.Read("Settings", "Binary"), std::nullopt);
    EXPECT_EQ(profile.Read("Settings", "Missing"), std::nullopt);
    EXPECT_EQ(profile.Read("No Such Section", "Level"), std::nullopt);
}

// A write the registry refuses (a key name longer than the registry takes)
// is reported by the flush, naming the key; the program still reads what
// it wrote, and the other entries reach the registry.
TEST_F(RegistrySettings, AFlushTheRegistryRefusesSaysWhereAndKeepsTheValue) {
    const std::string tooLong(300, 's');
    RegistryProfile profile = Open();
    profile.Write(tooLong, "Entry", "kept in memory");
    profile.Write("Settings", "Level", "1");
    std::string problem;
    EXPECT_FALSE(profile.Flush(problem));
    EXPECT_EQ(problem.rfind("cannot write HKEY_CURRENT_USER\\Software\\" + organisation +
                                "\\Tavro\\" + tooLong + "\\Entry: ",
                            0),
              0u)
        << problem;
    EXPECT_EQ(profile.Read(tooLong, "Entry"), "kept in memory");
    EXPECT_EQ(Kept("Settings", "Level"), std::pair(DWORD{REG_SZ}, std::wstring(L"1")));
}

// The recent-file list through the registry, as the program keeps it.
TEST_F(RegistrySettings, TheRecentFileListSurvivesTheRegistry) {
    CRecentFileList written(4);
    written.Add("C:\\対局\\一局目.tavro");
    written.Add("C:\\games\\second.tavro");
    {
        RegistryProfile profile = Open();
        written.WriteList(profile);
        ASSERT_TRUE(Flushed(profile));
    }
    RegistryProfile profile = Open();
    CRecentFileList read(4);
    read.ReadList(profile);
    EXPECT_EQ(read.Entries(), written.Entries());
}

} // namespace
