#pragma once

#include <functional>

// Long work on the window's thread's behalf: the work runs on a thread of
// its own while the window thread waits for it, calling the busy-wait hook
// every few milliseconds so that the window backend keeps the windows
// painted and answering the desktop. Keys and clicks are not taken meanwhile:
// they wait their turn, as during any handler.
//
// Runs `work` and answers its result; without a hook the window thread
// simply waits.
int RunWhileWindowWaits(const std::function<int()>& work);

// The backend's part of the wait (none until one is set).
using BusyWaitHook = void (*)();
void SetBusyWaitHook(BusyWaitHook hook);
