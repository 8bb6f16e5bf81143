// The framework's platform on Windows: the running program's name and
// folder, from its module's file name, and the check that a document opens.
#include "framework/Platform.h"

#include "framework/win32/Utf16.h"

#include <windows.h>

#include <cerrno>
#include <string>

namespace {

// The full file name of the running executable; empty when it cannot be
// told. The buffer grows for paths longer than MAX_PATH.
std::wstring ModuleFileName() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

// What errno value a failed open on Windows means for the player's message.
int ErrnoFromWin32(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return EIO;
    }
}

} // namespace

std::string_view ProgramInvocationName() {
    // "tavro" for C:\...\tavro.exe, as the program was started.
    static const std::string name =
        Utf8FromWide(std::filesystem::path(ModuleFileName()).stem().native());
    return name;
}

std::filesystem::path ProgramFolder() {
    const std::wstring program = ModuleFileName();
    return program.empty() ? std::filesystem::path() : std::filesystem::path(program).parent_path();
}

int FileOpenError(const std::filesystem::path& file) {
    // Backup semantics let a folder open too, so that it is told apart from
    // a file that may not be read. Nothing is read, and a pipe without a
    // server fails at once rather than waiting.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ErrnoFromWin32(GetLastError());
    // A pipe or a device answers no file information: it opened, and is no
    // folder.
    BY_HANDLE_FILE_INFORMATION information{};
    const bool isFolder = GetFileInformationByHandle(handle, &information) &&
                          (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    CloseHandle(handle);
    return isFolder ? EISDIR : 0;
}
