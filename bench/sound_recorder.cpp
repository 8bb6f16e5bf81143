// tavro_sound_recorder: records a sound server's source (a null sink's
// monitor) for the sound benchmark, and says when each sample was played.
//
//   tavro_sound_recorder SOURCE RAWFILE CLOCKFILE
//
// Writes 44100 Hz stereo 16-bit samples to RAWFILE as they come, 10 ms at a
// time, and for each block a line "MONOTONIC_SECONDS FRAMES LATENCY_SECONDS"
// to CLOCKFILE: after FRAMES frames had been read, at that moment of the
// monotonic clock, the server said the last of them had been captured
// LATENCY before. So frame f was played at about MONOTONIC - LATENCY -
// (FRAMES - f) / 44100. Runs until SIGINT or SIGTERM.
#include <pulse/error.h>
#include <pulse/simple.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void Stop(int) {
    g_stop = 1;
}

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tavro_sound_recorder SOURCE RAWFILE CLOCKFILE\n");
        return 2;
    }
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    const pa_sample_spec spec{PA_SAMPLE_S16LE, 44100, 2};
    constexpr std::size_t kBlockFrames = 441;
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.fragsize = kBlockFrames * 4;
    int error = 0;
    pa_simple* source = pa_simple_new(nullptr, "tavro_sound_recorder", PA_STREAM_RECORD, argv[1],
                                      "Recording", &spec, nullptr, &buffer, &error);
    if (source == nullptr) {
        std::fprintf(stderr, "tavro_sound_recorder: %s\n", pa_strerror(error));
        return 1;
    }
    std::FILE* raw = std::fopen(argv[2], "wb");
    std::FILE* clock = std::fopen(argv[3], "w");
    if (raw == nullptr || clock == nullptr) {
        std::fprintf(stderr, "tavro_sound_recorder: cannot write the files\n");
        return 1;
    }
    std::vector<unsigned char> block(kBlockFrames * 4);
    unsigned long long frames = 0;
    while (!g_stop) {
        if (pa_simple_read(source, block.data(), block.size(), &error) < 0)
            break;
        const double now = Now();
        const pa_usec_t latency = pa_simple_get_latency(source, &error);
        frames += kBlockFrames;
        std::fwrite(block.data(), 1, block.size(), raw);
        std::fprintf(clock, "%.6f %llu %.6f\n", now, frames, static_cast<double>(latency) / 1e6);
    }
    std::fclose(raw);
    std::fclose(clock);
    pa_simple_free(source);
    return 0;
}
