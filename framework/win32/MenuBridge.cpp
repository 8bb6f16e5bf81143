#include "framework/win32/MenuBridge.h"

MenuBridge::MenuBridge(CMenu& bar) {
    m_bar = Build(bar, native::CreateMenuBar());
}

native::MenuHandle MenuBridge::Build(CMenu& menu, native::MenuHandle handle) {
    m_menus.emplace_back(&menu, handle);
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        const CMenu::Item& item = menu.ItemAt(position);
        switch (item.kind) {
        case MenuTemplateItem::Separator:
            native::AppendSeparator(handle);
            break;
        case MenuTemplateItem::Popup:
            native::AppendPopup(handle, item.text, Build(*item.popup, native::CreatePopupMenu()));
            break;
        case MenuTemplateItem::Command:
        case MenuTemplateItem::CheckCommand:
            native::AppendCommand(handle, item.text, item.id);
            break;
        }
    }
    return handle;
}

CMenu* MenuBridge::Find(native::MenuHandle handle) const {
    for (const auto& [menu, shown] : m_menus) {
        if (shown == handle)
            return menu;
    }
    return nullptr;
}

void MenuBridge::ShowStates() const {
    for (const auto& [menu, shown] : m_menus) {
        for (int position = 0; position < menu->GetMenuItemCount(); ++position) {
            const UINT state = menu->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION);
            native::ShowItemState(shown, position, state);
        }
    }
}
