#pragma once

// The wait of a play while the player's input may cut speech short.
//
// Normally a play waits with keys and clicks left in the window system's
// queue, to be handled once the handler has returned. Qt cannot look into
// that queue, so while input may interrupt playback the wait takes every
// event instead, and the input that arrives is held (HeldInput), in order,
// to be handed on once no play waits. A key press (not a modifier alone) or
// a left click on the board stops playback at once, and so does one still
// held from before when a play begins.
class PlaybackInputWatch {
public:
    // Takes the input of the waits from now on; one at a time.
    PlaybackInputWatch();
    // What is still held goes with it.
    ~PlaybackInputWatch();
    PlaybackInputWatch(const PlaybackInputWatch&) = delete;
    PlaybackInputWatch& operator=(const PlaybackInputWatch&) = delete;

    // What the wait of a play runs every few milliseconds.
    static void Wait();
};
