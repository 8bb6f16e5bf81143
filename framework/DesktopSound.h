#pragma once

#include "framework/Sound.h"

#include <memory>
#include <string>

// The program's sound as the desktop offers it, chosen once at start-up.
//
// TAVRO_AUDIO chooses: "pulse" the desktop's sound server through libpulse
// (PulseAudio, or PipeWire's PulseAudio service), "sdl" SDL2's audio
// (SDL_AUDIODRIVER then picks SDL's driver, such as alsa, disk or dummy),
// "none" silence without a word. Unset, the choice is automatic: SDL when
// SDL_AUDIODRIVER names a driver (the tests' disk and dummy drivers); else
// the sound server when one runs, even one that does not answer yet (a
// stalled server is waited for at each play); else SDL on a device of its
// own (ALSA and the like, never starting a sound server); else nothing, and
// the sound server is tried again at every play, so a server that starts
// later is heard. On Windows the output is waveOut ("none" silences it).
struct DesktopSound {
    std::unique_ptr<SoundOutput> output; // nullptr only for TAVRO_AUDIO=none
    // What plays the sound: "pulseaudio server pulseaudio 16.1 at …",
    // "SDL alsa", "waveOut", or "none".
    std::string description;
    // Why no sound can be heard, in English as the libraries say it; empty
    // when it can.
    std::string problem;
    // The same in a sentence of the program's own language (Japanese).
    std::string reason;
    // Whether the output is the desktop's sound server, whose event sounds
    // (libcanberra) then announce beeps; elsewhere a beep is a tone of the
    // program's own through the same output.
    bool onServer = false;
};

DesktopSound OpenDesktopSound();
