#pragma once

#include "framework/Sound.h"
#include "tests/support/Transcript.h"

// The recording host's sound: every clip played is appended to a transcript
// as "clip <id>", the id of the wave resource the image is ("clip ?" for an
// image that is no resource). Nothing is heard and nothing waits. While it
// lives it is the program's sound output; the one before comes back after.
// A stop of playback is written "stop".
//
// It can also stand for a player who presses a key while the clips play:
// while input is pending, each clip sees it arrive during its play, as the
// window backend would, and is cut short when input may interrupt playback.
class RecordingSound final : public SoundOutput {
public:
    explicit RecordingSound(Transcript& transcript);
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;
    ~RecordingSound() override;

    void PlaySync(WaveImage image) override;
    void Stop() override;

    void SetInputPending(bool pending) { m_inputPending = pending; }

private:
    Transcript& m_transcript;
    SoundOutput* m_previous;
    bool m_inputPending = false;
};
