#pragma once

#include "framework/ClipSamples.h"
#include "framework/Resources.h"
#include "framework/Wave.h"
#include "tests/support/Capture.h"

#include <cstdint>
#include <vector>

// The program's voice clips as the tests of a sound output hear them.

inline WaveImage ClipImage(int id) {
    return *FindWaveResource(id);
}

// The clip as a capture holds it: in the output's format, 44100 Hz stereo.
inline std::vector<std::uint8_t> ClipAsHeard(int id) {
    return ToStereo16(*ParsePcmWave(ClipImage(id)), kCaptureRate);
}

inline double ClipSeconds(int id) {
    return ParsePcmWave(ClipImage(id))->Seconds();
}
