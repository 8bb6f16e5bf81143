// What the framework asks of Windows itself: the running program's name and
// folder, whether a document opens, and the texts at the Win32 border.
#include "framework/Platform.h"
#include "framework/Utf8Path.h"
#include "framework/win32/Utf16.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed afterwards; its name is not ASCII,
// as a Japanese player's folders are not.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : m_path(fs::temp_directory_path() / PathFromUtf8("tavro_テスト_" + name + "_" +
                                                          std::to_string(GetCurrentProcessId()))) {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }
    fs::path Write(const std::string& name) const {
        const fs::path file = m_path / PathFromUtf8(name);
        std::ofstream(file) << "not a game at all";
        return file;
    }

private:
    fs::path m_path;
};

TEST(Win32Platform, TheProgramKnowsItsNameAndFolder) {
    EXPECT_EQ(ProgramInvocationName(), "tavro_win32_tests");
    const fs::path folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute()) << Utf8FromPath(folder);
    EXPECT_TRUE(fs::is_regular_file(folder / "tavro_win32_tests.exe")) << Utf8FromPath(folder);
}

TEST(Win32Platform, FileOpenErrorTellsWhyADocumentDoesNotOpen) {
    const ScratchFolder root("open");
    const fs::path game = root.Write("game.tavro");
    const fs::path japanese = root.Write("対局 一.tavro");
    fs::create_directories(root.Path() / "folder");
    struct Case {
        fs::path file;
        int error;
    };
    const Case cases[] = {
        {game, 0},
        {japanese, 0},
        {root.Path() / "missing.tavro", ENOENT},
        {root.Path() / "no folder" / "game.tavro", ENOENT},
        {root.Path() / "folder", EISDIR},
        {root.Path(), EISDIR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileOpenError(c.file), c.error) << Utf8FromPath(c.file);
}

TEST(Win32Platform, AFileAnotherProgramHoldsExclusivelyCannotBeRead) {
    const ScratchFolder root("held");
    const fs::path game = root.Write("held.tavro");
    const HANDLE held = CreateFileW(game.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FileOpenError(game), EACCES);
    CloseHandle(held);
    EXPECT_EQ(FileOpenError(game), 0);
}

TEST(Win32Text, Utf8AndUtf16TurnIntoEachOtherWhole) {
    struct Case {
        const char* utf8;
        const wchar_t* utf16;
    };
    const Case cases[] = {
        {"", L""},
        {"Tavro", L"Tavro"},
        {"くろ、エー、いち", L"くろ、エー、いち"},
        {"𝄞 outside the BMP", L"\U0001D11E outside the BMP"},
        {"a\0b", L"a"}, // a C string ends at its terminator
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WideFromUtf8(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf8FromWide(c.utf16), c.utf8) << c.utf8;
    }
    // Text with an embedded NUL keeps it: lengths are counted, not searched.
    EXPECT_EQ(WideFromUtf8(std::string_view("a\0b", 3)), std::wstring(L"a\0b", 3));
    // What is not UTF-8 becomes U+FFFD; the rest of the text stays.
    EXPECT_EQ(WideFromUtf8("x\xFFy"), L"x\uFFFDy");
}

} // namespace
