// The framework's sound services: what the program shows follows what it
// said, a stop reaches the output in use, and beeps find a sound.
#include "framework/App.h"
#include "framework/MessageBox.h"
#include "framework/Resources.h"
#include "framework/Sound.h"
#include "framework/Wave.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/RecordingSound.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// An output that, like the sound server's, queues a clip at once and is
// heard only when waited for: "queued <id>", then "heard" when a wait finds
// something queued, "stopped" on a stop.
class QueueingSound final : public SoundOutput {
public:
    explicit QueueingSound(Transcript& transcript) : m_transcript(transcript) {
        SetSoundOutput(this);
    }
    ~QueueingSound() override { SetSoundOutput(nullptr); }
    void PlaySync(WaveImage image) override {
        const std::optional<int> id = WaveResourceId(image);
        m_transcript.Add("queued " + (id ? std::to_string(*id) : std::string("?")));
        m_queued = true;
    }
    void WaitUntilHeard() override {
        if (m_queued)
            m_transcript.Add("heard");
        m_queued = false;
    }
    void Stop() override {
        m_transcript.Add("stopped");
        m_queued = false;
    }

private:
    Transcript& m_transcript;
    bool m_queued = false;
};

using Entries = std::vector<std::string>;

TEST(SoundServices, WhatTheDesktopIsToldWaitsUntilWhatWasSaidIsHeard) {
    Transcript transcript;
    RecordingHost host(transcript);
    QueueingSound sound(transcript);
    PlayWaveSync(*FindWaveResource(238));
    PlayWaveSync(*FindWaveResource(251));
    AfxMessageBox("引き分けです。");
    PlayWaveSync(*FindWaveResource(200));
    MessageBeep(0);
    EXPECT_EQ(transcript.Entries(),
              (Entries{"queued 238", "queued 251", "heard", "message 引き分けです。", "queued 200",
                       "heard", "beep"}));
}

TEST(SoundServices, AStopReachesTheOutputInUseAndNothingWithout) {
    StopPlayback();
    Transcript transcript;
    {
        RecordingSound sound(transcript);
        PlayWaveSync(*FindWaveResource(237));
        StopPlayback();
    }
    StopPlayback();
    EXPECT_EQ(transcript.Entries(), (Entries{"clip 237", "stop"}));
}

TEST(SoundServices, ABeepIsTheDesktopsEventSoundOrOurOwnTone) {
    Transcript transcript;
    RecordingSound sound(transcript);
    PlayEventSound(0); // no player: our tone
    std::vector<unsigned> asked;
    bool desktopHasSounds = true;
    SetEventSoundPlayer([&](unsigned type) {
        asked.push_back(type);
        return desktopHasSounds;
    });
    PlayEventSound(MB_ICONQUESTION);
    desktopHasSounds = false;
    PlayEventSound(0);
    SetEventSoundPlayer(nullptr);
    EXPECT_EQ(asked, (std::vector<unsigned>{MB_ICONQUESTION, 0}));
    EXPECT_EQ(transcript.Entries(), (Entries{"clip ?", "clip ?"}));

    const std::optional<PcmWave> tone = ParsePcmWave(BeepTone());
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->format, (PcmFormat{2, 44100, 16}));
    EXPECT_NEAR(tone->Seconds(), 0.12, 0.001);
}

} // namespace
