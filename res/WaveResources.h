#pragma once

#include "framework/ResourceTypes.h"
#include "res/VoiceWords.h"

#include <cstdint>
#include <span>

// The voice clips in id order, generated at build time from res/voice/ by
// tools/embed_waves. Ids 200..290: the error clip, then the five volume sets
// of 18 clips each (black, white, rows 1..8, columns A..H), set v being the
// recordings made v + 1 times louder; then, ids 291..650, the five volume
// sets of the detailed speech's 72 words, made the same way
// (res/VoiceWords.h); then, ids 651..665, the five volume sets of the game
// record's 3 words.
inline constexpr int kFirstWaveResource = kRefusalClip;
inline constexpr int kWaveResourceCount = kLastClip - kFirstWaveResource + 1;
extern const std::span<const WaveResource> g_waveResources;
