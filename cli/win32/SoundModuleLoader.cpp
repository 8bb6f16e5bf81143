// The sound check on Windows: this build has no sound output yet, so `say`
// names the clips it would play and says in one line that nothing was heard.
#include "cli/SoundModule.h"

DesktopSound OpenSoundModule() {
    DesktopSound sound;
    sound.description = "none";
    sound.problem = "sound is not available yet in this Windows build of tavro-cli";
    sound.reason = "この Windows 版では、まだ音を出せません";
    return sound;
}
