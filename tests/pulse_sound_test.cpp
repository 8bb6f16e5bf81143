// The program's sound output on a real sound server of the test's own
// (PulseAudio, or PipeWire with its PulseAudio service; a null sink whose
// monitor is recorded): clips heard whole and back to back, a stop, and the
// faults a desktop's server has: it stalls, it dies and comes back, it starts
// after the program, it is not there at all.
//
// Run with TAVRO_SOUND_SERVER=pulseaudio or pipewire; the program exits with
// status 77 (skipped) when that server's tools are not installed.
#include "framework/ClipSamples.h"
#include "framework/DesktopSound.h"
#include "framework/Resources.h"
#include "framework/Wave.h"
#include "framework/pulse/PulseSound.h"
#include "tests/support/Capture.h"
#include "tests/support/ClipsHeard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string g_script; // tests/sound_server.sh
std::string g_kind;   // pulseaudio or pipewire

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// How much later than its clips a wait may return on a loaded machine: the
// grace of the output, and some.
constexpr double kLateness = 1.5;

// A sound server in a runtime folder of its own; the test's own process is
// its client while it lives.
class SoundServer {
public:
    SoundServer() {
        char pattern[] = "/tmp/tavro-sound-XXXXXX";
        m_dir = mkdtemp(pattern);
        setenv("XDG_RUNTIME_DIR", m_dir.c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", (m_dir + "/pulse").c_str(), 1);
        unsetenv("PULSE_SERVER");
    }
    ~SoundServer() {
        Run("kill");
        std::filesystem::remove_all(m_dir);
    }
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    bool Start() { return Run("start " + g_kind); }
    void Pause() { Run("pause"); }
    void Resume() { Run("resume"); }
    void Kill() { Run("kill"); }
    bool Record() { return Run("record", m_dir + "/recording.raw"); }
    Capture Recording() {
        Run("stop-recording");
        return ReadCapture(m_dir + "/recording.raw");
    }
    std::string Log() const { return ReadLog(m_dir + "/server.log"); }

private:
    bool Run(const std::string& command, const std::string& extra = {}) {
        std::string line = "'" + g_script + "' " + command + " '" + m_dir + "'";
        if (!extra.empty())
            line += " '" + extra + "'";
        return std::system(line.c_str()) == 0;
    }
    static std::string ReadLog(const std::string& path) {
        const Capture bytes = ReadCapture(path);
        const std::string text(bytes.begin(), bytes.end());
        return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
    }

    std::string m_dir;
};

class ServerSound : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start()) << server.Log();
        ASSERT_TRUE(server.Record()) << server.Log();
    }
    void TearDown() override { SetPlaybackWaitHook(nullptr); }

    // Plays the clips as an announcement does and waits until they are heard.
    static void Announce(PulseSoundOutput& output, const std::vector<int>& ids) {
        for (const int id : ids)
            output.PlaySync(ClipImage(id));
        output.WaitUntilHeard();
    }

    // The clips, found back to back in the recording from frame `from` on;
    // where the last one ends.
    static std::size_t ExpectBackToBack(const Capture& recording, const std::vector<int>& ids,
                                        std::size_t from = 0) {
        const std::optional<Span> first = FindInCapture(recording, ClipAsHeard(ids.front()), from);
        if (!first) {
            ADD_FAILURE() << "clip " << ids.front() << " is not heard whole";
            return from;
        }
        EXPECT_TRUE(SilentInCapture(recording, from, first->begin)) << "before " << ids.front();
        std::size_t end = first->end;
        for (std::size_t i = 1; i < ids.size(); ++i) {
            const std::optional<Span> next = FindInCapture(recording, ClipAsHeard(ids[i]), end);
            if (!next) {
                ADD_FAILURE() << "clip " << ids[i] << " is not heard whole";
                return end;
            }
            EXPECT_EQ(next->begin, end)
                << "clip " << ids[i] << " follows " << FramesToMilliseconds(next->begin - end)
                << " ms after the one before";
            end = next->end;
        }
        return end;
    }

    SoundServer server;
};

TEST_F(ServerSound, AnnouncementIsHeardWholeBackToBackAndWaitedFor) {
    PulseSoundOutput output(2s);
    ASSERT_EQ(output.State(), PulseSoundOutput::Connection::Ready) << output.Problem();
    EXPECT_NE(output.Describe(1s), "");
    const std::vector<int> announcement = {238, 251, 242, 200};
    double length = 0;
    for (const int id : announcement)
        length += ClipSeconds(id);
    int hookCalls = 0;
    SetPlaybackWaitHook([&hookCalls] { ++hookCalls; });
    const auto start = Clock::now();
    Announce(output, announcement);
    const double took = Since(start);
    EXPECT_GE(took, length) << "returned before the clips could have been heard";
    EXPECT_LT(took, length + kLateness);
    EXPECT_GE(hookCalls, static_cast<int>(length / 0.05)) << "the window stays alive meanwhile";

    const Capture recording = server.Recording();
    const std::size_t end = ExpectBackToBack(recording, announcement);
    EXPECT_TRUE(SilentInCapture(recording, end, CaptureFrames(recording))) << "nothing after";
}

// Clips that go to the server from where they lie: the same clip twice in a
// row, the error sound (stored at another rate, converted once) twice, and
// the last clip of an announcement long enough to be still on its way to
// the server when the play returns, each heard whole.
TEST_F(ServerSound, RepeatedClipsAndTheEndOfALongAnnouncementAreHeardWhole) {
    PulseSoundOutput output(2s);
    ASSERT_EQ(output.State(), PulseSoundOutput::Connection::Ready) << output.Problem();
    const std::vector<int> announcement = {237, 237, 200, 200, 250, 243, 251,
                                           242, 252, 244, 253, 245, 200, 238};
    Announce(output, announcement);
    const Capture recording = server.Recording();
    const std::size_t end = ExpectBackToBack(recording, announcement);
    EXPECT_TRUE(SilentInCapture(recording, end, CaptureFrames(recording))) << "nothing after";
}

// Stop from the wait hook, as a key would: the wait returns at once, what
// was queued is never heard, and the next announcement is heard whole.
TEST_F(ServerSound, StopEndsTheWaitAtOnceAndDropsTheQueue) {
    PulseSoundOutput output(2s);
    output.Stop(); // nothing playing: changes nothing
    const auto start = Clock::now();
    Clock::time_point stoppedAt{};
    SetPlaybackWaitHook([&] {
        if (stoppedAt == Clock::time_point{} && Since(start) > 0.15) {
            stoppedAt = Clock::now();
            output.Stop();
        }
    });
    Announce(output, {238, 251, 242});
    ASSERT_NE(stoppedAt, Clock::time_point{});
    EXPECT_LT(Since(stoppedAt), 0.05);
    SetPlaybackWaitHook(nullptr);
    Announce(output, {237, 250, 243});

    const Capture recording = server.Recording();
    EXPECT_FALSE(FindInCapture(recording, ClipAsHeard(251))) << "dropped from the queue";
    EXPECT_FALSE(FindInCapture(recording, ClipAsHeard(242))) << "dropped from the queue";
    const std::size_t end = ExpectBackToBack(recording, {237, 250, 243},
                                             FindInCapture(recording, ClipAsHeard(237))->begin);
    EXPECT_TRUE(SilentInCapture(recording, end, CaptureFrames(recording)));
}

// The server stops (SIGSTOP) in the middle of an announcement: the wait ends
// by its deadline; once the server goes on, nothing stale is played and the
// next announcement is heard whole.
TEST_F(ServerSound, StalledServerMidAnnouncementCostsADeadlineAtMost) {
    PulseSoundOutput output(2s);
    output.PlaySync(ClipImage(238));
    output.PlaySync(ClipImage(251));
    server.Pause();
    output.PlaySync(ClipImage(242));
    const auto start = Clock::now();
    output.WaitUntilHeard();
    EXPECT_LT(Since(start), ClipSeconds(238) + ClipSeconds(251) + ClipSeconds(242) + kLateness);

    // Plays while it stays stopped each return by their own deadline.
    const auto stalled = Clock::now();
    Announce(output, {237});
    EXPECT_LT(Since(stalled), ClipSeconds(237) + kLateness);

    server.Resume();
    Announce(output, {237, 250, 243});
    Announce(output, {238, 252, 244});
    const Capture recording = server.Recording();
    const std::optional<Span> after = FindInCapture(recording, ClipAsHeard(252));
    ASSERT_TRUE(after) << "speech comes back once the server goes on";
    const std::optional<Span> announcement =
        FindInCapture(recording, ClipAsHeard(238), after->begin - 20000);
    ASSERT_TRUE(announcement);
    const std::size_t end = ExpectBackToBack(recording, {238, 252, 244}, announcement->begin);
    EXPECT_TRUE(SilentInCapture(recording, end, CaptureFrames(recording)));
}

// Stopped before the program starts: the output is made within its start-up
// wait (the window appears), plays return by their deadlines, and speech
// comes once the server goes on.
TEST_F(ServerSound, ServerStalledBeforeStartIsWaitedForAtThePlays) {
    server.Pause();
    const auto start = Clock::now();
    PulseSoundOutput output(500ms);
    EXPECT_LT(Since(start), 0.5 + 0.5);
    EXPECT_EQ(output.State(), PulseSoundOutput::Connection::Pending);
    const auto played = Clock::now();
    Announce(output, {238, 251});
    EXPECT_LT(Since(played), ClipSeconds(238) + ClipSeconds(251) + 2 * kLateness);

    server.Resume();
    const auto resumed = Clock::now();
    while (output.State() != PulseSoundOutput::Connection::Ready && Since(resumed) < 10)
        Announce(output, {200});
    Announce(output, {237, 250, 243});
    const Capture recording = server.Recording();
    const std::optional<Span> first = FindInCapture(recording, ClipAsHeard(237));
    ASSERT_TRUE(first) << "heard once the server goes on";
    ExpectBackToBack(recording, {237, 250, 243}, first->begin);
}

// The server is killed and a new one started: the next announcement is heard
// from the new one, without a new output.
TEST_F(ServerSound, NewServerAfterARestartIsHeard) {
    PulseSoundOutput output(2s);
    Announce(output, {238, 251, 242});
    server.Kill();
    const auto gone = Clock::now();
    Announce(output, {237});
    EXPECT_LT(Since(gone), ClipSeconds(237) + kLateness) << "a gone server costs no more";

    ASSERT_TRUE(server.Start()) << server.Log();
    ASSERT_TRUE(server.Record());
    Announce(output, {237, 250, 243});
    EXPECT_EQ(output.State(), PulseSoundOutput::Connection::Ready) << output.Problem();
    const Capture recording = server.Recording();
    const std::size_t end =
        ExpectBackToBack(recording, {237, 250, 243},
                         FindInCapture(recording, ClipAsHeard(237)).value_or(Span{}).begin);
    EXPECT_TRUE(SilentInCapture(recording, end, CaptureFrames(recording)));
}

// No server when the program starts: plays return at once; a server that
// starts later is heard at the next announcement.
TEST_F(ServerSound, ServerStartingAfterTheProgramIsHeard) {
    server.Kill();
    PulseSoundOutput output(500ms);
    EXPECT_EQ(output.State(), PulseSoundOutput::Connection::NoServer);
    EXPECT_NE(output.Problem(), "");
    const auto start = Clock::now();
    Announce(output, {238, 251, 242});
    EXPECT_LT(Since(start), ClipSeconds(238)) << "nothing to wait for";

    ASSERT_TRUE(server.Start()) << server.Log();
    ASSERT_TRUE(server.Record());
    Announce(output, {237, 250, 243});
    const Capture recording = server.Recording();
    const std::optional<Span> first = FindInCapture(recording, ClipAsHeard(237));
    ASSERT_TRUE(first) << "heard from the server that started later";
    ExpectBackToBack(recording, {237, 250, 243}, first->begin);
}

// The automatic choice of output and what it says about itself.
TEST_F(ServerSound, DesktopSoundChoosesTheServerUnlessToldOtherwise) {
    struct Case {
        const char* tavroAudio;
        const char* sdlDriver;
        const char* describedAs;
        bool problem;
    };
    const Case cases[] = {
        {nullptr, nullptr, "pulseaudio server ", false},
        {"pulse", "dummy", "pulseaudio server ", false},
        {nullptr, "dummy", "SDL dummy", false},
        {"sdl", "dummy", "SDL dummy", false},
        {"none", nullptr, "none (TAVRO_AUDIO=none)", false},
        {"sdl", "no-such-driver", "none", true},
    };
    for (const Case& c : cases) {
        c.tavroAudio ? setenv("TAVRO_AUDIO", c.tavroAudio, 1) : unsetenv("TAVRO_AUDIO");
        c.sdlDriver ? setenv("SDL_AUDIODRIVER", c.sdlDriver, 1) : unsetenv("SDL_AUDIODRIVER");
        const DesktopSound sound = OpenDesktopSound();
        EXPECT_EQ(sound.description.rfind(c.describedAs, 0), 0u)
            << sound.description << " for TAVRO_AUDIO=" << (c.tavroAudio ? c.tavroAudio : "")
            << " SDL_AUDIODRIVER=" << (c.sdlDriver ? c.sdlDriver : "");
        EXPECT_EQ(!sound.problem.empty(), c.problem) << sound.problem;
        EXPECT_EQ(!sound.reason.empty(), c.problem) << sound.reason;
    }
    unsetenv("TAVRO_AUDIO");
    unsetenv("SDL_AUDIODRIVER");

    // Without a server and without a device of SDL's own: nothing, said in
    // both languages, and the server output kept for a server that starts.
    server.Kill();
    const DesktopSound none = OpenDesktopSound();
    if (none.description.rfind("SDL ", 0) == 0)
        GTEST_SKIP() << "this machine has an audio device of its own: " << none.description;
    EXPECT_EQ(none.description, "none");
    EXPECT_NE(none.problem.find("no sound server"), std::string::npos) << none.problem;
    EXPECT_NE(none.problem.find("no audio device"), std::string::npos) << none.problem;
    EXPECT_NE(none.reason, "");
    EXPECT_NE(none.output, nullptr);
}

// Which samples may be handed to the server without a copy: only those of
// images that live as long as the program, read (and converted) once.
TEST(ClipSamples, OnlyTheProgramsOwnImagesAreHandedOverWhereTheyLie) {
    ClipSamples clips(kCaptureRate);
    const std::vector<std::uint8_t> copyOfAClip(ClipImage(251).begin(), ClipImage(251).end());
    const std::vector<std::uint8_t> copyOfTheError(ClipImage(200).begin(), ClipImage(200).end());
    const std::vector<std::uint8_t> garbled(ClipImage(251).begin(), ClipImage(251).begin() + 30);
    struct Case {
        const char* name;
        WaveImage image;
        std::vector<std::uint8_t> heard; // empty: nothing is played
        bool lasting;
        bool insideTheImage; // the samples are the image's own bytes
    };
    const Case cases[] = {
        {"a clip in the stream's format", ClipImage(251), ClipAsHeard(251), true, true},
        {"the error sound, stored at half the rate", ClipImage(200), ClipAsHeard(200), true, false},
        {"the beep tone", BeepTone(), ToStereo16(*ParsePcmWave(BeepTone()), kCaptureRate), true,
         true},
        {"a copy of a clip, freed after its play", copyOfAClip, ClipAsHeard(251), false, true},
        {"a copy of the error sound", copyOfTheError, ClipAsHeard(200), false, false},
        {"a garbled image", garbled, {}, false, false},
    };
    for (const Case& c : cases) {
        const ClipSamples::Samples first = clips.Of(c.image);
        EXPECT_TRUE(std::ranges::equal(first.bytes, c.heard)) << c.name;
        EXPECT_EQ(first.lasting, c.lasting) << c.name;
        const bool inside = !first.bytes.empty() && first.bytes.data() >= c.image.data() &&
                            first.bytes.data() < c.image.data() + c.image.size();
        EXPECT_EQ(inside, c.insideTheImage) << c.name;
        const std::uint8_t* const firstBytes = first.bytes.data();
        const ClipSamples::Samples again = clips.Of(c.image);
        EXPECT_TRUE(std::ranges::equal(again.bytes, c.heard)) << c.name << ", played again";
        if (c.lasting) {
            EXPECT_EQ(again.bytes.data(), firstBytes) << c.name << " is read once";
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* kind = std::getenv("TAVRO_SOUND_SERVER");
    const char* script = std::getenv("TAVRO_SOUND_SERVER_SCRIPT");
    if (kind == nullptr || script == nullptr) {
        std::fprintf(stderr, "set TAVRO_SOUND_SERVER (pulseaudio or pipewire) and "
                             "TAVRO_SOUND_SERVER_SCRIPT (tests/sound_server.sh)\n");
        return 2;
    }
    g_kind = kind;
    g_script = script;
    std::string missing;
    if (FILE* pipe = popen(("'" + g_script + "' missing " + g_kind).c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr)
            missing += buffer;
        pclose(pipe);
    }
    if (!missing.empty()) {
        std::printf("skipped: %s is not installed (scripts/setup installs it)\n", missing.c_str());
        return 77;
    }
    return RUN_ALL_TESTS();
}
