// tavro_clip_match: finds voice clips, whole and in order, in what a sound
// device was given to play.
//
//   tavro_clip_match CAPTURE CLIPDIR ID...
//
// CAPTURE is the raw sound the game played, as SDL's disk driver writes it or
// as parecord records a sound server's sink: 44100 Hz, two channels, signed
// 16-bit little-endian samples.
// CLIPDIR holds the clips as `tavro-cli clips export` writes them
// (CLIPDIR/200.wav ... CLIPDIR/665.wav); the id "beep" is the program's own
// beep tone. Each clip is brought into the
// device's format the way the game's outputs bring it there, and must then appear sample
// for sample in the capture, after the clip before it. Between the clips and
// after the last one the capture must be silent: a clip too many, a clip cut
// short or a crackle all fail. Gaps of silence are allowed and reported.
//
// With --dropouts first, silence that a sound path below the program
// inserts in the middle of a clip, when it runs dry and then plays on from
// where it stopped (Wine's sound driver on a busy machine), is allowed and
// reported; samples lost or changed still fail.
//
// Prints one line per clip found; on failure a line saying what was heard
// where instead. Exit status 0 when all clips were found, 1 when not, 2 for
// bad arguments or unreadable files.
//
//   tavro_clip_match --sounds CAPTURE
//   tavro_clip_match --find CAPTURE CLIPDIR ID
//
// Lists the stretches of sound in the capture, one line each, "START END"
// in seconds (a stretch ends at 50 ms of silence), then "heard SECONDS": how
// long the capture was not silent in all. --find lists where clip ID sounds
// whole in the capture, one start in seconds a line.
#include "framework/Sound.h"
#include "framework/Wave.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// Sound as interleaved frames of the device's format.
using Samples = std::vector<std::int16_t>;

// One clip in the device's format, and where its first audible frame lies.
struct Clip {
    Samples samples;
    std::size_t frames = 0;
    std::size_t firstAudibleFrame = 0;
};

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

Samples FromLittleEndian(const std::uint8_t* bytes, std::size_t count) {
    Samples samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

bool Audible(const Samples& samples, std::size_t frame) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (samples[frame * kChannels + channel] != 0)
            return true;
    }
    return false;
}

// The first audible frame at or after `from`, or `frames` when none is.
std::size_t NextAudible(const Samples& samples, std::size_t from, std::size_t frames) {
    while (from < frames && !Audible(samples, from))
        ++from;
    return from;
}

// The clip in the device's format, brought there as the game's sound
// outputs bring it.
std::optional<Samples> InDeviceFormat(const PcmWave& wave) {
    const std::vector<std::uint8_t> bytes = ToStereo16(wave, kRate);
    return FromLittleEndian(bytes.data(), bytes.size() / 2);
}

// The program's own beep tone (a message beep without the desktop's event
// sounds), named "beep" among the ids.
constexpr int kBeep = -1;

std::string Name(int id) {
    return id == kBeep ? std::string("the beep") : "clip " + std::to_string(id);
}

std::optional<Clip> ClipOf(std::span<const std::uint8_t> image) {
    const auto wave = ParsePcmWave(image);
    if (!wave)
        return std::nullopt;
    auto samples = InDeviceFormat(*wave);
    if (!samples)
        return std::nullopt;
    Clip clip;
    clip.frames = samples->size() / kChannels;
    clip.samples = std::move(*samples);
    clip.firstAudibleFrame = NextAudible(clip.samples, 0, clip.frames);
    return clip;
}

std::optional<Clip> LoadClip(const std::string& directory, int id) {
    const auto image = ReadFile(directory + "/" + std::to_string(id) + ".wav");
    return image ? ClipOf(*image) : std::nullopt;
}

// Whether `clip` lies in the capture from frame `start` on, sample for sample.
bool PlaysAt(const Samples& capture, std::size_t start, const Clip& clip) {
    if (start * kChannels + clip.samples.size() > capture.size())
        return false;
    return std::memcmp(capture.data() + start * kChannels, clip.samples.data(),
                       clip.samples.size() * sizeof(std::int16_t)) == 0;
}

bool SameFrame(const Samples& capture, std::size_t captureFrame, const Clip& clip,
               std::size_t clipFrame) {
    return std::memcmp(capture.data() + captureFrame * kChannels,
                       clip.samples.data() + clipFrame * kChannels,
                       kChannels * sizeof(std::int16_t)) == 0;
}

// Whether `clip` lies in the capture from frame `start` on, sample for
// sample, but for stretches of silence inserted within it, after which it
// goes on where it stopped. Where it ends in the capture, and how many frames
// of silence were inserted in how many stretches.
struct Dropouts {
    std::size_t end = 0;
    std::size_t stretches = 0;
    std::size_t frames = 0;
};
std::optional<Dropouts> PlaysWithDropoutsAt(const Samples& capture, std::size_t start,
                                            const Clip& clip) {
    const std::size_t captureFrames = capture.size() / kChannels;
    Dropouts dropouts;
    std::size_t at = start;
    for (std::size_t frame = 0; frame < clip.frames; ++frame, ++at) {
        if (at >= captureFrames)
            return std::nullopt;
        if (SameFrame(capture, at, clip, frame))
            continue;
        if (Audible(capture, at) || frame == 0)
            return std::nullopt;
        const std::size_t resumes = NextAudible(capture, at, captureFrames);
        if (resumes == captureFrames || !SameFrame(capture, resumes, clip, frame))
            return std::nullopt;
        ++dropouts.stretches;
        dropouts.frames += resumes - at;
        at = resumes;
    }
    dropouts.end = at;
    return dropouts;
}

// Where a clip whose first audible frame is heard at `audible` starts, if it
// can start there without overlapping what came before `notBefore`.
std::optional<std::size_t> StartFor(const Clip& clip, std::size_t audible, std::size_t notBefore) {
    if (clip.firstAudibleFrame > audible || audible - clip.firstAudibleFrame < notBefore)
        return std::nullopt;
    return audible - clip.firstAudibleFrame;
}

// Which of the clips sounds from the audible frame `audible` on, in words.
std::string WhatSounds(const Samples& capture, std::size_t audible, std::size_t notBefore,
                       const std::map<int, Clip>& clips) {
    for (const auto& [id, clip] : clips) {
        const auto start = StartFor(clip, audible, notBefore);
        if (start && PlaysAt(capture, *start, clip))
            return Name(id);
    }
    return "a sound that is none of the clips";
}

std::string Seconds(std::size_t frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(frames) / kRate);
    return text;
}

} // namespace

int ListSounds(const Samples& capture) {
    constexpr std::size_t kGap = kRate / 20;
    const std::size_t frames = capture.size() / kChannels;
    std::size_t heard = 0;
    std::size_t start = NextAudible(capture, 0, frames);
    while (start < frames) {
        std::size_t end = start;
        std::size_t silent = 0;
        for (std::size_t frame = start; frame < frames && silent < kGap; ++frame) {
            if (Audible(capture, frame)) {
                end = frame + 1;
                silent = 0;
                ++heard;
            } else {
                ++silent;
            }
        }
        std::cout << Seconds(start) << " " << Seconds(end) << "\n";
        start = NextAudible(capture, end, frames);
    }
    std::cout << "heard " << Seconds(heard) << "\n";
    return 0;
}

int FindClip(const Samples& capture, const Clip& clip) {
    const std::size_t frames = capture.size() / kChannels;
    std::size_t position = 0;
    for (;;) {
        const std::size_t audible = NextAudible(capture, position, frames);
        if (audible == frames)
            return 0;
        const auto start = StartFor(clip, audible, 0);
        if (start && PlaysAt(capture, *start, clip)) {
            std::cout << Seconds(*start) << "\n";
            position = *start + clip.frames;
        } else {
            position = audible + 1;
        }
    }
}

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--find") {
        const auto bytes = ReadFile(argv[2]);
        const auto clip = LoadClip(argv[3], std::atoi(argv[4]));
        if (!bytes || !clip) {
            std::cerr << "tavro_clip_match: cannot read " << argv[2] << " or clip " << argv[4]
                      << " in " << argv[3] << "\n";
            return 2;
        }
        return FindClip(FromLittleEndian(bytes->data(), bytes->size() / 2), *clip);
    }
    if (argc == 3 && std::string(argv[1]) == "--sounds") {
        const auto bytes = ReadFile(argv[2]);
        if (!bytes) {
            std::cerr << "tavro_clip_match: cannot read " << argv[2] << "\n";
            return 2;
        }
        return ListSounds(FromLittleEndian(bytes->data(), bytes->size() / 2));
    }
    const bool allowDropouts = argc > 1 && std::string(argv[1]) == "--dropouts";
    if (allowDropouts) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::cerr << "usage: tavro_clip_match [--dropouts] CAPTURE CLIPDIR ID... | --sounds "
                     "CAPTURE | --find CAPTURE CLIPDIR ID\n";
        return 2;
    }
    const auto bytes = ReadFile(argv[1]);
    if (!bytes) {
        std::cerr << "tavro_clip_match: cannot read " << argv[1] << "\n";
        return 2;
    }
    const Samples capture = FromLittleEndian(bytes->data(), bytes->size() / 2);
    const std::size_t captureFrames = capture.size() / kChannels;

    // Every clip of the board the directory holds, to name what was heard
    // instead, and every clip asked for.
    std::map<int, Clip> clips;
    for (int id = 200; id <= 290; ++id) {
        if (auto clip = LoadClip(argv[2], id))
            clips.emplace(id, std::move(*clip));
    }
    clips.emplace(kBeep, *ClipOf(BeepTone()));
    std::vector<int> expected;
    for (int i = 3; i < argc; ++i) {
        const int id = std::string(argv[i]) == "beep" ? kBeep : std::atoi(argv[i]);
        if (clips.count(id) == 0) {
            if (auto clip = LoadClip(argv[2], id))
                clips.emplace(id, std::move(*clip));
        }
        if (clips.count(id) == 0) {
            std::cerr << "tavro_clip_match: no readable clip " << argv[i] << " in " << argv[2]
                      << "\n";
            return 2;
        }
        expected.push_back(id);
    }

    std::size_t position = 0;
    for (const int id : expected) {
        const Clip& clip = clips.at(id);
        const std::size_t audible = NextAudible(capture, position, captureFrames);
        if (audible == captureFrames) {
            std::cout << Name(id) << " never sounds: silence from " << Seconds(position)
                      << " to the end\n";
            return 1;
        }
        const auto start = StartFor(clip, audible, position);
        std::optional<Dropouts> dropouts;
        if (start && PlaysAt(capture, *start, clip))
            dropouts = Dropouts{*start + clip.frames};
        else if (start && allowDropouts)
            dropouts = PlaysWithDropoutsAt(capture, *start, clip);
        if (!dropouts) {
            std::cout << "at " << Seconds(audible) << " " << Name(id) << " should sound, but "
                      << WhatSounds(capture, audible, position, clips) << " does\n";
            return 1;
        }
        std::cout << Name(id) << " at " << Seconds(*start) << ", after "
                  << Seconds(*start - position) << " of silence";
        if (dropouts->stretches > 0)
            std::cout << "; the sound path ran dry " << dropouts->stretches << " times within it ("
                      << Seconds(dropouts->frames) << " of silence)";
        std::cout << "\n";
        position = dropouts->end;
    }
    const std::size_t after = NextAudible(capture, position, captureFrames);
    if (after != captureFrames) {
        std::cout << "at " << Seconds(after) << " " << WhatSounds(capture, after, position, clips)
                  << " sounds after the last clip expected\n";
        return 1;
    }
    std::cout << "all " << expected.size() << " clips heard in order, then silence to "
              << Seconds(captureFrames) << "\n";
    return 0;
}
