// Windows' own event sounds: MessageBeep plays the sound the player chose for
// each kind of message, asynchronously, and never waits on a device.
#include "framework/EventSounds.h"

#include <windows.h>

struct DesktopEventSounds::Worker {};

DesktopEventSounds::DesktopEventSounds() : m_worker(std::make_shared<Worker>()) {}

DesktopEventSounds::~DesktopEventSounds() = default;

bool DesktopEventSounds::Play(unsigned type) {
    return ::MessageBeep(type) != 0;
}
