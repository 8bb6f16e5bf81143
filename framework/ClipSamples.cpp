#include "framework/ClipSamples.h"

#include "framework/Wave.h"
#include "res/WaveResources.h"

#include <algorithm>
#include <optional>

namespace {

bool SameImage(WaveImage a, WaveImage b) {
    return a.data() == b.data() && a.size() == b.size();
}

// The program's built-in wave resources (not a set that tests switch to)
// and the beep tone are never freed. (The beep is made at its first use, so
// it is looked at last.)
bool LivesAsLongAsTheProgram(WaveImage image) {
    const auto isImage = [image](const WaveResource& resource) {
        return SameImage(image, resource.image);
    };
    return std::any_of(g_waveResources.begin(), g_waveResources.end(), isImage) ||
           SameImage(image, BeepTone());
}

} // namespace

ClipSamples::Samples ClipSamples::Of(WaveImage image) {
    if (const auto kept = m_kept.find(image.data());
        kept != m_kept.end() && kept->second.imageSize == image.size())
        return {kept->second.bytes, true};

    const std::optional<PcmWave> wave = ParsePcmWave(image);
    if (!wave || wave->Frames() == 0)
        return {};
    // The stream's samples are little-endian on every machine, as stored.
    const bool asStored = wave->format == PcmFormat{2, m_sampleRate, 16};
    if (!LivesAsLongAsTheProgram(image)) {
        if (asStored)
            return {wave->samples, false};
        m_passing = ToStereo16(*wave, m_sampleRate);
        return {m_passing, false};
    }
    Kept& kept = m_kept[image.data()];
    kept.imageSize = image.size();
    if (asStored) {
        kept.bytes = wave->samples;
    } else {
        kept.converted = ToStereo16(*wave, m_sampleRate);
        kept.bytes = kept.converted;
    }
    return {kept.bytes, true};
}
