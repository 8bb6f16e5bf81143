// The program's sound output on Windows (waveOut), run under Wine, whose
// sound goes to a PulseAudio server of the test's own (winepulse) with a null
// sink whose monitor is recorded: the clips of an announcement heard whole
// and back to back, sample for sample; the wait for them; a stop; the time a
// key's first clip takes to reach the sink; and no audio device at all.
//
// tests/waveout_sound_test.sh runs it and sets:
//   TAVRO_WAVEOUT_EXPECT   "device" (the sound server is there) or "none"
//                          (Wine's audio driver is turned off, or no
//                          sound server runs)
//   TAVRO_HOST_CONTROL     the script itself, as Wine names it, which this
//                          program starts to run tests/sound_server.sh
//   TAVRO_SOUND_DIR        the server's runtime folder (a Unix path)
#include "framework/DesktopSound.h"
#include "framework/Resources.h"
#include "framework/Wave.h"
#include "framework/win32/WaveOutSound.h"
#include "tests/support/Capture.h"
#include "tests/support/ClipsHeard.h"

#include <gtest/gtest.h>

#include <process.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string g_expect;      // device or none
std::string g_hostControl; // the script that runs tests/sound_server.sh
std::string g_soundDir;    // the server's runtime folder

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double SecondsOf(const std::vector<int>& ids) {
    double length = 0;
    for (const int id : ids)
        length += ClipSeconds(id);
    return length;
}

// How much later than its clips a wait may return on a loaded machine: the
// grace of the output, and some.
constexpr double kLateness = 1.5;
// The device counts its samples by a clock of its own, which runs a little
// faster or slower than the machine's: a wait may end that much before the
// clips' length by the machine's clock.
constexpr double kClockDrift = 0.005;

std::string Quoted(const std::string& argument) {
    return "\"" + argument + "\"";
}

// A file of the Linux side, as Wine reaches it.
std::string HostPath(const std::string& unixPath) {
    return "Z:" + unixPath;
}

// The sound server's recording, driven through tests/sound_server.sh on the
// Linux side. Wine starts a Unix program but gives no handle to wait on, so
// the script writes the command's exit status into a file, which is waited
// for (bounded).
class Recorder {
public:
    bool Record() { return Run("record", RecordingPath()); }
    Capture Recording() {
        Run("stop-recording");
        return ReadCapture(HostPath(RecordingPath()));
    }
    std::string RecordingPath() const { return g_soundDir + "/recording.raw"; }

    static bool Run(const std::string& command, const std::string& extra = {}) {
        const std::string status = g_soundDir + "/control.status";
        std::remove(HostPath(status).c_str());
        // The C runtime joins the arguments with spaces as they are.
        const std::string program = Quoted(g_hostControl);
        const std::string dir = Quoted(g_soundDir);
        const std::string file = Quoted(extra);
        std::vector<const char*> arguments = {program.c_str(), "control", dir.c_str(),
                                              command.c_str()};
        if (!extra.empty())
            arguments.push_back(file.c_str());
        arguments.push_back(nullptr);
        if (_spawnv(_P_NOWAIT, g_hostControl.c_str(), arguments.data()) == -1) {
            ADD_FAILURE() << "could not start " << g_hostControl << ": " << std::strerror(errno);
            return false;
        }
        const auto start = Clock::now();
        while (Since(start) < 20) {
            std::ifstream statusFile(HostPath(status));
            int exitStatus = -1;
            if (statusFile >> exitStatus)
                return exitStatus == 0;
            std::this_thread::sleep_for(20ms);
        }
        ADD_FAILURE() << "waited 20 s for sound_server.sh " << command << " to end";
        return false;
    }
};

// What one attempt found wrong in what was heard.
class Faults {
public:
    // Notes `what` unless `fine`.
    void Check(bool fine, const std::string& what) {
        if (!fine)
            m_text += (m_text.empty() ? "" : "; ") + what;
    }
    bool None() const { return m_text.empty(); }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

std::string Ms(double seconds) {
    return std::to_string(static_cast<int>(1000 * seconds)) + " ms";
}

bool SilentFrame(std::span<const std::uint8_t> frames, std::size_t frame) {
    const std::size_t at = frame * kCaptureFrameBytes;
    return std::all_of(frames.begin() + static_cast<std::ptrdiff_t>(at),
                       frames.begin() + static_cast<std::ptrdiff_t>(at + kCaptureFrameBytes),
                       [](std::uint8_t byte) { return byte == 0; });
}

bool SameFrame(const Capture& recording, std::size_t frame, std::span<const std::uint8_t> clip,
               std::size_t clipFrame) {
    return std::equal(clip.begin() + static_cast<std::ptrdiff_t>(clipFrame * kCaptureFrameBytes),
                      clip.begin() +
                          static_cast<std::ptrdiff_t>((clipFrame + 1) * kCaptureFrameBytes),
                      recording.begin() + static_cast<std::ptrdiff_t>(frame * kCaptureFrameBytes));
}

// Silence that the sound path beneath the output played in the middle of a
// clip because it ran dry.
struct Underruns {
    int count = 0;
    std::size_t frames = 0;
    double Seconds() const { return FramesToMilliseconds(frames) / 1000; }
};

// Follows one clip's samples in the recording from frame `at`, where it must
// begin; where it ends, or nothing (with a failure) when it is not heard
// whole. Wine's sound path keeps only 30 ms at the server (winepulse), and
// when the machine starves it the sink plays silence in the middle of a
// clip: such a stretch, with every sample of the clip before and after it in
// order, is counted in `underruns`. Silence before the clip's first sample
// is not: that is a gap between clips, the output's own fault. A clip
// `cutShort` (by a stop) ends where other sound or silence for good takes
// over.
std::optional<std::size_t> FollowClip(const Capture& recording, int id, std::size_t at,
                                      Underruns& underruns, Faults& faults, bool cutShort = false) {
    const std::vector<std::uint8_t> clip = ClipAsHeard(id);
    const std::size_t clipFrames = clip.size() / kCaptureFrameBytes;
    const std::size_t frames = CaptureFrames(recording);
    std::size_t frame = at;
    std::size_t clipFrame = 0;
    while (clipFrame < clipFrames) {
        if (frame < frames && SameFrame(recording, frame, clip, clipFrame)) {
            ++frame;
            ++clipFrame;
            continue;
        }
        if (frame >= frames || !SilentFrame(recording, frame)) {
            if (cutShort)
                return frame;
            faults.Check(false, "clip " + std::to_string(id) + " is not heard whole: its frame " +
                                    std::to_string(clipFrame) + " of " +
                                    std::to_string(clipFrames) + " differs");
            return std::nullopt;
        }
        // Silence where the clip has sound: it began where the clip's own
        // silence (if any) before this frame began.
        std::size_t back = 0;
        while (back < clipFrame && SilentFrame(recording, frame - back - 1) &&
               SilentFrame(clip, clipFrame - back - 1))
            ++back;
        const std::size_t silenceAt = frame - back;
        const std::size_t resumeFrame = clipFrame - back;
        // The clip's next sound, short enough that the path cannot have run
        // dry again within it.
        const std::size_t probe = std::min<std::size_t>(back + 64, clipFrames - resumeFrame);
        const std::optional<Span> resumed = FindInCapture(
            recording,
            std::span(clip).subspan(resumeFrame * kCaptureFrameBytes, probe * kCaptureFrameBytes),
            silenceAt + 1);
        if (!resumed || !SilentInCapture(recording, silenceAt, resumed->begin) ||
            resumed->begin - silenceAt > kCaptureRate) {
            if (cutShort)
                return silenceAt;
            faults.Check(false, "clip " + std::to_string(id) +
                                    " is not heard whole: silence at its frame " +
                                    std::to_string(resumeFrame) + " of " +
                                    std::to_string(clipFrames) + ", then other sound");
            return std::nullopt;
        }
        if (resumeFrame == 0) {
            faults.Check(false, "clip " + std::to_string(id) + " follows " +
                                    Ms(FramesToMilliseconds(resumed->begin - silenceAt) / 1000) +
                                    " after the one before");
            return std::nullopt;
        }
        ++underruns.count;
        underruns.frames += resumed->begin - silenceAt;
        frame = resumed->begin;
        clipFrame = resumeFrame;
    }
    return frame;
}

// Where clip `id` begins in the recording, from frame `from` on, found by
// its first sound, which the path below cannot have split yet.
std::optional<std::size_t> StartOf(const Capture& recording, int id, std::size_t from = 0) {
    const std::vector<std::uint8_t> clip = ClipAsHeard(id);
    std::size_t lead = 0;
    while (SilentFrame(clip, lead))
        ++lead;
    const std::size_t probe = std::min<std::size_t>(400, clip.size() / kCaptureFrameBytes - lead);
    const std::optional<Span> sound = FindInCapture(
        recording, std::span(clip).subspan(lead * kCaptureFrameBytes, probe * kCaptureFrameBytes),
        from + lead);
    if (!sound)
        return std::nullopt;
    return sound->begin - lead;
}

// The clips, found back to back in the recording from frame `from` on,
// after silence; where the last one ends. Underruns of the sound path in
// the middle of a clip are added to `underruns` (see FollowClip).
std::size_t ExpectBackToBack(const Capture& recording, const std::vector<int>& ids,
                             Underruns& underruns, Faults& faults, std::size_t from = 0) {
    const std::optional<std::size_t> start = StartOf(recording, ids.front(), from);
    if (!start) {
        faults.Check(false, "clip " + std::to_string(ids.front()) + " is not heard");
        return from;
    }
    faults.Check(SilentInCapture(recording, from, *start),
                 "sound before clip " + std::to_string(ids.front()));
    std::size_t end = *start;
    for (const int id : ids) {
        const std::optional<std::size_t> clipEnd =
            FollowClip(recording, id, end, underruns, faults);
        if (!clipEnd)
            return end;
        end = *clipEnd;
    }
    return end;
}

// Where clip `id`, cut short, stops being heard; nothing when it is not.
std::optional<std::size_t> EndOfCutClip(const Capture& recording, int id, Underruns& underruns,
                                        Faults& faults) {
    const std::optional<std::size_t> start = StartOf(recording, id);
    if (!start)
        return std::nullopt;
    return FollowClip(recording, id, *start, underruns, faults, true);
}

// Whether any stretch of clip `id` is heard: pieces of 64 frames of its
// sound, one every 2000 frames, looked for one by one.
bool HeardAnyOf(const Capture& recording, int id) {
    const std::vector<std::uint8_t> clip = ClipAsHeard(id);
    const std::size_t clipFrames = clip.size() / kCaptureFrameBytes;
    for (std::size_t at = 0; at + 64 <= clipFrames; at += 2000) {
        const auto piece =
            std::span(clip).subspan(at * kCaptureFrameBytes, 64 * kCaptureFrameBytes);
        if (!SilentInCapture(Capture(piece.begin(), piece.end()), 0, 64) &&
            FindInCapture(recording, piece))
            return true;
    }
    return false;
}

// Says how often the sound path under Wine ran dry, which a busy machine
// causes and the output cannot prevent.
void Report(const Underruns& underruns) {
    if (underruns.count > 0)
        std::printf("note: Wine's sound path ran dry %d times in the middle of a clip "
                    "(%.0f ms of silence in all)\n",
                    underruns.count, 1000 * underruns.Seconds());
}

// Plays the clips as an announcement does and waits until they are heard.
void Announce(WaveOutSound& output, const std::vector<int>& ids) {
    for (const int id : ids)
        output.PlaySync(ClipImage(id));
    output.WaitUntilHeard();
}

class WaveOut : public testing::Test {
protected:
    void SetUp() override {
        if (g_expect != "device")
            GTEST_SKIP() << "Wine has no audio driver in this run";
        ASSERT_TRUE(output.HasDevice()) << output.Problem();
        EXPECT_EQ(output.Problem(), "");
    }
    void TearDown() override {
        SetPlaybackWaitHook(nullptr);
        Recorder::Run("stop-recording"); // when the test ended before it read the recording
    }

    // Runs `attempt` (which plays, reads the recording and checks it) with
    // the recording running, until an attempt finds nothing wrong, three
    // times at most. Wine's sound path and the recorder are ordinary threads
    // that a loaded machine starves now and then, which loses or delays a
    // stretch of sound at random; a fault of the output shows in every
    // attempt.
    template <typename Attempt>
    void HeardRightInOneOfThreeAttempts(Attempt attempt) {
        std::string faults;
        for (int tries = 1; tries <= 3; ++tries) {
            ASSERT_TRUE(recorder.Record());
            Faults found;
            attempt(found);
            if (found.None())
                return;
            faults += "\n  attempt " + std::to_string(tries) + ": " + found.Text();
            std::printf("attempt %d heard wrong: %s\n", tries, found.Text().c_str());
        }
        ADD_FAILURE() << "heard wrong in every attempt:" << faults;
    }

    WaveOutSound output;
    Recorder recorder;
};

// Two announcements, as two keys give them: each wait lasts as long as its
// clips and returns soon after, running the wait hook meanwhile; the clips are
// heard whole, back to back and in order, and nothing else is.
TEST_F(WaveOut, AnnouncementsAreHeardWholeBackToBackAndWaitedFor) {
    const std::vector<std::vector<int>> announcements = {{238, 251, 242, 200}, {237, 250, 243}};
    HeardRightInOneOfThreeAttempts([&](Faults& faults) {
        std::vector<double> waits;
        for (const std::vector<int>& announcement : announcements) {
            int hookCalls = 0;
            SetPlaybackWaitHook([&hookCalls] { ++hookCalls; });
            const auto start = Clock::now();
            Announce(output, announcement);
            waits.push_back(Since(start));
            EXPECT_GE(hookCalls, static_cast<int>(SecondsOf(announcement) / 0.05))
                << "the window stays alive meanwhile";
        }
        SetPlaybackWaitHook(nullptr);
        const Capture recording = recorder.Recording();
        std::size_t end = 0;
        for (std::size_t i = 0; i < announcements.size(); ++i) {
            Underruns underruns;
            end = ExpectBackToBack(recording, announcements[i], underruns, faults, end);
            Report(underruns);
            // What the path below played as silence made the clips that
            // much longer to hear.
            const double length = SecondsOf(announcements[i]) + underruns.Seconds();
            faults.Check(waits[i] + kClockDrift >= length, "the wait returned after " +
                                                               Ms(waits[i]) +
                                                               ", before the clips' " + Ms(length));
            faults.Check(waits[i] < length + kLateness, "the wait returned after " + Ms(waits[i]) +
                                                            ", long after the clips' " +
                                                            Ms(length));
        }
        faults.Check(SilentInCapture(recording, end, CaptureFrames(recording)),
                     "sound after the clips");
    });
}

// Clips that go to the device from where they lie: the same clip twice in a
// row, the error sound (stored at half the rate, converted once) twice, a
// long announcement; and an image whose memory the caller uses again as soon
// as its play returns, before it is heard: each heard whole.
TEST_F(WaveOut, RepeatedClipsAFreedImageAndALongAnnouncementAreHeardWhole) {
    const std::vector<int> announcement = {237, 237, 200, 200, 250, 243, 251,
                                           242, 252, 244, 253, 245, 200, 238};
    HeardRightInOneOfThreeAttempts([&](Faults& faults) {
        for (const int id : announcement)
            output.PlaySync(ClipImage(id));
        std::vector<std::uint8_t> passing(ClipImage(246).begin(), ClipImage(246).end());
        output.PlaySync(passing);
        std::fill(passing.begin(), passing.end(), 0x55); // the caller's memory, used again
        output.WaitUntilHeard();
        const Capture recording = recorder.Recording();
        std::vector<int> heard = announcement;
        heard.push_back(246);
        Underruns underruns;
        const std::size_t end = ExpectBackToBack(recording, heard, underruns, faults);
        Report(underruns);
        faults.Check(SilentInCapture(recording, end, CaptureFrames(recording)),
                     "sound after the clips");
    });
}

// Stop from the wait hook, as a key would: the wait returns at once, what
// was queued is never heard, and the next announcement is heard whole.
TEST_F(WaveOut, StopEndsTheWaitAtOnceAndDropsTheQueue) {
    output.Stop(); // nothing playing: changes nothing
    HeardRightInOneOfThreeAttempts([&](Faults& faults) {
        const auto start = Clock::now();
        std::optional<Clock::time_point> stoppedAt;
        std::optional<Clock::time_point> stopReturnedAt;
        SetPlaybackWaitHook([&] {
            if (!stoppedAt && Since(start) > 0.15) {
                stoppedAt = Clock::now();
                output.Stop();
                stopReturnedAt = Clock::now();
            }
        });
        Announce(output, {238, 251, 242});
        ASSERT_TRUE(stoppedAt) << "the wait ran the hook";
        EXPECT_LT(Since(*stopReturnedAt), 0.05) << "the wait returns at once after a stop";
        // The reset itself is a round trip to Wine's device thread, which a
        // loaded machine may keep waiting: bounded against a hang only.
        EXPECT_LT(std::chrono::duration<double>(*stopReturnedAt - *stoppedAt).count(), 1.0)
            << "Stop returns";
        SetPlaybackWaitHook(nullptr);
        const auto next = Clock::now();
        Announce(output, {237, 250, 243});
        EXPECT_GE(Since(next) + kClockDrift, SecondsOf({237, 250, 243}))
            << "the next announcement is waited for";

        const Capture recording = recorder.Recording();
        EXPECT_FALSE(HeardAnyOf(recording, 251)) << "dropped from the queue";
        EXPECT_FALSE(HeardAnyOf(recording, 242)) << "dropped from the queue";
        Underruns underruns;
        const std::optional<std::size_t> cut = EndOfCutClip(recording, 238, underruns, faults);
        faults.Check(cut.has_value(), "the first clip is not heard until the stop");
        const std::size_t end =
            ExpectBackToBack(recording, {237, 250, 243}, underruns, faults, cut.value_or(0));
        Report(underruns);
        faults.Check(SilentInCapture(recording, end, CaptureFrames(recording)),
                     "sound after the clips");
    });
}

// The time from a key's first PlaySync to its first sample at the sink, as
// it grows in the recording's file, which the recorder writes in fragments
// of 20 ms at most: when the sound first shows there, and when the sink
// played it, dated by the frames the file holds at that moment (a null sink
// plays in blocks of its own, a little ahead of the clock). Each key's
// clip follows a pause, as between keys. Printed for the record; bounded
// only against a hang.
TEST_F(WaveOut, FirstSampleReachesTheSinkSoonAfterThePlay) {
    ASSERT_TRUE(recorder.Record());
    const std::vector<std::uint8_t> first = ClipAsHeard(238);
    // The clip's first sound: its first frame that is not silent.
    std::size_t lead = 0;
    while (SilentFrame(first, lead))
        ++lead;
    const double leadSeconds = FramesToMilliseconds(lead) / 1000;

    std::ifstream file(HostPath(recorder.RecordingPath()), std::ios::binary);
    Capture growing;
    // The file as it is now: its frames, and when they were read.
    const auto readFile = [&] {
        file.clear();
        file.seekg(0, std::ios::end);
        const auto size = static_cast<std::size_t>(file.tellg());
        growing.assign(size, 0);
        file.seekg(0);
        file.read(reinterpret_cast<char*>(growing.data()), static_cast<std::streamsize>(size));
        growing.resize(static_cast<std::size_t>(file.gcount()));
        return CaptureFrames(growing);
    };
    std::vector<double> shownAfter;
    std::vector<double> playedAfter;
    for (int key = 0; key < 5; ++key) {
        std::this_thread::sleep_for(300ms);
        const std::size_t before = readFile();
        const auto played = Clock::now();
        output.PlaySync(ClipImage(238));
        std::optional<std::size_t> sound;
        while (!sound && Since(played) < 5) {
            std::this_thread::sleep_for(1ms);
            const std::size_t frames = readFile();
            const double shown = Since(played);
            for (std::size_t frame = before; frame < frames && !sound; ++frame) {
                if (!SilentFrame(growing, frame)) {
                    sound = frame;
                    shownAfter.push_back(shown - leadSeconds);
                    playedAfter.push_back(shown - FramesToMilliseconds(frames - frame) / 1000 -
                                          leadSeconds);
                }
            }
        }
        output.WaitUntilHeard();
        ASSERT_TRUE(sound) << "waited 5 s for the clip's first sound at the sink";
    }
    std::ranges::sort(shownAfter);
    std::ranges::sort(playedAfter);
    std::printf("first sample of a key's clip, median (most) of 5: in the recording %.1f (%.1f) "
                "ms after PlaySync, played by the sink %.1f (%.1f) ms after it\n",
                1000 * shownAfter[2], 1000 * shownAfter[4], 1000 * playedAfter[2],
                1000 * playedAfter[4]);
    RecordProperty("first_sample_ms", static_cast<int>(1000 * playedAfter[2]));
    EXPECT_LT(shownAfter[2], 1.0) << "the first clip of a key is heard within a second";
}

// The choice of output at start-up, with a device, and with none wanted.
TEST_F(WaveOut, DesktopSoundIsTheWaveOutOutputUnlessNoneIsWanted) {
    const DesktopSound sound = OpenDesktopSound();
    EXPECT_EQ(sound.description, "waveOut");
    EXPECT_NE(sound.output, nullptr);
    EXPECT_EQ(sound.problem, "");
    EXPECT_EQ(sound.reason, "");
    _putenv("TAVRO_AUDIO=none");
    const DesktopSound none = OpenDesktopSound();
    _putenv("TAVRO_AUDIO=");
    EXPECT_EQ(none.output, nullptr);
    EXPECT_EQ(none.description, "none (TAVRO_AUDIO=none)");
    EXPECT_EQ(none.problem, "") << "silence that was asked for is no problem";
}

// Wine with its audio driver turned off: the output says why, and the
// plays and the wait return at once; the program is told so in both
// languages and keeps the output, for a device that appears later.
TEST(NoAudioDevice, TheOutputSaysSoAndPlaysReturnAtOnce) {
    if (g_expect != "none")
        GTEST_SKIP() << "Wine has its audio driver in this run";
    WaveOutSound output;
    EXPECT_FALSE(output.HasDevice());
    EXPECT_NE(output.Problem(), "");
    std::printf("without a device: %s\n", output.Problem().c_str());
    const auto start = Clock::now();
    for (int i = 0; i < 3; ++i)
        Announce(output, {238, 251, 242});
    output.Stop();
    EXPECT_LT(Since(start), ClipSeconds(238)) << "nothing to wait for";

    const DesktopSound sound = OpenDesktopSound();
    EXPECT_EQ(sound.description, "none");
    EXPECT_EQ(sound.problem, output.Problem());
    EXPECT_NE(sound.reason, "");
    EXPECT_NE(sound.output, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* expect = std::getenv("TAVRO_WAVEOUT_EXPECT");
    const char* control = std::getenv("TAVRO_HOST_CONTROL");
    const char* dir = std::getenv("TAVRO_SOUND_DIR");
    if (expect == nullptr || control == nullptr || dir == nullptr) {
        std::fprintf(stderr, "run by tests/waveout_sound_test.sh, which sets "
                             "TAVRO_WAVEOUT_EXPECT, TAVRO_HOST_CONTROL and TAVRO_SOUND_DIR\n");
        return 2;
    }
    g_expect = expect;
    g_hostControl = control;
    g_soundDir = dir;
    return RUN_ALL_TESTS();
}
