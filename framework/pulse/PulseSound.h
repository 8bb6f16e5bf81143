#pragma once

#include "framework/Sound.h"

#include <chrono>
#include <memory>
#include <string>

// The program's sound on the desktop's sound server (PulseAudio, or PipeWire
// through its PulseAudio service), through libpulse.
//
// Each clip is handed to the server whole, straight from the program's
// embedded wave image (see ClipSamples.h), on one stream that the server
// lets grow to seconds of sound, so the clips of an announcement lie back to
// back in the server's buffer and nothing our process does (a search, a busy
// machine) can starve them. PlaySync returns as soon as the clip is in the
// server's hands; WaitUntilHeard returns when the server's playback position
// (its read index and the sink's latency) says the last clip has been heard,
// or at its deadline: the length of what was queued plus a grace.
//
// Nothing on the calling thread waits on the server without a bound. A
// server that stops answering is given up at a deadline (what it held is
// dropped) and connected again at the next play; a server that goes away, or
// first starts after the program, is connected at the next play as well.
// libpulse runs its own thread, which sleeps while nothing is played.
class PulseSoundOutput final : public SoundOutput {
public:
    // Starts connecting and waits up to `startupWait` for the server to
    // answer, so the first key is as fast as the rest. A server that does not
    // answer in that time (a stalled one) is waited for at the plays.
    explicit PulseSoundOutput(std::chrono::milliseconds startupWait);
    PulseSoundOutput(const PulseSoundOutput&) = delete;
    PulseSoundOutput& operator=(const PulseSoundOutput&) = delete;
    ~PulseSoundOutput() override;

    void PlaySync(WaveImage image) override;
    void WaitUntilHeard() override;
    void Stop() override;

    enum class Connection {
        Ready,    // connected to a server
        Pending,  // a server is there but has not answered yet
        NoServer, // no server could be reached
    };
    Connection State() const;
    // Why the last connection or play failed; empty when nothing failed.
    std::string Problem() const;
    // The server's name and version and where it was reached, such as
    // "pulseaudio 16.1 at /run/user/1000/pulse/native"; empty when the server
    // does not say within `wait`.
    std::string Describe(std::chrono::milliseconds wait);

private:
    struct Server;
    std::unique_ptr<Server> m_server;
};
