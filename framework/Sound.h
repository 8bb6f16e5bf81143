#pragma once

#include <cstdint>
#include <functional>
#include <span>

// A complete RIFF WAVE image held in memory, such as a wave resource.
using WaveImage = std::span<const std::uint8_t>;

// Where the program's sound goes: the desktop's sound server or an audio
// device in the program, a transcript in tests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays the image to its end before the handler that plays it returns.
    // An output may return as soon as the clip is in the sound server's hands,
    // queued right behind the clips before it, so that the clips of one
    // announcement follow each other without a gap; WaitUntilHeard then waits
    // for the end. A malformed image is skipped; a play never hangs.
    virtual void PlaySync(WaveImage image) = 0;
    // Returns once everything played so far has been heard, or by its
    // deadline (the length of what was queued plus a grace) when the output
    // stalls. Outputs whose PlaySync waits for each clip return at once.
    virtual void WaitUntilHeard() {}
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

// Waits until everything the current output was given has been heard (see
// SoundOutput::WaitUntilHeard). The framework calls it before anything else
// the program does reaches the desktop, and when a handler returns, so what
// the player sees and does always follows what was said, as if each play had
// waited for its clip.
void WaitForPlayback();

// The desktop's event sound for a message beep of `type` (MessageBeep's
// MB_ICON... values), played without waiting for it. The player returns
// false when the desktop has no event sounds; then, as without a player, the
// beep is a short tone of our own through the current output.
using EventSoundPlayer = std::function<bool(unsigned type)>;
void SetEventSoundPlayer(EventSoundPlayer player);
void PlayEventSound(unsigned type);

// The short tone played for a beep when the desktop has no event sounds:
// 880 Hz for 120 ms, 44100 Hz stereo, with soft edges.
WaveImage BeepTone();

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
