// Builds the program's wave resources from the recordings in res/voice/
// and writes them as a C++ source of constant RIFF WAVE images:
//   embed_waves RECORDINGS_DIR OUTPUT_CPP
// Id 200 is the refusal sound as recorded. Ids 201..290 are five sets of the
// 18 words of the board, in the order black, white, rows 1..8, columns A..H;
// set v holds every sample of the recordings multiplied by v + 1. From 291
// on, five sets of the detailed speech's 72 words are made the same way,
// when their recordings are there: all of them or none (res/VoiceWords.h).
// The build stops with a message if a recording is missing, is not 16-bit
// stereo PCM at its expected rate, or would clip in the loudest set.
#include "framework/Wave.h"
#include "res/VoiceWords.h"
#include "res/WaveResources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kVolumeLevels = kVoiceVolumeLevels;
constexpr PcmFormat kVoiceFormat{2, 44100, 16};
constexpr PcmFormat kErrorFormat{2, 22050, 16};
static_assert(1 + kVolumeLevels * kBoardWordCount == kBoardWaveResourceCount);

struct Recording {
    std::string name;
    PcmFormat format;
    std::vector<std::int16_t> samples;
};

Recording Load(const std::string& dir, const std::string& name, const PcmFormat& expected) {
    const std::string path = dir + "/" + name + ".wav";
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    const std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    const std::optional<PcmWave> wave = ParsePcmWave(image);
    if (!wave)
        throw std::runtime_error(path + " is not a PCM WAVE file");
    if (!(wave->format == expected))
        throw std::runtime_error(path + " must be " + std::to_string(expected.sampleRate) +
                                 " Hz, 16-bit, 2 channels");
    Recording recording{name, wave->format, {}};
    for (std::size_t at = 0; at + 1 < wave->samples.size(); at += 2) {
        const auto value =
            static_cast<std::uint16_t>(wave->samples[at] | wave->samples[at + 1] << 8);
        recording.samples.push_back(static_cast<std::int16_t>(value));
    }
    return recording;
}

// The recording's image with every sample multiplied by `gain`.
std::vector<std::uint8_t> Scaled(const Recording& recording, int gain) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(recording.samples.size() * 2);
    for (const std::int16_t sample : recording.samples) {
        const int value = sample * gain;
        if (value < -32768 || value > 32767)
            throw std::runtime_error(recording.name + " clips at " + std::to_string(gain) +
                                     " times its loudness; record it more quietly");
        const auto bits = static_cast<std::uint16_t>(value);
        bytes.push_back(static_cast<std::uint8_t>(bits));
        bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
    }
    return MakePcmWave(recording.format, bytes);
}

// The image as a string literal of hex escapes: compilers read those far
// faster than a list of numbers.
void WriteArray(std::ostream& out, int id, const std::vector<std::uint8_t>& image) {
    out << "alignas(4) const unsigned char kWave" << id << "[] =";
    char escape[5];
    for (std::size_t at = 0; at < image.size(); ++at) {
        if (at % 32 == 0)
            out << "\n    \"";
        std::snprintf(escape, sizeof escape, "\\x%02x", image[at]);
        out << escape;
        if (at % 32 == 31 || at + 1 == image.size())
            out << '"';
    }
    out << ";\n";
}

// The five volume sets of `words`, set after set.
void AddVolumeSets(std::vector<std::vector<std::uint8_t>>& images, const std::string& dir,
                   std::span<const VoiceWord> words) {
    std::vector<Recording> recordings;
    for (const VoiceWord& word : words)
        recordings.push_back(Load(dir, word.file, kVoiceFormat));
    for (int level = 0; level < kVolumeLevels; ++level) {
        for (const Recording& recording : recordings)
            images.push_back(Scaled(recording, level + 1));
    }
}

bool HasRecording(const std::string& dir, const VoiceWord& word) {
    return std::filesystem::exists(dir + "/" + word.file + ".wav");
}

std::string Generate(const std::string& dir) {
    std::vector<std::vector<std::uint8_t>> images;
    images.push_back(Scaled(Load(dir, "error", kErrorFormat), 1));
    AddVolumeSets(images, dir, kBoardWords);
    const bool anyDetailWord = HasRecording(dir, kDetailWords[0]);
    for (const VoiceWord& word : kDetailWords) {
        if (HasRecording(dir, word) != anyDetailWord)
            throw std::runtime_error(std::string("the detailed speech's recordings are there "
                                                 "only in part: ") +
                                     word.file + ".wav is " +
                                     (anyDetailWord ? "missing" : "there without pass.wav"));
    }
    if (anyDetailWord)
        AddVolumeSets(images, dir, kDetailWords);

    std::ostringstream out;
    out << "// Generated by tools/embed_waves from res/voice/: do not edit.\n"
           "#include \"res/WaveResources.h\"\n\nnamespace {\n";
    for (std::size_t index = 0; index < images.size(); ++index)
        WriteArray(out, kFirstWaveResource + static_cast<int>(index), images[index]);
    out << "constexpr WaveResource kResources[] = {\n";
    for (std::size_t index = 0; index < images.size(); ++index) {
        const int id = kFirstWaveResource + static_cast<int>(index);
        out << "    {" << id << ", {kWave" << id << ", sizeof kWave" << id << " - 1}},\n";
    }
    out << "};\n} // namespace\n\n"
           "constinit const std::span<const WaveResource> g_waveResources{kResources};\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: embed_waves RECORDINGS_DIR OUTPUT_CPP\n";
        return 2;
    }
    try {
        const std::string source = Generate(argv[1]);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << source;
        if (!out.flush())
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "embed_waves: " << error.what() << "\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
