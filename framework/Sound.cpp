#include "framework/Sound.h"

#include "framework/Wave.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {
SoundOutput* g_soundOutput = nullptr;
PlaybackWaitHook g_waitHook;
EventSoundPlayer g_eventSounds;
bool g_waiting = false; // WaitForPlayback is running (the wait hook may call it again)

bool g_inputInterrupts = false;
bool g_interrupted = false;

std::vector<std::uint8_t> MakeBeepTone() {
    constexpr int kRate = 44100;
    constexpr int kFrames = kRate * 120 / 1000;
    constexpr int kEdgeFrames = kRate * 10 / 1000;
    constexpr double kFrequency = 880;
    constexpr double kAmplitude = 0.3 * 32767;
    std::vector<std::uint8_t> samples;
    samples.reserve(kFrames * 4);
    for (int i = 0; i < kFrames; ++i) {
        const int edge = std::min(i, kFrames - 1 - i);
        const double envelope = edge < kEdgeFrames ? static_cast<double>(edge) / kEdgeFrames : 1.0;
        const auto value = static_cast<std::int16_t>(std::lround(
            kAmplitude * envelope * std::sin(2 * std::numbers::pi * kFrequency * i / kRate)));
        const auto bits = static_cast<std::uint16_t>(value);
        for (int channel = 0; channel < 2; ++channel) {
            samples.push_back(static_cast<std::uint8_t>(bits & 0xff));
            samples.push_back(static_cast<std::uint8_t>(bits >> 8));
        }
    }
    return MakePcmWave(PcmFormat{2, kRate, 16}, samples);
}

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

void WaitForPlayback() {
    if (g_soundOutput == nullptr || g_waiting)
        return;
    g_waiting = true;
    g_soundOutput->WaitUntilHeard();
    g_waiting = false;
}

void StopPlayback() {
    if (g_soundOutput != nullptr)
        g_soundOutput->Stop();
}

void SetEventSoundPlayer(EventSoundPlayer player) {
    g_eventSounds = std::move(player);
}

void PlayEventSound(unsigned type) {
    if (g_eventSounds && g_eventSounds(type))
        return;
    if (g_soundOutput != nullptr)
        g_soundOutput->PlaySync(BeepTone());
}

WaveImage BeepTone() {
    static const std::vector<std::uint8_t> tone = MakeBeepTone();
    return tone;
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
