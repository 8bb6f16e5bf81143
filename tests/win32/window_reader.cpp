// window_reader FILE: writes into FILE what Windows shows of the running
// Tavro window, for the session tests: the board's place on the screen, then
// the menu bar, one item a line (its path of positions, its id, its state
// words and its text in UTF-8, tab-separated):
//   board LEFT TOP WIDTH HEIGHT
//   box CAPTION                (each message box or dialog open)
//   1.0  500  grayed  上げる\tCtrl+U(&U)
// It must run on the window's desktop (Wine: explorer /desktop=NAME), which
// gives a program no console, hence the file. Wine 8 does not let a process
// read another's menus, so there only the board's line comes; the menus'
// states are read in-process by tavro_win32_window_tests.
// With no Tavro window open, the file says "no window" and the exit status
// is 1; it is 2 when FILE cannot be written.
#include "framework/win32/Utf16.h"
#include "framework/win32/WindowsApi.h"

#include <cstdio>
#include <string>

namespace {

void PrintMenu(std::FILE* out, HMENU menu, const std::string& path) {
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = static_cast<UINT>(std::size(text));
        if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info))
            continue;
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
        const std::string itemPath =
            path.empty() ? std::to_string(position) : path + "." + std::to_string(position);
        std::string words;
        if ((info.fType & MFT_SEPARATOR) != 0)
            words = "separator";
        else
            words = std::string((state & MF_GRAYED) != 0 ? "grayed" : "enabled") +
                    ((state & MF_CHECKED) != 0 ? ",checked" : "");
        std::string shown = Utf8FromWide(text);
        if (const auto tab = shown.find('\t'); tab != std::string::npos)
            shown.replace(tab, 1, "\\t");
        std::fprintf(out, "%s\t%u\t%s\t%s\n", itemPath.c_str(),
                     info.hSubMenu != nullptr ? 0 : info.wID, words.c_str(), shown.c_str());
        if (info.hSubMenu != nullptr)
            PrintMenu(out, info.hSubMenu, itemPath);
    }
}

// Writes a line for each visible dialog window (message boxes included).
void PrintBoxes(std::FILE* out) {
    ::EnumWindows(
        [](HWND window, LPARAM file) -> BOOL {
            wchar_t className[64] = {};
            ::GetClassNameW(window, className, static_cast<int>(std::size(className)));
            if (std::wstring(className) != L"#32770" || !::IsWindowVisible(window))
                return TRUE;
            wchar_t caption[256] = {};
            ::GetWindowTextW(window, caption, static_cast<int>(std::size(caption)));
            std::fprintf(reinterpret_cast<std::FILE*>(file), "box %s\n",
                         Utf8FromWide(caption).c_str());
            return TRUE;
        },
        reinterpret_cast<LPARAM>(out));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: window_reader FILE\n", stderr);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr)
        return 2;
    const HWND frame = ::FindWindowW(L"TavroFrame", nullptr);
    if (frame == nullptr) {
        std::fputs("no window\n", out);
        std::fclose(out);
        return 1;
    }
    const HWND board = ::GetWindow(frame, GW_CHILD);
    RECT client{};
    ::GetClientRect(board, &client);
    POINT origin{0, 0};
    ::ClientToScreen(board, &origin);
    std::fprintf(out, "board %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    PrintBoxes(out);
    if (const HMENU bar = ::GetMenu(frame))
        PrintMenu(out, bar, "");
    return std::fclose(out) == 0 ? 0 : 2;
}
