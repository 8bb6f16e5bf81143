#pragma once

#include <string>
#include <vector>

// What Windows itself shows of a window's menus, read back through the
// Win32 API (GetMenuItemInfoW, GetMenuState), and the menu messages Windows
// sends, sent the same way. Windows are HWNDs, opaque here: the tests that
// use this include framework headers, which windows.h cannot stand beside.
namespace menu_probe {

struct ShownItem {
    std::string text; // UTF-8, with its "&" and its tab
    unsigned id = 0;  // 0 for separators and pop-up entries
    bool separator = false;
    bool popup = false;
    bool grayed = false;
    bool checked = false;
};

// The items of the window's menu bar (an empty path) or of the pop-up that
// the path of positions leads to; empty when there is no such menu.
std::vector<ShownItem> ShownItems(void* window, const std::vector<int>& path);

// WM_MENUSELECT for a pop-up's title highlighted in the menu bar: the item
// is its position and the menu the bar, as Windows sends it.
void SelectBarTitle(void* window, unsigned position);
// WM_MENUSELECT for an item of the window's system menu.
void SelectSystemMenuItem(void* window, unsigned id);
// WM_MENUSELECT for the menus closing: item 0, flags 0xFFFF, no menu.
void CloseMenus(void* window);
// WM_COMMAND from the menu.
void ChooseCommand(void* window, unsigned id);

// WM_CLOSE as the desktop's close box sends it.
void SendClose(void* window);

bool WindowExists(void* window);

// Posts a key press (a virtual key) or a left click on the window's board,
// as the player's input waiting in the queue.
void QueueKey(void* window, unsigned virtualKey);
void QueueBoardClick(void* window, int x, int y);
// Takes the key presses and clicks waiting in the queue out of it, and
// answers how many there were.
int TakeQueuedInput();
// Handles the messages waiting in the queue, for at most `seconds`.
void HandleWaitingMessages(double seconds);

} // namespace menu_probe
