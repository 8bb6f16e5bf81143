// The message loop, with the frames' accelerators, and the wait while a
// clip plays, which leaves the player's input in the queue.
#include "framework/win32/NativeWindow.h"

#include "framework/win32/FrameParts.h"

#include <algorithm>

namespace native {

namespace {

using Parts = FrameWindow::Parts;

bool IsModifierAlone(WPARAM key) {
    switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
        return true;
    default:
        return false;
    }
}

bool TranslateAccelerators(MSG& message) {
    for (Parts* parts : g_frames) {
        if (parts->frame == nullptr || parts->accelerators == nullptr)
            continue;
        if (message.hwnd != parts->frame && !::IsChild(parts->frame, message.hwnd))
            continue;
        g_translatingAccelerator = true;
        const bool translated =
            ::TranslateAcceleratorW(parts->frame, parts->accelerators, &message) != 0;
        g_translatingAccelerator = false;
        return translated;
    }
    return false;
}

bool KeyWaiting() {
    MSG message;
    // A modifier pressed alone is no interruption, but the key pressed with
    // it, behind it in the queue, is: modifiers at the head are taken out
    // and posted back, to reach the board as they would have.
    while (::PeekMessageW(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) {
        if (!IsModifierAlone(message.wParam))
            return true;
        ::PeekMessageW(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
        ::PostMessageW(message.hwnd, kHeldKeyDown, message.wParam, message.lParam);
    }
    return ::PeekMessageW(&message, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE) &&
           !IsModifierAlone(message.wParam);
}

bool BoardClickWaiting() {
    MSG message;
    return std::any_of(g_frames.begin(), g_frames.end(), [&message](const Parts* parts) {
        return parts->board != nullptr &&
               ::PeekMessageW(&message, parts->board, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE);
    });
}

} // namespace

bool AnyFrameOpen() {
    return std::any_of(g_frames.begin(), g_frames.end(),
                       [](const Parts* parts) { return parts->frame != nullptr; });
}

int RunMessageLoop() {
    if (!AnyFrameOpen())
        return 0;
    // The last frame to go posts the quit.
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == kHeldKeyDown)
            message.message = WM_KEYDOWN;
        if (TranslateAccelerators(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0;
}

bool PumpWhilePlaying(bool watchInput) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageW(&message);
    if (!watchInput)
        return false;
    return KeyWaiting() || BoardClickWaiting();
}

} // namespace native
