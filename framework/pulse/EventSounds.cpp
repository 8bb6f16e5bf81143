#include "framework/EventSounds.h"

#include "framework/MessageBox.h"

#include <canberra.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The event of the sound theme for each kind of beep, as the desktop names
// them; a theme without the first plays the second.
struct BeepEvent {
    unsigned icon;
    const char* event;
    const char* fallback;
};
constexpr BeepEvent kBeepEvents[] = {
    {MB_ICONERROR, "dialog-error", "bell"},
    {MB_ICONQUESTION, "dialog-question", "bell"},
    {MB_ICONEXCLAMATION, "dialog-warning", "bell"},
    {MB_ICONINFORMATION, "dialog-information", "bell"},
};

const BeepEvent& EventFor(unsigned type) {
    static constexpr BeepEvent kBell{0, "bell", "bell"};
    for (const BeepEvent& beep : kBeepEvents) {
        if ((type & MB_ICONMASK) == beep.icon)
            return beep;
    }
    return kBell;
}

// Whether a sound theme with the bell is installed where the desktop's data
// lives ($XDG_DATA_DIRS, by default /usr/local/share and /usr/share).
bool ThemeInstalled() {
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::istringstream list(dirs != nullptr && *dirs != '\0' ? dirs
                                                             : "/usr/local/share:/usr/share");
    std::string dir;
    std::error_code error;
    while (std::getline(list, dir, ':')) {
        if (!dir.empty() &&
            std::filesystem::exists(dir + "/sounds/freedesktop/stereo/bell.oga", error))
            return true;
    }
    return false;
}

} // namespace

// The thread that talks to libcanberra, and the beeps waiting for it. It
// outlives the DesktopEventSounds that made it when it is stuck in
// libcanberra at exit.
struct DesktopEventSounds::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<unsigned> beeps;
    bool quit = false;
    std::atomic<bool> available{true};

    void Run();
};

void DesktopEventSounds::Worker::Run() {
    // Connected at the first beep, so a server that starts late, or that is
    // stopped while the program starts, is found.
    ca_context* context = nullptr;
    for (;;) {
        unsigned type = 0;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return quit || !beeps.empty(); });
            if (quit)
                break;
            type = beeps.front();
            beeps.pop_front();
        }
        int result = CA_SUCCESS;
        if (context == nullptr) {
            result = ca_context_create(&context);
            if (result == CA_SUCCESS) {
                ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Tavro",
                                        CA_PROP_APPLICATION_ID, "io.github.tavro.Tavro", nullptr);
                result = ca_context_open(context);
            }
        }
        if (result == CA_SUCCESS) {
            const BeepEvent& beep = EventFor(type);
            result = ca_context_play(context, 0, CA_PROP_EVENT_ID, beep.event,
                                     CA_PROP_EVENT_DESCRIPTION, "Tavro", nullptr);
            if (result == CA_ERROR_NOTFOUND)
                result = ca_context_play(context, 0, CA_PROP_EVENT_ID, beep.fallback,
                                         CA_PROP_EVENT_DESCRIPTION, "Tavro", nullptr);
        }
        if (result != CA_SUCCESS) {
            // From the next beep on, the program's own tone; this one is lost.
            available = false;
            if (context != nullptr)
                ca_context_destroy(context);
            context = nullptr;
        }
    }
    if (context != nullptr)
        ca_context_destroy(context);
}

DesktopEventSounds::DesktopEventSounds() : m_worker(std::make_shared<Worker>()) {
    if (!ThemeInstalled()) {
        m_worker->available = false;
        return;
    }
    std::thread([worker = m_worker] { worker->Run(); }).detach();
}

DesktopEventSounds::~DesktopEventSounds() {
    // The thread ends by itself; it is not waited for, since libcanberra may
    // be waiting on a stalled server.
    {
        const std::lock_guard lock(m_worker->mutex);
        m_worker->quit = true;
    }
    m_worker->wake.notify_one();
}

bool DesktopEventSounds::Play(unsigned type) {
    if (!m_worker->available)
        return false;
    {
        const std::lock_guard lock(m_worker->mutex);
        m_worker->beeps.push_back(type);
    }
    m_worker->wake.notify_one();
    return true;
}
