#pragma once

#include <QObject>

// The wait of a play while the player's input may cut speech short.
//
// Normally a play waits with keys and clicks left in the window system's
// queue, to be handled once the handler has returned. Qt cannot look into
// that queue, so while input may interrupt playback the wait takes every
// event instead, and this filter holds back the keys, clicks and wheel
// turns that arrive (their shortcut check included), in order. A key press
// (not a modifier alone) or a left click on the board stops playback at
// once, and so does one still held from before when a play begins. The
// events held are handed on from the event loop, oldest first, as
// soon as no play waits: keys to the window that has the keyboard by then,
// clicks to the window they were made on, unless a modal window blocks it.
// Input that arrives while older input is still held waits behind it.
class PlaybackInputWatch : public QObject {
public:
    // Installs itself on the application, which must exist; one at a time.
    PlaybackInputWatch();
    ~PlaybackInputWatch() override;

    // What the wait of a play runs every few milliseconds.
    static void Wait();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
