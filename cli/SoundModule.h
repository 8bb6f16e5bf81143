// The program's sound for `say`, from a small module that tavro-cli loads
// only when a command needs sound, so that its other commands start without
// the sound libraries.
#pragma once

#include "framework/DesktopSound.h"

// The module's one entry point: the desktop's sound as OpenDesktopSound
// chooses it, on the heap (never null); the caller owns it.
extern "C" DesktopSound* TavroCliOpenDesktopSound();

// File name of the module, found through tavro-cli's library search path.
inline constexpr const char* kCliSoundModule = "tavro-cli-sound.so";

// Loads the module and opens the sound. When the module cannot be loaded
// there is no output, and `problem` says why. The module stays loaded for the
// rest of the run.
DesktopSound OpenSoundModule();
