#include "tests/win32/MenuProbe.h"

#include "framework/win32/Utf16.h"
#include "framework/win32/WindowsApi.h"

#include <chrono>

namespace menu_probe {

namespace {

HWND Window(void* window) {
    return static_cast<HWND>(window);
}

HMENU MenuAt(void* window, const std::vector<int>& path) {
    HMENU menu = ::GetMenu(Window(window));
    for (int position : path) {
        if (menu == nullptr)
            return nullptr;
        menu = ::GetSubMenu(menu, position);
    }
    return menu;
}

ShownItem ItemAt(HMENU menu, int position) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = text;
    info.cch = static_cast<UINT>(std::size(text));
    ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    ShownItem item;
    item.text = Utf8FromWide(text);
    item.separator = (info.fType & MFT_SEPARATOR) != 0;
    item.popup = info.hSubMenu != nullptr;
    item.id = item.popup || item.separator ? 0 : info.wID;
    item.grayed = (state & MF_GRAYED) != 0;
    item.checked = (state & MF_CHECKED) != 0;
    return item;
}

} // namespace

std::vector<ShownItem> ShownItems(void* window, const std::vector<int>& path) {
    std::vector<ShownItem> items;
    const HMENU menu = MenuAt(window, path);
    if (menu == nullptr)
        return items;
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position)
        items.push_back(ItemAt(menu, position));
    return items;
}

void SelectBarTitle(void* window, unsigned position) {
    ::SendMessageW(Window(window), WM_MENUSELECT, MAKEWPARAM(position, MF_POPUP | MF_HILITE),
                   reinterpret_cast<LPARAM>(::GetMenu(Window(window))));
}

void SelectSystemMenuItem(void* window, unsigned id) {
    ::SendMessageW(Window(window), WM_MENUSELECT, MAKEWPARAM(id, MF_HILITE | MF_SYSMENU),
                   reinterpret_cast<LPARAM>(::GetSystemMenu(Window(window), FALSE)));
}

void CloseMenus(void* window) {
    ::SendMessageW(Window(window), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

void ChooseCommand(void* window, unsigned id) {
    ::SendMessageW(Window(window), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void SendClose(void* window) {
    ::SendMessageW(Window(window), WM_CLOSE, 0, 0);
}

bool WindowExists(void* window) {
    return ::IsWindow(Window(window)) != FALSE;
}

void QueueKey(void* window, unsigned virtualKey) {
    ::PostMessageW(::GetWindow(Window(window), GW_CHILD), WM_KEYDOWN, virtualKey, 1);
}

void QueueBoardClick(void* window, int x, int y) {
    ::PostMessageW(::GetWindow(Window(window), GW_CHILD), WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM(x, y));
}

int TakeQueuedInput() {
    int taken = 0;
    MSG message;
    // The board's own message for a modifier it holds back is WM_APP + 1.
    for (const UINT kind : {UINT{WM_KEYDOWN}, UINT{WM_LBUTTONDOWN}, UINT{WM_APP + 1}}) {
        while (::PeekMessageW(&message, nullptr, kind, kind, PM_REMOVE))
            ++taken;
    }
    return taken;
}

void HandleWaitingMessages(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    MSG message;
    while (std::chrono::steady_clock::now() < end &&
           ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

} // namespace menu_probe
