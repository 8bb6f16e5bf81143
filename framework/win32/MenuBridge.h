#pragma once

#include "framework/Menu.h"
#include "framework/win32/NativeMenu.h"

#include <utility>
#include <vector>

// The link between a frame's menu (CMenu, which holds the states) and the
// real menus Windows shows: the bar and each pop-up made from it, with the
// same texts, mnemonics and shortcut texts.
class MenuBridge {
public:
    // Makes the real menu bar for `bar`; the window that is given it owns it.
    explicit MenuBridge(CMenu& bar);

    native::MenuHandle Bar() const { return m_bar; }
    // The menu that a real menu shows, or nullptr (the window's system menu).
    CMenu* Find(native::MenuHandle handle) const;
    // Writes every item's grayed, disabled and checked state into the real
    // menus.
    void ShowStates() const;

private:
    native::MenuHandle Build(CMenu& menu, native::MenuHandle handle);

    native::MenuHandle m_bar = nullptr;
    std::vector<std::pair<CMenu*, native::MenuHandle>> m_menus;
};
