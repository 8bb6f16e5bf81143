#pragma once

#include <memory>

// The desktop's own event sounds (the freedesktop sound theme's "bell",
// "dialog-warning" and the like), played through libcanberra on the
// desktop's sound server. libcanberra may wait on the server without a
// bound, so it runs on a thread of its own: Play returns at once, and a
// stalled server never holds up the window or the program's exit.
class DesktopEventSounds {
public:
    DesktopEventSounds();
    DesktopEventSounds(const DesktopEventSounds&) = delete;
    DesktopEventSounds& operator=(const DesktopEventSounds&) = delete;
    ~DesktopEventSounds();

    // Plays the event sound for a message beep of `type` (MessageBeep's
    // MB_ICON... values; 0 is the plain bell), without waiting. False when
    // the desktop has no event sounds (no libcanberra context, no sound
    // theme, or the last sound could not be played).
    bool Play(unsigned type);

private:
    struct Worker;
    std::shared_ptr<Worker> m_worker;
};
