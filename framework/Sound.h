#pragma once

#include <cstdint>
#include <functional>
#include <span>

// A complete RIFF WAVE image held in memory, such as a wave resource.
using WaveImage = std::span<const std::uint8_t>;

// Where the program's sound goes: the audio device in the program, a
// transcript in tests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays the image to its end before returning. A malformed image is
    // skipped; a play never hangs.
    virtual void PlaySync(WaveImage image) = 0;
    // Stops what is playing at once and drops whatever is queued; returns
    // immediately. A PlaySync waiting at that moment returns at once.
    virtual void Stop() = 0;
};

// The output in use; until one is set the program is silent.
SoundOutput* CurrentSoundOutput();
void SetSoundOutput(SoundOutput* output);

// While a play waits for its clip to end, the output calls the wait hook
// every few milliseconds, so the window backend can process paint and
// window-manager events (never keys or clicks) and the window stays alive.
using PlaybackWaitHook = std::function<void()>;
void SetPlaybackWaitHook(PlaybackWaitHook hook);
void RunPlaybackWaitHook();

// Plays the image through the current output, to its end; without an output
// it returns at once.
void PlayWaveSync(WaveImage image);

// Stops the current output's playback at once (nothing without an output).
void StopPlayback();

// Speech that the player's input cuts short. While it is allowed, the window
// backend watches, during the wait of a play, for a key press or a click on
// the view; when one comes it calls InterruptPlayback, and the program, which
// reads PlaybackInterrupted, drops the rest of what it was saying. The input
// itself is handled afterwards, in order, like any other.
void SetInputInterruptsPlayback(bool allowed);
bool InputInterruptsPlayback();
// Stops playback and notes the interruption, which lasts until cleared.
void InterruptPlayback();
bool PlaybackInterrupted();
void ClearPlaybackInterrupted();
