#include "framework/win32/NativeMenu.h"

#include "framework/win32/Utf16.h"
#include "framework/win32/WindowsApi.h"

namespace native {

namespace {

HMENU ToMenu(MenuHandle menu) {
    return static_cast<HMENU>(menu);
}

} // namespace

MenuHandle CreateMenuBar() {
    return ::CreateMenu();
}

MenuHandle CreatePopupMenu() {
    return ::CreatePopupMenu();
}

void AppendCommand(MenuHandle menu, std::string_view text, unsigned id) {
    ::AppendMenuW(ToMenu(menu), MF_STRING, id, WideFromUtf8(text).c_str());
}

void AppendSeparator(MenuHandle menu) {
    ::AppendMenuW(ToMenu(menu), MF_SEPARATOR, 0, nullptr);
}

void AppendPopup(MenuHandle menu, std::string_view text, MenuHandle popup) {
    ::AppendMenuW(ToMenu(menu), MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                  WideFromUtf8(text).c_str());
}

void ShowItemState(MenuHandle menu, int position, unsigned state) {
    const UINT item = static_cast<UINT>(position);
    ::EnableMenuItem(ToMenu(menu), item, MF_BYPOSITION | (state & (MF_GRAYED | MF_DISABLED)));
    ::CheckMenuItem(ToMenu(menu), item, MF_BYPOSITION | (state & MF_CHECKED));
}

void DestroyMenu(MenuHandle menu) {
    if (menu != nullptr)
        ::DestroyMenu(ToMenu(menu));
}

} // namespace native
