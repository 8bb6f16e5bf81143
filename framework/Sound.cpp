#include "framework/Sound.h"

#include <utility>

namespace {
SoundOutput* g_soundOutput = nullptr;
PlaybackWaitHook g_waitHook;
bool g_inputInterrupts = false;
bool g_interrupted = false;
} // namespace

SoundOutput* CurrentSoundOutput() {
    return g_soundOutput;
}

void SetSoundOutput(SoundOutput* output) {
    g_soundOutput = output;
}

void SetPlaybackWaitHook(PlaybackWaitHook hook) {
    g_waitHook = std::move(hook);
}

void RunPlaybackWaitHook() {
    if (g_waitHook)
        g_waitHook();
}

void PlayWaveSync(WaveImage image) {
    if (g_soundOutput != nullptr)
        g_soundOutput->PlaySync(image);
}

void StopPlayback() {
    if (g_soundOutput != nullptr)
        g_soundOutput->Stop();
}

void SetInputInterruptsPlayback(bool allowed) {
    g_inputInterrupts = allowed;
}

bool InputInterruptsPlayback() {
    return g_inputInterrupts;
}

void InterruptPlayback() {
    g_interrupted = true;
    StopPlayback();
}

bool PlaybackInterrupted() {
    return g_interrupted;
}

void ClearPlaybackInterrupted() {
    g_interrupted = false;
}
