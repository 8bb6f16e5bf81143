// The program's real sound output on SDL's disk driver, which writes what the
// device plays to a file: the clips come out whole, in order, close together,
// and a play takes as long as its clip. No sound card is needed.
#include "framework/Resources.h"
#include "framework/Wave.h"
#include "framework/sdl/SdlSound.h"
#include "tests/support/Capture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = Capture;

constexpr std::size_t kFrameBytes = kCaptureFrameBytes;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

WaveImage Clip(int id) {
    return *FindWaveResource(id);
}

PcmWave Wave(int id) {
    return *ParsePcmWave(Clip(id));
}

double Milliseconds(std::size_t frames) {
    return FramesToMilliseconds(frames);
}

// How late a thread of this process wakes from a short sleep while the
// object lives: the machine's own share of any gap measured meanwhile (a
// busy machine wakes the playing thread late too).
class WakeUpLateness {
public:
    WakeUpLateness()
        : m_sampler([this](std::stop_token stop) {
              constexpr auto kNap = std::chrono::milliseconds(2);
              while (!stop.stop_requested()) {
                  const auto asleep = Clock::now();
                  std::this_thread::sleep_for(kNap);
                  const double late =
                      std::chrono::duration<double, std::milli>(Clock::now() - asleep - kNap)
                          .count();
                  m_worstMs = std::max(m_worstMs.load(), late);
              }
          }) {}

    double WorstMs() const { return m_worstMs; }

private:
    std::atomic<double> m_worstMs{0};
    std::jthread m_sampler;
};

class SdlDisk : public testing::Test {
protected:
    SdlDisk() : path(testing::TempDir() + "tavro_sdl_" + std::to_string(::getpid()) + ".raw") {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        output = std::make_unique<SdlSoundOutput>();
    }
    ~SdlDisk() override {
        std::remove(path.c_str());
        SetPlaybackWaitHook(nullptr);
    }

    // What the device played, once the output is closed.
    Bytes Played() {
        output.reset();
        return ReadCapture(path);
    }

    // The frames of clip `id` as played, found exactly, from frame `from` on.
    static std::optional<Span> Find(const Bytes& played, int id, std::size_t from = 0) {
        return FindInCapture(played, Wave(id).samples, from);
    }

    static bool Silent(const Bytes& played, std::size_t from, std::size_t to) {
        return SilentInCapture(played, from, to);
    }

    // The sound between frames `from` and `to`: from its first frame that is
    // not silent to its last.
    static Span SoundBetween(const Bytes& played, std::size_t from, std::size_t to) {
        Span sound{from, to};
        while (sound.begin < to && Silent(played, sound.begin, sound.begin + 1))
            ++sound.begin;
        while (sound.end > sound.begin && Silent(played, sound.end - 1, sound.end))
            --sound.end;
        return sound;
    }

    std::string path;
    std::unique_ptr<SdlSoundOutput> output;
};

TEST_F(SdlDisk, PlaysTheClipWholeAndTakesItsLength) {
    ASSERT_TRUE(output->HasDevice()) << output->Problem();
    EXPECT_EQ(output->DriverName(), "disk");
    const auto start = Clock::now();
    output->PlaySync(Clip(237));
    const double took = Since(start);
    EXPECT_GE(took, Wave(237).Seconds());

    const Bytes played = Played();
    const std::optional<Span> clip = Find(played, 237);
    ASSERT_TRUE(clip) << "the clip's samples, unchanged";
    EXPECT_TRUE(Silent(played, 0, clip->begin));
    EXPECT_TRUE(Silent(played, clip->end, played.size() / kFrameBytes));
    EXPECT_FALSE(Find(played, 237, clip->end)) << "played once";
}

// The clips of an announcement follow each other within a buffer or two of
// the device, also across the change from the 22050 Hz error clip. The
// bound here only catches a broken design (a device opened per clip, a
// coarse wait); the gap itself is measured and printed. On a busy machine
// the playing thread wakes late, so the bound grows by the worst lateness
// seen meanwhile.
TEST_F(SdlDisk, ClipsOfAnAnnouncementFollowClosely) {
    constexpr double kBrokenGapMs = 60;
    const int announcement[] = {238, 251, 242, 200, 237, 200};
    double lateMs = 0;
    {
        const WakeUpLateness lateness;
        for (const int id : announcement)
            output->PlaySync(Clip(id));
        lateMs = lateness.WorstMs();
    }
    const Bytes played = Played();

    std::size_t searchFrom = 0;
    std::size_t previousEnd = 0;
    std::ostringstream gaps;
    for (std::size_t i = 0; i < std::size(announcement); ++i) {
        const int id = announcement[i];
        Span span;
        if (id == 200) {
            // Converted to the device's rate: found by its sound, not its bytes.
            const std::size_t next = i + 1 < std::size(announcement)
                                         ? Find(played, announcement[i + 1], searchFrom)->begin
                                         : played.size() / kFrameBytes;
            span = SoundBetween(played, searchFrom, next);
            EXPECT_NEAR(Milliseconds(span.end - span.begin), 920, 10) << "error clip " << i;
        } else {
            const std::optional<Span> found = Find(played, id, searchFrom);
            ASSERT_TRUE(found) << "clip " << id << " at " << i;
            span = *found;
        }
        if (i > 0) {
            ASSERT_GE(span.begin, previousEnd);
            const double gap = Milliseconds(span.begin - previousEnd);
            EXPECT_LT(gap, kBrokenGapMs + lateMs)
                << "before clip " << id << " at " << i << "; wake-ups were up to " << lateMs
                << " ms late";
            gaps << " " << gap;
        }
        previousEnd = span.end;
        searchFrom = span.end;
    }
    std::cout << "gaps between clips (ms):" << gaps.str() << "; wake-ups up to " << lateMs
              << " ms late\n";
    RecordProperty("gaps_ms", gaps.str());
}

TEST_F(SdlDisk, MalformedImagesAreSkippedNotPlayed) {
    const WaveImage good = Clip(251);
    Bytes truncated(good.begin(), good.begin() + 30);
    Bytes garbage(4000);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::uint8_t>(i * 7919 + 13);
    Bytes floatTag(good.begin(), good.end());
    floatTag[20] = 3;
    Bytes oversizedData(good.begin(), good.end());
    oversizedData[40] = 0xff;
    oversizedData[41] = 0xff;
    oversizedData[42] = 0xff;
    oversizedData[43] = 0x7f;
    const Bytes bad[] = {{}, truncated, garbage, floatTag, oversizedData};

    const auto start = Clock::now();
    for (const Bytes& image : bad)
        output->PlaySync(image);
    EXPECT_LT(Since(start), Wave(251).Seconds()) << "nothing was waited for";
    output->PlaySync(good);

    const Bytes played = Played();
    const std::optional<Span> clip = Find(played, 251);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(Silent(played, 0, clip->begin)) << "no noise before the good clip";
}

TEST_F(SdlDisk, StalledDeviceDoesNotHangAPlay) {
    SDL_PauseAudioDevice(output->DeviceId(), 1);
    const auto start = Clock::now();
    output->PlaySync(Clip(200));
    EXPECT_LT(Since(start), 0.92 + 2.0) << "returned by the clip's deadline";

    // Once the device goes on, the stalled clip is gone, not played late.
    SDL_PauseAudioDevice(output->DeviceId(), 0);
    output->PlaySync(Clip(237));
    const Bytes played = Played();
    const std::optional<Span> clip = Find(played, 237);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(Silent(played, 0, clip->begin));
    EXPECT_TRUE(Silent(played, clip->end, played.size() / kFrameBytes));
}

TEST_F(SdlDisk, WaitHookRunsEveryFewMillisecondsWhileAClipPlays) {
    int calls = 0;
    SetPlaybackWaitHook([&calls] { ++calls; });
    output->PlaySync(Clip(290));
    // At least every 50 ms, on however busy a machine; normally every 2 ms.
    EXPECT_GE(calls, static_cast<int>(Wave(290).Seconds() / 0.05));
}

// A stop asked for while a clip plays (from the wait hook, as the window
// backend asks for it) ends the play at once: the rest of the clip is never
// given to the device, and the next clip plays whole.
TEST_F(SdlDisk, AStopDuringAClipDropsItsRestAndTheNextClipPlaysWhole) {
    int calls = 0;
    SetPlaybackWaitHook([this, &calls] {
        ++calls;
        output->Stop();
    });
    output->PlaySync(Clip(290));
    SetPlaybackWaitHook(nullptr);
    EXPECT_EQ(calls, 1);
    output->Stop(); // nothing plays: nothing happens
    output->PlaySync(Clip(237));
    const Bytes played = Played();
    EXPECT_FALSE(Find(played, 290)) << "the stopped clip was played whole";
    const std::optional<Span> next = Find(played, 237);
    ASSERT_TRUE(next);
    EXPECT_TRUE(Silent(played, next->end, played.size() / kFrameBytes));
}

TEST(SdlNoDevice, GoesOnSilentlyAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::ostringstream said;
    std::streambuf* const stderrBuffer = std::cerr.rdbuf(said.rdbuf());
    {
        SdlSoundOutput output;
        EXPECT_FALSE(output.HasDevice());
        EXPECT_NE(output.Problem(), "");
        EXPECT_EQ(output.DriverName(), "");
        const auto start = Clock::now();
        output.PlaySync(Clip(237));
        output.PlaySync(Clip(200));
        EXPECT_LT(Since(start), Wave(237).Seconds());
    }
    { SdlSoundOutput quiet(false); }
    std::cerr.rdbuf(stderrBuffer);
    const std::string text = said.str();
    EXPECT_NE(text.find("no audio device"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

} // namespace
