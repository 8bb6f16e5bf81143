#include "framework/win32/WaveOutSound.h"

#include "framework/ClipSamples.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using namespace std::chrono_literals;

// The device's format: the voice clips' own, so they play as they are stored.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr std::size_t kFrameBytes = kChannels * 2;
// How long past its expected end a wait lets a device go on, and how long
// a device may play nothing before it counts as stalled.
constexpr auto kGrace = 400ms;
// The most a device that keeps playing, slowly, may add to a wait.
constexpr auto kMostLate = 2s;
// How often a waiting play runs the wait hook.
constexpr auto kPollInterval = 5ms;

Clock::duration LengthOf(std::size_t frames) {
    return std::chrono::duration_cast<Clock::duration>(
        Seconds(static_cast<double>(frames) / kRate));
}

std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back(); // the terminating zero
    return utf8;
}

// What Windows says a waveOut error means.
std::string ErrorText(MMRESULT result) {
    wchar_t text[MAXERRORLENGTH] = {};
    if (waveOutGetErrorTextW(result, text, MAXERRORLENGTH) == MMSYSERR_NOERROR && text[0] != 0)
        return Utf8(text);
    return "waveOut error " + std::to_string(result);
}

// The device sets WHDR_DONE from its own thread; the flag is read afresh
// every time.
bool IsDone(const WAVEHDR& header) {
    return (static_cast<const volatile DWORD&>(header.dwFlags) & WHDR_DONE) != 0;
}

// Makes the system's timer exact to the millisecond while a wait lives, so
// that a wait of a few milliseconds is one, not a whole scheduler tick.
class FineTimer {
public:
    FineTimer() : m_set(timeBeginPeriod(1) == TIMERR_NOERROR) {}
    ~FineTimer() {
        if (m_set)
            timeEndPeriod(1);
    }
    FineTimer(const FineTimer&) = delete;
    FineTimer& operator=(const FineTimer&) = delete;

private:
    bool m_set;
};

} // namespace

// The open device and the clips it holds, in the order they play.
struct WaveOutSound::Device {
    // A clip handed to the device; it stays in the queue until the device
    // has marked it done and it is unprepared.
    struct QueuedClip {
        WAVEHDR header{};
        std::vector<std::uint8_t> copy; // an image that may be freed after its play
    };

    HWAVEOUT handle = nullptr;
    HANDLE clipDone = nullptr; // set by the device as each clip is done (CALLBACK_EVENT)
    std::string problem;
    // The device count when the device was last given up: a device is looked
    // for again once that count changes.
    std::optional<UINT> devicesWhenLost;

    std::list<QueuedClip> queue;  // never moves a clip the device holds
    std::uint32_t queueEnd = 0;   // the device position just past the last clip (wraps)
    Clock::time_point deadline{}; // all that is queued heard by then, with the grace

    // The samples of each clip; the device reads lasting ones from where
    // they lie until it is reset, which happens before this goes.
    ClipSamples clips{kRate};

    bool waiting = false;     // a wait runs (the wait hook may call it again)
    std::uint64_t resets = 0; // how often the device was silenced

    bool Open();
    void Close();
    // Gives up the device after a failure; the next play looks for one again.
    void Lose(const std::string& why);
    // True when a device is open, opening one that has appeared since.
    bool Ready();
    bool Queue(const ClipSamples::Samples& samples);
    // Unprepares and forgets the clips at the front that the device is done with.
    void ForgetPlayed();
    // Silences the device and drops the queue at once.
    void Reset();
    // The device's position in frames since it was opened or reset, if it says.
    std::optional<std::uint32_t> Position() const;
    // Every clip queued has been played out, the device being at `position`.
    bool AllHeard(std::optional<std::uint32_t> position);
};

bool WaveOutSound::Device::Open() {
    if (clipDone == nullptr)
        clipDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (clipDone == nullptr) {
        problem = "no event for the audio device (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = kChannels;
    format.nSamplesPerSec = kRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = kFrameBytes;
    format.nAvgBytesPerSec = kRate * kFrameBytes;
    const MMRESULT result = waveOutOpen(&handle, WAVE_MAPPER, &format,
                                        reinterpret_cast<DWORD_PTR>(clipDone), 0, CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR) {
        handle = nullptr;
        Lose("no audio device (" + ErrorText(result) + ")");
        return false;
    }
    problem.clear();
    devicesWhenLost.reset();
    queueEnd = 0;
    return true;
}

void WaveOutSound::Device::Close() {
    if (handle != nullptr) {
        Reset();
        waveOutClose(handle);
        handle = nullptr;
    }
}

void WaveOutSound::Device::Lose(const std::string& why) {
    Close();
    problem = why;
    devicesWhenLost = waveOutGetNumDevs();
}

bool WaveOutSound::Device::Ready() {
    if (handle != nullptr)
        return true;
    if (devicesWhenLost && waveOutGetNumDevs() == *devicesWhenLost)
        return false;
    return Open();
}

bool WaveOutSound::Device::Queue(const ClipSamples::Samples& samples) {
    if (samples.bytes.size() > std::numeric_limits<DWORD>::max())
        return false;
    QueuedClip& clip = queue.emplace_back();
    std::span<const std::uint8_t> bytes = samples.bytes;
    if (!samples.lasting) {
        clip.copy.assign(bytes.begin(), bytes.end());
        bytes = clip.copy;
    }
    // The device only reads a buffer it plays.
    clip.header.lpData = const_cast<LPSTR>(reinterpret_cast<const char*>(bytes.data()));
    clip.header.dwBufferLength = static_cast<DWORD>(bytes.size());
    MMRESULT result = waveOutPrepareHeader(handle, &clip.header, sizeof clip.header);
    if (result == MMSYSERR_NOERROR) {
        result = waveOutWrite(handle, &clip.header, sizeof clip.header);
        if (result != MMSYSERR_NOERROR)
            waveOutUnprepareHeader(handle, &clip.header, sizeof clip.header);
    }
    if (result != MMSYSERR_NOERROR) {
        queue.pop_back();
        Lose("the audio device refused the voice (" + ErrorText(result) + ")");
        return false;
    }
    queueEnd += static_cast<std::uint32_t>(bytes.size() / kFrameBytes);
    return true;
}

void WaveOutSound::Device::ForgetPlayed() {
    while (!queue.empty() && IsDone(queue.front().header)) {
        waveOutUnprepareHeader(handle, &queue.front().header, sizeof(WAVEHDR));
        queue.pop_front();
    }
}

void WaveOutSound::Device::Reset() {
    if (handle == nullptr)
        return;
    // Returns every clip to us, marked done, and sets the position to zero.
    waveOutReset(handle);
    ++resets;
    ForgetPlayed();
    if (!queue.empty()) {
        // A driver that kept a clip it was told to return is closed, so that
        // it reads no clip after it is freed.
        waveOutClose(handle);
        handle = nullptr;
        problem = "the audio device did not give the voice back";
        devicesWhenLost.reset();
    }
    queue.clear();
    queueEnd = 0;
}

std::optional<std::uint32_t> WaveOutSound::Device::Position() const {
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (waveOutGetPosition(handle, &time, sizeof time) != MMSYSERR_NOERROR ||
        time.wType != TIME_SAMPLES)
        return std::nullopt;
    return time.u.sample;
}

bool WaveOutSound::Device::AllHeard(std::optional<std::uint32_t> position) {
    ForgetPlayed();
    // A done buffer may still be on its way through the system's mixer; the
    // position says when its last sample has been played. (It counts in 32
    // bits, so it is compared across its wrap.)
    return queue.empty() && (!position || static_cast<std::int32_t>(*position - queueEnd) >= 0);
}

WaveOutSound::WaveOutSound() : m_device(std::make_unique<Device>()) {
    m_device->Open();
}

WaveOutSound::~WaveOutSound() {
    Device& device = *m_device;
    device.Close();
    if (device.clipDone != nullptr)
        CloseHandle(device.clipDone);
}

bool WaveOutSound::HasDevice() const {
    return m_device->handle != nullptr;
}

std::string WaveOutSound::Problem() const {
    return m_device->problem;
}

void WaveOutSound::PlaySync(WaveImage image) {
    Device& device = *m_device;
    if (!device.Ready())
        return;
    const ClipSamples::Samples samples = device.clips.Of(image);
    if (samples.bytes.empty())
        return;
    device.ForgetPlayed();
    const bool queued = !device.queue.empty();
    if (!device.Queue(samples))
        return;
    const auto now = Clock::now();
    const auto length = LengthOf(samples.bytes.size() / kFrameBytes);
    device.deadline = (queued ? std::max(device.deadline, now) : now + kGrace) + length;
}

void WaveOutSound::WaitUntilHeard() {
    Device& device = *m_device;
    if (device.handle == nullptr || device.waiting)
        return;
    device.waiting = true;
    const FineTimer fineTimer;
    std::optional<std::uint32_t> lastPosition;
    auto movedAt = Clock::now();
    while (device.handle != nullptr) {
        const std::optional<std::uint32_t> position = device.Position();
        if (device.AllHeard(position))
            break;
        const auto now = Clock::now();
        if (position != lastPosition) {
            lastPosition = position;
            movedAt = now;
        }
        // Past the deadline, a device that still moves on is only slow (a
        // busy machine starves its mixer) and gets a while longer; one that
        // has stopped is given up, and what it holds is dropped.
        const bool stalled = now - movedAt > kGrace || now >= device.deadline + kMostLate;
        if (now >= device.deadline && stalled) {
            device.Reset();
            break;
        }
        const std::uint64_t resets = device.resets;
        RunPlaybackWaitHook();
        if (device.resets != resets)
            break; // a Stop from the wait hook: nothing is left to hear
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(now + kPollInterval - Clock::now());
        if (wait > 0ms)
            WaitForSingleObject(device.clipDone, static_cast<DWORD>(wait.count()));
    }
    device.waiting = false;
}

void WaveOutSound::Stop() {
    m_device->Reset();
}
