#pragma once

#include "framework/ResourceTypes.h"

// The program's icon (IDR_MAINFRAME), from res/icons/ at build time.
extern const IconResource g_iconResources[1];
