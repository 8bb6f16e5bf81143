#pragma once

#include "framework/Sound.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

// The samples that a sound output's stream or device is given for each clip,
// in its format: 16-bit stereo, little-endian, at one rate.
//
// The program's own images (the wave resources and the beep tone) live as
// long as the program, so their samples go to the output straight from the
// image: nothing is decoded, scaled or copied when they play. The header of
// such an image is read, and its samples converted when they are stored in
// another format, the first time it plays; every later play reuses that.
// Any other image may be freed as soon as its play returns: it is read (and
// converted) at each play, and its samples must be copied as they are
// handed over.
class ClipSamples {
public:
    struct Samples {
        std::span<const std::uint8_t> bytes; // empty for a malformed or silent image
        bool lasting = false; // the bytes stay where they are as long as this object lives
    };

    explicit ClipSamples(int sampleRate) : m_sampleRate(sampleRate) {}

    // The image's samples in the stream's format. Bytes that are not lasting
    // stay valid until the next call.
    Samples Of(WaveImage image);

private:
    struct Kept {
        std::size_t imageSize = 0;
        std::span<const std::uint8_t> bytes;
        std::vector<std::uint8_t> converted; // when the image's own format is another
    };

    int m_sampleRate;
    // By the image's first byte. Nodes never move, so spans into their
    // conversions stay valid.
    std::unordered_map<const std::uint8_t*, Kept> m_kept;
    std::vector<std::uint8_t> m_passing; // the conversion of the latest passing image
};
