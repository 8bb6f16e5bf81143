// tavro-cli's sound module: the desktop's sound as the game opens it, behind
// the one entry point of SoundModule.h. Built as a module of its own so that
// only the sound check loads the sound libraries.
#include "cli/SoundModule.h"

extern "C" __attribute__((visibility("default"))) DesktopSound* TavroCliOpenDesktopSound() {
    return new DesktopSound(OpenDesktopSound());
}
