#pragma once

#include "framework/CommandLine.h"

#include <span>

class CWinApp;

// The options that the window system takes from the command line for
// itself: none on Windows.
std::span<const ToolkitOption> Win32ToolkitOptions();

// Runs the program on Win32: sets up the window system and the wait hook of
// sound playback, calls app.InitInstance and runs the message loop until
// the main window has closed, then app.ExitInstance. Returns the exit
// status: 1 when InitInstance fails.
int RunApplication(int argc, char** argv, CWinApp& app);
