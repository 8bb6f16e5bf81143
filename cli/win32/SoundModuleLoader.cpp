// The sound check on Windows: the sound is linked in, since waveOut is
// Windows' own (WINMM) and costs the other commands nothing to start.
#include "cli/SoundModule.h"

DesktopSound OpenSoundModule() {
    return OpenDesktopSound();
}
