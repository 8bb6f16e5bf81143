#pragma once

// What the frame windows (NativeWindow.cpp) and the message loop
// (NativeLoop.cpp) share: the parts of each frame and the list of frames.
// Includes windows.h, so no framework header may stand beside it.
#include "framework/win32/NativeWindow.h"
#include "framework/win32/WindowsApi.h"

#include <vector>

namespace native {

struct FrameWindow::Parts {
    WindowEvents& events;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int clientWidth = 0; // the board's size in drawing pixels
    int clientHeight = 0;
    HWND frame = nullptr; // nullptr once Windows has destroyed it
    bool opened = false;  // made whole: its going ends the message loop
    HWND board = nullptr;
    HACCEL accelerators = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};

// A modifier key press taken out of the queue while input was watched
// during a clip, posted back so that it still reaches the board in order.
constexpr UINT kHeldKeyDown = WM_APP + 1;

// Every frame made and not yet taken away, open or not.
extern std::vector<FrameWindow::Parts*> g_frames;
// Set while TranslateAccelerator runs: an accelerator tells the frame only
// that its menu bar is in use, as the framework's own translation does.
extern bool g_translatingAccelerator;

// Whether some frame's window is still on the screen.
bool AnyFrameOpen();

} // namespace native
