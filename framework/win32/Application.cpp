#include "framework/win32/Application.h"

#include "framework/App.h"
#include "framework/Busy.h"
#include "framework/Sound.h"
#include "framework/win32/NativeDesktop.h"
#include "framework/win32/NativeWindow.h"
#include "framework/win32/Win32WindowSystem.h"

namespace {

// While a clip plays the windows repaint and keys and clicks wait in the
// queue; when the player lets input cut speech short, a key or a click on
// the board waiting there stops the clip.
void WaitWhilePlaying() {
    const bool watchInput = InputInterruptsPlayback() && !PlaybackInterrupted();
    if (native::PumpWhilePlaying(watchInput))
        InterruptPlayback();
}

} // namespace

std::span<const ToolkitOption> Win32ToolkitOptions() {
    return {};
}

int RunApplication(int, char**, CWinApp& app) {
    native::PrepareProcess();
    Win32WindowSystem windows;
    SetWindowSystem(&windows);
    SetPlaybackWaitHook(&WaitWhilePlaying);
    // While the computer thinks at length the windows repaint; input waits.
    SetBusyWaitHook([] { native::PumpWhilePlaying(false); });

    const int status = app.Run(&native::RunMessageLoop);

    SetBusyWaitHook(nullptr);
    SetPlaybackWaitHook(nullptr);
    SetWindowSystem(nullptr);
    return status;
}
