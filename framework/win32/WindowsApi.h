#pragma once

// The one way the native half of the Win32 backend includes windows.h: the
// Windows 10 API (per-monitor DPI), and without the min and max macros. No
// file that includes this includes a framework header, whose names (ACCEL,
// CREATESTRUCT, DWORD, MB_OK, MessageBeep...) windows.h takes for its own.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#ifndef WINVER
#define WINVER 0x0A00
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
