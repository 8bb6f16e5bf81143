#include "framework/pulse/PulseSound.h"

#include "framework/ClipSamples.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using namespace std::chrono_literals;

// The stream's format: the voice clips' own, so they go to the server as
// they are stored.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr std::size_t kFrameBytes = kChannels * 2;
constexpr pa_sample_spec kStreamSpec{PA_SAMPLE_S16LE, kRate, kChannels};
// The latency the stream asks of the server: low, so that a key is answered
// at once, but not so low that the server must wake up every few
// milliseconds (PipeWire runs its whole graph at a quarter of it, here 512
// frames, and a busy machine makes a graph that runs faster drop blocks).
// The buffer itself is the server's largest (several seconds), and a whole
// announcement is written into it at once.
constexpr auto kTargetLatency = 60ms;
// How long past its expected end a play waits for the server.
constexpr auto kGrace = 400ms;
// The most a device's own latency, as the server reports it, may add to a
// play's deadline.
constexpr auto kMostLatency = 2s;
// What a server may hand its device beyond the latency it reports: one of
// PipeWire's blocks, 1024 frames (23 ms) at its default size.
constexpr auto kBlockInFlight = 25ms;
// How often a waiting play runs the wait hook.
constexpr auto kPollInterval = 5ms;
// Written but not yet heard, beyond which a play first lets the server catch
// up, so the server's buffer never overflows.
constexpr auto kMostQueued = 15s;

Clock::duration LengthOf(std::size_t bytes) {
    return std::chrono::duration_cast<Clock::duration>(
        Seconds(static_cast<double>(bytes / kFrameBytes) / kRate));
}

Clock::duration Microseconds(std::uint64_t usec) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(usec));
}

// Holds libpulse's lock, which its thread takes while it runs our callbacks.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : m_loop(loop) {
        pa_threaded_mainloop_lock(loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

// Lets an operation run without waiting for it; false when it could not
// be started.
bool Started(pa_operation* operation) {
    if (operation == nullptr)
        return false;
    pa_operation_unref(operation);
    return true;
}

// What libpulse calls when it is done with samples written from where they
// lie: they live as long as the program, so there is nothing to free.
void KeepSamples(void*) {}

// Samples written from where they lie are sent in pieces of libpulse's own
// block size (64 KiB), and every piece carries the write's seek mode. A
// write that starts where the server reads therefore puts only a first
// piece, smaller than any block, there, and the rest right after it.
constexpr std::size_t kFirstPieceBytes = 16 * 1024;
static_assert(kFirstPieceBytes % kFrameBytes == 0);

// Writes the clip's samples to the stream at `seek`; false when the stream
// refuses them.
bool WriteSamples(pa_stream* stream, const ClipSamples::Samples& samples, pa_seek_mode_t seek) {
    // Lasting samples are handed over where they lie; libpulse copies any
    // others (a null free callback) before the write returns.
    pa_free_cb_t release = samples.lasting ? &KeepSamples : nullptr;
    std::span<const std::uint8_t> bytes = samples.bytes;
    if (seek != PA_SEEK_RELATIVE && bytes.size() > kFirstPieceBytes) {
        if (pa_stream_write(stream, bytes.data(), kFirstPieceBytes, release, 0, seek) < 0)
            return false;
        bytes = bytes.subspan(kFirstPieceBytes);
        seek = PA_SEEK_RELATIVE;
    }
    return pa_stream_write(stream, bytes.data(), bytes.size(), release, 0, seek) >= 0;
}

} // namespace

// The connection and the stream. Fields are read and written under the
// loop's lock; libpulse's callbacks run on its thread with the lock held.
struct PulseSoundOutput::Server {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::string problem;

    // What was written and when it should have been heard by.
    bool queued = false;
    std::uint64_t writes = 0;          // writes so far on this stream
    Clock::time_point queueDeadline{}; // all written heard by then, plus the grace
    // The latest timing reply: taken after write number `timingAfterWrite`,
    // it says the last written sample is heard at `heardAt`.
    bool timingPending = false;
    std::uint64_t timingAfterWrite = 0;
    std::optional<Clock::time_point> heardAt;
    bool bufferEmpty = false; // the server had handed everything to its device
    // The latest time the server has said the queue will be heard by, since
    // the queue last ran dry: the deadline allows for it (up to a bound).
    std::optional<Clock::time_point> latestEstimate;
    // A drain was asked for once the last clip of the queue was written.
    bool drainRequested = false;
    std::atomic<bool> stopRequested{false};

    std::string serverName;
    bool serverInfoDone = false;

    // The samples of each clip, used on the playing thread only. libpulse
    // holds on to lasting samples it was given until it has sent them or the
    // connection is dropped, which the output does before this goes.
    ClipSamples clips{kRate};

    static void OnTiming(pa_stream* stream, int success, void* user);
    void RequestDrain();
    static void OnServerInfo(pa_context*, const pa_server_info* info, void* user);

    void Connect();
    // Nothing is queued any more, nor is anything known of it.
    void ForgetQueue();
    // Gives up the stream and the connection; what the server held is dropped.
    void Drop(const std::string& why);
    pa_context_state_t ContextState() const {
        return context != nullptr ? pa_context_get_state(context) : PA_CONTEXT_UNCONNECTED;
    }
    // True once the stream is ready; starts what is missing on the way.
    bool StreamReady();
    void RequestTiming();
    // Takes the next step towards a ready stream, with the lock held; true
    // when it is ready, false when there is nothing to wait for (no server).
    std::optional<bool> Step();
    // Waits for a ready stream until `deadline`, running the wait hook.
    bool WaitForStream(Clock::time_point deadline);
};

void PulseSoundOutput::Server::Connect() {
    if (context != nullptr)
        Drop(problem);
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Tavro");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "io.github.tavro.Tavro");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "io.github.tavro.Tavro");
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Tavro", properties);
    pa_proplist_free(properties);
    if (context == nullptr) {
        problem = "libpulse could not make a connection";
        return;
    }
    // The desktop starts its sound server; the game never starts one itself.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        problem = pa_strerror(pa_context_errno(context));
}

void PulseSoundOutput::Server::ForgetQueue() {
    queued = false;
    timingPending = false;
    heardAt.reset();
    latestEstimate.reset();
    bufferEmpty = false;
    drainRequested = false;
}

void PulseSoundOutput::Server::Drop(const std::string& why) {
    if (stream != nullptr) {
        if (pa_stream_get_state(stream) == PA_STREAM_READY)
            Started(pa_stream_flush(stream, nullptr, nullptr));
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }
    if (context != nullptr) {
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }
    ForgetQueue();
    problem = why;
}

bool PulseSoundOutput::Server::StreamReady() {
    if (ContextState() != PA_CONTEXT_READY)
        return false;
    if (stream != nullptr) {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY)
            return true;
        if (state == PA_STREAM_CREATING || state == PA_STREAM_UNCONNECTED)
            return false;
        pa_stream_unref(stream);
        stream = nullptr;
    }
    stream = pa_stream_new(context, "Voice", &kStreamSpec, nullptr);
    if (stream == nullptr) {
        problem = pa_strerror(pa_context_errno(context));
        return false;
    }
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1); // the server's largest
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(
        std::chrono::duration_cast<std::chrono::microseconds>(kTargetLatency).count(),
        &kStreamSpec));
    // Playback starts with the first sample and stops when the buffer runs
    // dry, so the next announcement starts at once, at its first sample.
    buffer.prebuf = kFrameBytes;
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(stream, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
        problem = pa_strerror(pa_context_errno(context));
        pa_stream_unref(stream);
        stream = nullptr;
    }
    writes = 0;
    ForgetQueue();
    return false;
}

void PulseSoundOutput::Server::OnTiming(pa_stream* stream, int success, void* user) {
    Server& server = *static_cast<Server*>(user);
    if (stream != server.stream)
        return; // a reply for a stream given up meanwhile
    server.timingPending = false;
    const pa_timing_info* timing = pa_stream_get_timing_info(stream);
    if (!success || timing == nullptr || timing->write_index_corrupt ||
        timing->read_index_corrupt) {
        server.heardAt.reset();
        return;
    }
    const auto now = Clock::now();
    const std::int64_t buffered =
        std::max<std::int64_t>(timing->write_index - timing->read_index, 0);
    const auto sinkDelay = Microseconds(timing->sink_usec);
    const bool wasEmpty = server.bufferEmpty && server.heardAt.has_value();
    server.bufferEmpty = buffered == 0;
    if (buffered > 0) {
        // What the server holds, then what its device holds.
        server.heardAt = now + LengthOf(static_cast<std::size_t>(buffered)) + sinkDelay;
    } else if (!wasEmpty) {
        // All handed to the device: heard once the device has played what
        // it held when the last sample went in (and the block in flight,
        // which some servers leave out of their latency).
        server.heardAt = now + sinkDelay + kBlockInFlight;
    }
    if (!server.latestEstimate || *server.heardAt > *server.latestEstimate)
        server.latestEstimate = server.heardAt;
}

void PulseSoundOutput::Server::RequestDrain() {
    // A drain makes a server that plays in blocks (PipeWire) play the
    // queue's last part block rather than keep it for more. (Its answer comes
    // once the server has handed the queue to its device, before it is
    // heard, so the timing replies decide.)
    if (drainRequested || stream == nullptr || !Started(pa_stream_drain(stream, nullptr, nullptr)))
        return;
    drainRequested = true;
}

void PulseSoundOutput::Server::RequestTiming() {
    if (timingPending || stream == nullptr ||
        !Started(pa_stream_update_timing_info(stream, &Server::OnTiming, this)))
        return;
    timingPending = true;
    timingAfterWrite = writes;
}

void PulseSoundOutput::Server::OnServerInfo(pa_context* context, const pa_server_info* info,
                                            void* user) {
    Server& server = *static_cast<Server*>(user);
    if (context != server.context)
        return;
    if (info != nullptr) {
        server.serverName = std::string(info->server_name) + " " + info->server_version;
        if (const char* where = pa_context_get_server(context))
            server.serverName += std::string(" at ") + where;
    }
    server.serverInfoDone = true;
}

std::optional<bool> PulseSoundOutput::Server::Step() {
    switch (ContextState()) {
    case PA_CONTEXT_READY:
        return StreamReady() ? std::optional(true) : std::nullopt;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        problem = pa_strerror(pa_context_errno(context));
        Drop(problem);
        return false;
    case PA_CONTEXT_UNCONNECTED:
        return false;
    default:
        return std::nullopt; // connecting
    }
}

bool PulseSoundOutput::Server::WaitForStream(Clock::time_point deadline) {
    {
        const LoopLock lock(loop);
        const pa_context_state_t state = ContextState();
        if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED ||
            state == PA_CONTEXT_UNCONNECTED) {
            // Gone, or never there: connect again; a server that has started
            // since is found now.
            Drop(problem);
            Connect();
        }
    }
    for (;;) {
        {
            const LoopLock lock(loop);
            if (const std::optional<bool> ready = Step())
                return *ready;
        }
        if (stopRequested || Clock::now() >= deadline)
            return false;
        RunPlaybackWaitHook();
        std::this_thread::sleep_until(std::min(Clock::now() + 1ms, deadline));
    }
}

PulseSoundOutput::PulseSoundOutput(std::chrono::milliseconds startupWait)
    : m_server(std::make_unique<Server>()) {
    Server& server = *m_server;
    server.loop = pa_threaded_mainloop_new();
    if (server.loop == nullptr) {
        server.problem = "libpulse could not start";
        return;
    }
    pa_threaded_mainloop_set_name(server.loop, "tavro-sound");
    if (pa_threaded_mainloop_start(server.loop) < 0) {
        pa_threaded_mainloop_free(server.loop);
        server.loop = nullptr;
        server.problem = "libpulse could not start its thread";
        return;
    }
    {
        const LoopLock lock(server.loop);
        server.Connect();
    }
    server.WaitForStream(Clock::now() + startupWait);
}

PulseSoundOutput::~PulseSoundOutput() {
    Server& server = *m_server;
    if (server.loop == nullptr)
        return;
    {
        // Closing the connection waits for nothing; a stalled server finds it
        // closed when it wakes.
        const LoopLock lock(server.loop);
        server.Drop({});
    }
    pa_threaded_mainloop_stop(server.loop);
    pa_threaded_mainloop_free(server.loop);
}

PulseSoundOutput::Connection PulseSoundOutput::State() const {
    Server& server = *m_server;
    if (server.loop == nullptr)
        return Connection::NoServer;
    const LoopLock lock(server.loop);
    switch (server.ContextState()) {
    case PA_CONTEXT_READY:
        return Connection::Ready;
    case PA_CONTEXT_CONNECTING:
    case PA_CONTEXT_AUTHORIZING:
    case PA_CONTEXT_SETTING_NAME:
        return Connection::Pending;
    default:
        return Connection::NoServer;
    }
}

std::string PulseSoundOutput::Problem() const {
    Server& server = *m_server;
    if (server.loop == nullptr)
        return server.problem;
    const LoopLock lock(server.loop);
    return server.problem;
}

std::string PulseSoundOutput::Describe(std::chrono::milliseconds wait) {
    Server& server = *m_server;
    if (server.loop == nullptr)
        return {};
    {
        const LoopLock lock(server.loop);
        if (server.ContextState() != PA_CONTEXT_READY)
            return {};
        server.serverInfoDone = false;
        server.serverName.clear();
        Started(pa_context_get_server_info(server.context, &Server::OnServerInfo, &server));
    }
    const auto deadline = Clock::now() + wait;
    for (;;) {
        {
            const LoopLock lock(server.loop);
            if (server.serverInfoDone || Clock::now() >= deadline)
                return server.serverName;
        }
        std::this_thread::sleep_for(1ms);
    }
}

void PulseSoundOutput::PlaySync(WaveImage image) {
    Server& server = *m_server;
    if (server.loop == nullptr)
        return;
    const ClipSamples::Samples samples = server.clips.Of(image);
    if (samples.bytes.empty())
        return;
    server.stopRequested = false;

    const auto start = Clock::now();
    const auto length = LengthOf(samples.bytes.size());
    bool catchUp = false;
    {
        const LoopLock lock(server.loop);
        catchUp = server.queued && server.queueDeadline - start > kMostQueued + kGrace;
    }
    if (catchUp) // the server's buffer never overflows
        WaitUntilHeard();
    if (!server.WaitForStream(start + length + kGrace))
        return;
    const LoopLock lock(server.loop);
    // A stream that has run dry starts where the server reads now: a server
    // whose read position ran on through the silence (PipeWire) would
    // otherwise skip the first samples.
    const pa_seek_mode_t seek = server.queued ? PA_SEEK_RELATIVE : PA_SEEK_RELATIVE_ON_READ;
    if (!WriteSamples(server.stream, samples, seek)) {
        server.Drop(pa_strerror(pa_context_errno(server.context)));
        return;
    }
    const auto now = Clock::now();
    server.queueDeadline =
        (server.queued ? std::max(server.queueDeadline, now) : now + kGrace) + length;
    server.queued = true;
    ++server.writes;
    server.heardAt.reset();
    server.bufferEmpty = false;
    server.drainRequested = false;
}

void PulseSoundOutput::WaitUntilHeard() {
    Server& server = *m_server;
    if (server.loop == nullptr)
        return;
    for (;;) {
        Clock::time_point wakeUp;
        {
            const LoopLock lock(server.loop);
            const auto now = Clock::now();
            if (!server.queued) {
                server.latestEstimate.reset();
                return;
            }
            if (server.stopRequested) {
                server.queued = false;
                return;
            }
            if (server.stream == nullptr || pa_stream_get_state(server.stream) != PA_STREAM_READY) {
                // The server went away; what it held will not be heard.
                server.queued = false;
                return;
            }
            const bool fresh = !server.timingPending && server.timingAfterWrite == server.writes &&
                               server.heardAt.has_value();
            server.RequestDrain();
            if (fresh && server.bufferEmpty && now >= *server.heardAt) {
                server.queued = false;
                server.latestEstimate.reset();
                return;
            }
            // The server's own word on a slow device counts, up to a bound;
            // a server that says nothing gets the queue's length and the grace.
            auto deadline = server.queueDeadline;
            if (server.latestEstimate)
                deadline = std::max(deadline, std::min(*server.latestEstimate + kGrace,
                                                       server.queueDeadline + kMostLatency));
            if (now >= deadline) {
                server.Drop("the sound server did not play the voice in time");
                return;
            }
            if (!server.timingPending)
                server.RequestTiming();
            wakeUp = std::min(now + kPollInterval, deadline);
            if (fresh && *server.heardAt > now)
                wakeUp = std::min(wakeUp, *server.heardAt);
        }
        RunPlaybackWaitHook();
        if (server.stopRequested)
            continue;
        std::this_thread::sleep_until(wakeUp);
    }
}

void PulseSoundOutput::Stop() {
    Server& server = *m_server;
    if (server.loop == nullptr)
        return;
    server.stopRequested = true;
    const LoopLock lock(server.loop);
    if (server.stream != nullptr && pa_stream_get_state(server.stream) == PA_STREAM_READY)
        Started(pa_stream_flush(server.stream, nullptr, nullptr));
    server.ForgetQueue();
}
