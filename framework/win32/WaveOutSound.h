#pragma once

#include "framework/Sound.h"

#include <memory>
#include <string>

// The program's sound on Windows, through WINMM's waveOut.
//
// One waveOut device is opened once, in the voice clips' own format (44100
// Hz, 16-bit stereo), and kept open. Each PlaySync hands its clip to the
// device as one more buffer behind the ones it holds, so the clips of an
// announcement play back to back without a gap, and returns at once.
// WaitUntilHeard returns when the device has marked every buffer done and its
// position has passed the last sample, or at its deadline (the length of what
// was queued plus a grace), when what is left is dropped. While it waits it
// runs the playback wait hook every few milliseconds. The program's own clips
// play from where they lie (the error sound, stored at half the rate, is
// converted once, at its first play); any other image is copied as it is
// queued, so it may be freed when its play returns.
//
// Without an audio device every play returns at once; Problem says why. A
// device that appears later (one is plugged in) is opened at the next play.
//
// All calls come from one thread, the window's: the device itself only sets
// the buffers' done flags and an event, and no waveOut function is ever
// called from its side.
class WaveOutSound final : public SoundOutput {
public:
    WaveOutSound();
    WaveOutSound(const WaveOutSound&) = delete;
    WaveOutSound& operator=(const WaveOutSound&) = delete;
    ~WaveOutSound() override;

    void PlaySync(WaveImage image) override;
    void WaitUntilHeard() override;
    // Silences the device at once (waveOutReset) and drops the queue; a wait
    // in progress returns as soon as the wait hook that called Stop returns.
    void Stop() override;

    bool HasDevice() const;
    // Why no sound can be heard, as Windows says it (in English where it has
    // no words of its own); empty when the device plays.
    std::string Problem() const;

private:
    struct Device;
    std::unique_ptr<Device> m_device;
};
