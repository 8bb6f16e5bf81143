#pragma once

#include <string_view>

// Real menus (HMENU), built item by item from the program's menu tables.
// A handle is an HMENU, opaque here so that framework code can hold it.
namespace native {

using MenuHandle = void*;

MenuHandle CreateMenuBar();
MenuHandle CreatePopupMenu();
// Appends to `menu`: a command item (its text with its "&" mnemonic and,
// after a tab, its shortcut), a separator, or an entry opening `popup`.
void AppendCommand(MenuHandle menu, std::string_view text, unsigned id);
void AppendSeparator(MenuHandle menu);
void AppendPopup(MenuHandle menu, std::string_view text, MenuHandle popup);
// Shows the item at `position` grayed, disabled and checked as the
// MF_GRAYED (1), MF_DISABLED (2) and MF_CHECKED (8) bits of `state` say.
void ShowItemState(MenuHandle menu, int position, unsigned state);
// Destroys a menu bar that no window holds, with all its pop-ups.
void DestroyMenu(MenuHandle menu);

} // namespace native
