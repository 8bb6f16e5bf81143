// The program's sound as Windows offers it, chosen once at start-up: the
// waveOut output (DesktopSound.h says what the program is told). Windows has
// no sound server to choose; TAVRO_AUDIO=none silences the program as on
// Linux, and any other value is the waveOut output.
#include "framework/DesktopSound.h"
#include "framework/win32/WaveOutSound.h"

#include <cstdlib>
#include <string_view>

DesktopSound OpenDesktopSound() {
    const char* mode = std::getenv("TAVRO_AUDIO");
    if (mode != nullptr && std::string_view(mode) == "none")
        return {nullptr, "none (TAVRO_AUDIO=none)", {}, {}, false};
    auto waveOut = std::make_unique<WaveOutSound>();
    DesktopSound sound;
    if (waveOut->HasDevice()) {
        sound.description = "waveOut";
    } else {
        sound.description = "none";
        sound.problem = waveOut->Problem();
        sound.reason = "オーディオ装置が見つかりませんでした。装置をつなげば、次の読み上げから"
                       "聞こえます。";
    }
    // No sound server: the window system's beeps are Windows' own
    // (MessageBeep), whatever the output.
    sound.onServer = false;
    sound.output = std::move(waveOut);
    return sound;
}
