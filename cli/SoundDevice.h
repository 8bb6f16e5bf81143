// The audio device that `say` plays through. It comes from a small module,
// loaded only when a command needs sound, so that tavro-cli's other commands
// start without the sound libraries.
#pragma once

#include "framework/Sound.h"

#include <memory>
#include <string>

// An open audio device, or the reason there is none.
class CliSoundDevice : public SoundOutput {
public:
    virtual bool HasDevice() const = 0;
    // The driver in use ("pulseaudio", "alsa", "dummy", ...); empty without a
    // device.
    virtual std::string DriverName() const = 0;
    // Why there is no device; empty when there is one.
    virtual std::string Problem() const = 0;
};

// The module's one entry point: opens the device (never null).
extern "C" CliSoundDevice* TavroCliOpenSoundDevice();

// File name of the module, found through tavro-cli's library search path.
inline constexpr const char* kCliSoundModule = "tavro-cli-sound.so";

// Loads the module and opens the device. When the module cannot be loaded
// the device is a silent one whose Problem() says why. The module stays
// loaded for the rest of the run.
std::unique_ptr<CliSoundDevice> OpenSoundDevice();
