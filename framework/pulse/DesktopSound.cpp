#include "framework/DesktopSound.h"

#include "framework/pulse/PulseSound.h"
#include "framework/sdl/SdlSound.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace std::chrono_literals;

// How long start-up waits for the sound server to answer; a stalled server
// lets the window appear after this and is waited for at the plays.
constexpr auto kStartupWait = 500ms;
constexpr auto kDescribeWait = 300ms;

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

DesktopSound FromServer(std::unique_ptr<PulseSoundOutput> pulse) {
    DesktopSound sound;
    sound.onServer = true;
    if (pulse->State() == PulseSoundOutput::Connection::Ready) {
        const std::string server = pulse->Describe(kDescribeWait);
        sound.description =
            "pulseaudio server " + (server.empty() ? "(did not say which)" : server);
    } else if (pulse->State() == PulseSoundOutput::Connection::Pending) {
        sound.description = "pulseaudio server (not answering yet)";
    } else {
        sound.description = "none";
        sound.problem = "no sound server (" + pulse->Problem() + ")";
        sound.reason = "サウンドサーバー（PulseAudio または PipeWire）に接続できませんでした。";
    }
    sound.output = std::move(pulse);
    return sound;
}

DesktopSound FromSdl(std::unique_ptr<SdlSoundOutput> sdl) {
    DesktopSound sound;
    if (sdl->HasDevice()) {
        sound.description = "SDL " + sdl->DriverName();
    } else {
        sound.description = "none";
        sound.problem = "no audio device (SDL: " + sdl->Problem() + ")";
        sound.reason = "オーディオ装置を開けませんでした。";
    }
    sound.output = std::move(sdl);
    return sound;
}

} // namespace

DesktopSound OpenDesktopSound() {
    std::string_view mode = Environment("TAVRO_AUDIO");
    if (mode != "" && mode != "pulse" && mode != "sdl" && mode != "none") {
        std::fprintf(stderr,
                     "tavro: TAVRO_AUDIO=%.*s is not known (expected pulse, sdl or none); the "
                     "sound is chosen as without it\n",
                     static_cast<int>(mode.size()), mode.data());
        mode = "";
    }
    if (mode == "none")
        return {nullptr, "none (TAVRO_AUDIO=none)", {}, {}, false};
    if (mode == "sdl" || (mode.empty() && !Environment("SDL_AUDIODRIVER").empty()))
        return FromSdl(std::make_unique<SdlSoundOutput>(false));
    auto pulse = std::make_unique<PulseSoundOutput>(kStartupWait);
    if (mode == "pulse" || pulse->State() != PulseSoundOutput::Connection::NoServer)
        return FromServer(std::move(pulse));

    // No sound server: a device of SDL's own, if there is one.
    auto sdl = std::make_unique<SdlSoundOutput>(false, SdlSoundOutput::Drivers::DevicesOnly);
    if (sdl->HasDevice())
        return FromSdl(std::move(sdl));
    DesktopSound sound = FromServer(std::move(pulse));
    sound.problem += " and " + FromSdl(std::move(sdl)).problem;
    sound.reason =
        "サウンドサーバー（PulseAudio または PipeWire）が動いておらず、オーディオ装置も"
        "見つかりませんでした。サウンドサーバーが起動すれば、次の読み上げから聞こえます。";
    return sound;
}
